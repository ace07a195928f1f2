/*
 * Keeps preferences in a sorted map with write counters beside it; reads see a Set at once, while
 * the saved snapshot changes only on Save. It takes no lock itself.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {

std::optional<PrefValue> MemoryPreferenceStore::Get(const std::string& key) const {
    auto it = mEntries.find(key);
    if (it == mEntries.end())
        return std::nullopt;
    return it->second;
}

void MemoryPreferenceStore::Set(const std::string& key, PrefValue value) {
    mEntries[key] = std::move(value);
    // Counts calls, not changes: setting an equal value still adds one, and deleting the key later
    // keeps its count.
    ++mWrites[key];
    ++mTotalWrites;
}

bool MemoryPreferenceStore::Has(const std::string& key) const {
    return mEntries.contains(key);
}

void MemoryPreferenceStore::Delete(const std::string& key) {
    mEntries.erase(key);
}

void MemoryPreferenceStore::DeleteAll() {
    mEntries.clear();
}

void MemoryPreferenceStore::Save() {
    // Copies the whole map, so keys deleted since the last Save leave the snapshot too.
    mSaved = mEntries;
    ++mSaveCount;
}

std::vector<std::string> MemoryPreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(mEntries.size());
    for (const auto& [key, value] : mEntries)
        keys.push_back(key);
    return keys;
}

int MemoryPreferenceStore::writeCount(const std::string& key) const {
    auto it = mWrites.find(key);
    return it == mWrites.end() ? 0 : it->second;
}

void MemoryPreferenceStore::ResetCounters() {
    // Entries and the snapshot stay untouched.
    mWrites.clear();
    mTotalWrites = 0;
    mSaveCount = 0;
}

} // namespace engine
