#pragma once
// Single instance read from a configuration resource: "config/<Type>_Android", then "config/<Type>",
// then a default-made object.
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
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
        if (!Slot())
            Slot() = LoadOrDefault();
        return *Slot();
    }
    static void Destroy() { Slot().reset(); }
    // Kept for callers that expect it; loading happens on first Instance().
    static void Load() {}

    // How the resource is read: the class's own `static std::unique_ptr<T> FromResource(const std::string&)`
    // when it has one; else, for a class with JSON fields (BB_JSON_FIELDS), the JSON text resource at the
    // path. Tests may replace the loader.
    static void SetLoader(ResourceLoader<T> loader) { Loader() = std::move(loader); }

    static std::string PlatformPath() { return "config/" + TypeNameOf<T>() + "_Android"; }
    static std::string CommonPath() { return "config/" + TypeNameOf<T>(); }

private:
    static std::unique_ptr<T> LoadOrDefault() {
        auto& load = Loader();
        if (load) {
            if (auto found = load(PlatformPath()))
                return found;
            if (auto found = load(CommonPath()))
                return found;
        }
        engine::Log::Debug("{}: no configuration resource, using defaults", TypeNameOf<T>());
        return std::unique_ptr<T>(new T());
    }
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> slot;
        // The configuration is read again after a reset, with the class's own loader.
        static const bool kept = engine::ProcessState::Register(
            TypeNameOf<T>(),
            [] {
                Destroy();
                Loader() = DefaultLoader();
            },
            engine::ResetOrder::kServices);
        (void)kept;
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
        } else if constexpr (engine::JsonSerializable<T>) {
            return [](const std::string& path) -> std::unique_ptr<T> {
                if (!engine::Resources::Exists(path))
                    return nullptr; // probing: no log line for a miss
                auto asset = engine::Resources::LoadText(path);
                if (!asset)
                    return nullptr;
                std::optional<T> read = engine::Json::Deserialize<T>(asset->text, asset->path);
                if (!read)
                    return nullptr; // logged by the reader; the next choice is tried
                return std::unique_ptr<T>(new T(std::move(*read)));
            };
        } else {
            return {};
        }
    }
};

} // namespace QevUtils
