#pragma once
// The backend interface of the key-value preference store. PlayerPrefs (the game's API) sits on top;
// the SQLite file store lives in platform/store, the in-memory store here is for tests and fallbacks.
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A stored value keeps the type it was written with; reading it as another type gives the default.
using PrefValue = std::variant<int, float, std::string>;

class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    // Keys are case-sensitive and may hold any text.
    virtual std::optional<PrefValue> Get(const std::string& key) const = 0;
    virtual void Set(const std::string& key, PrefValue value) = 0;
    virtual bool Has(const std::string& key) const = 0;
    virtual void Delete(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every change so far durable. Backends may write earlier (on every Set), never later.
    virtual void Save() = 0;
    // All keys, sorted.
    virtual std::vector<std::string> Keys() const = 0;
};

} // namespace engine
