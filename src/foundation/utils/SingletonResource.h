#pragma once
// Single instance read from a configuration resource: "config/<Type>_Android", then "config/<Type>",
// then a default-made object.
#include "engine/core/Log.h"
#include "foundation/utils/TypeName.h"

#include <functional>
#include <memory>
#include <string>

namespace QevUtils {

// How a configuration object is read from a resource path; null when there is no such resource.
template <class T> using ResourceLoader = std::function<std::unique_ptr<T>(const std::string& path)>;

template <class T> class SingletonResource {
public:
    static T& Instance() {
        if (!Slot()) Slot() = LoadOrDefault();
        return *Slot();
    }
    static void Destroy() { Slot().reset(); }
    // Kept for callers that expect it; loading happens on first Instance().
    static void Load() {}

    // The configuration class says how it reads itself by giving
    // `static std::unique_ptr<T> FromResource(const std::string& path)`; tests may replace the loader.
    static void SetLoader(ResourceLoader<T> loader) { Loader() = std::move(loader); }

    static std::string PlatformPath() { return "config/" + TypeNameOf<T>() + "_Android"; }
    static std::string CommonPath() { return "config/" + TypeNameOf<T>(); }

protected:
    SingletonResource() = default;
    ~SingletonResource() = default;

private:
    static std::unique_ptr<T> LoadOrDefault() {
        auto& load = Loader();
        if (load) {
            if (auto found = load(PlatformPath())) return found;
            if (auto found = load(CommonPath())) return found;
        }
        engine::Log::Debug("{}: no configuration resource, using defaults", TypeNameOf<T>());
        return std::unique_ptr<T>(new T());
    }
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> slot;
        return slot;
    }
    static ResourceLoader<T>& Loader() {
        static ResourceLoader<T> loader = DefaultLoader();
        return loader;
    }
    static ResourceLoader<T> DefaultLoader() {
        if constexpr (requires(const std::string& p) {
                          { T::FromResource(p) } -> std::convertible_to<std::unique_ptr<T>>;
                      }) {
            return [](const std::string& path) { return T::FromResource(path); };
        } else {
            return {};
        }
    }
};

} // namespace QevUtils
