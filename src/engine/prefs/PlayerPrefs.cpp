/*
 * Routes the static preference calls to one process-wide store, reached under the mutex kept
 * beside it. The typed getters share one read that falls back to the default for a missing key or
 * another stored type. SetStore swaps the store under the same lock, and the registered reset uses
 * it to return to an empty in-memory store.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/prefs/MemoryPreferenceStore.h"

#include <mutex>

namespace engine {

namespace {

struct Backend {
    std::mutex mutex;
    std::shared_ptr<IPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
};

Backend& TheBackend() {
    // Initialised once on first use, even with racing threads. The reset callback re-enters this
    // function, so it must not run until both statics are initialised.
    static Backend backend;
    // A fresh in-memory store: whoever installed a store on disk saves it before resetting.
    static const bool kept = ProcessState::Register(
        "engine::PlayerPrefs", [] { PlayerPrefs::SetStore(nullptr); }, ResetOrder::kEngine);
    (void)kept;
    return backend;
}

const char* TypeName(const PrefValue& value) {
    // The cases follow the order of the alternatives in PrefValue and must change with it.
    switch (value.index()) {
    case 0:
        return "int";
    case 1:
        return "float";
    default:
        return "string";
    }
}

} // namespace

// Nothing is converted: after SetInt(key, 1), GetFloat(key, 0.5f) warns and returns 0.5.
template <class T> T PlayerPrefs::GetTyped(const std::string& key, T defaultValue, const char* typeName) {
    Backend& b = TheBackend();
    std::lock_guard lock(b.mutex);
    std::optional<PrefValue> value = b.store->Get(key);
    if (!value)
        return defaultValue;
    // value is a local copy, so moving out of it leaves the store intact.
    if (T* typed = std::get_if<T>(&*value))
        return std::move(*typed);
    // The lock is still held and is not recursive, so nothing run by this log call may call
    // PlayerPrefs.
    Log::Warn("PlayerPrefs: \"{}\" holds a {}, read as {}; using the default", key, TypeName(*value),
              typeName);
    return defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Backend& b = TheBackend();
    std::lock_guard lock(b.mutex);
    b.store->Set(key, value);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return GetTyped<int>(key, defaultValue, "int");
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Backend& b = TheBackend();
    std::lock_guard lock(b.mutex);
    b.store->Set(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return GetTyped<float>(key, defaultValue, "float");
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Backend& b = TheBackend();
    std::lock_guard lock(b.mutex);
    b.store->Set(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return GetTyped<std::string>(key, defaultValue, "string");
}

bool PlayerPrefs::HasKey(const std::string& key) {
    Backend& b = TheBackend();
    std::lock_guard lock(b.mutex);
    return b.store->Has(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Backend& b = TheBackend();
    std::lock_guard lock(b.mutex);
    b.store->Delete(key);
}

void PlayerPrefs::DeleteAll() {
    Backend& b = TheBackend();
    std::lock_guard lock(b.mutex);
    b.store->DeleteAll();
}

void PlayerPrefs::Save() {
    Backend& b = TheBackend();
    std::lock_guard lock(b.mutex);
    b.store->Save();
}

void PlayerPrefs::SetStore(std::shared_ptr<IPreferenceStore> store) {
    Backend& b = TheBackend();
    std::lock_guard lock(b.mutex);
    // No Save is called on the outgoing store. If this was its last reference it is destroyed
    // under the lock, so its destructor must not call PlayerPrefs.
    b.store = store ? std::move(store) : std::make_shared<MemoryPreferenceStore>();
}

std::shared_ptr<IPreferenceStore> PlayerPrefs::Store() {
    Backend& b = TheBackend();
    std::lock_guard lock(b.mutex);
    // Calls made through the returned pointer bypass the mutex, and after a later SetStore it
    // still refers to the old store.
    return b.store;
}

std::shared_ptr<MemoryPreferenceStore> PlayerPrefs::UseMemoryStore() {
    // Kept as the concrete type so the caller can reach the counters and snapshot.
    auto store = std::make_shared<MemoryPreferenceStore>();
    SetStore(store);
    return store;
}

} // namespace engine
