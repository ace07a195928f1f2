#pragma once
// Preferences held in memory only: the store of tests and headless runs, and the fallback when the
// file store cannot be opened. Everything written can be inspected.
#include "engine/prefs/PreferenceStore.h"

#include <map>
#include <string>

namespace engine {

class MemoryPreferenceStore final : public IPreferenceStore {
public:
    std::optional<PrefValue> Get(const std::string& key) const override;
    void Set(const std::string& key, PrefValue value) override;
    bool Has(const std::string& key) const override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;
    std::vector<std::string> Keys() const override;

    // Inspection for tests.
    const std::map<std::string, PrefValue>& entries() const { return mEntries; }
    // The entries as of the last Save (what a backend that writes only on Save would have kept).
    const std::map<std::string, PrefValue>& savedEntries() const { return mSaved; }
    int writeCount(const std::string& key) const;
    int totalWrites() const { return mTotalWrites; }
    int saveCount() const { return mSaveCount; }
    void ResetCounters();

private:
    std::map<std::string, PrefValue> mEntries;
    std::map<std::string, PrefValue> mSaved;
    std::map<std::string, int> mWrites;
    int mTotalWrites = 0;
    int mSaveCount = 0;
};

} // namespace engine
