/*
 * Keeps two separate tables of action lists, one for calls without data and one for calls that
 * carry an EventData, so one key can exist in both. On creates a list at first use, while Off and
 * Emit only look the key up and warn when it is absent. Detaching the last action leaves the empty
 * list in place, so a later Emit runs nothing and logs nothing.
 */
#include "foundation/events/MessageCenter.h"

#include "engine/core/Log.h"

namespace QevEvents {

void MessageCenter::On(const std::string& key, CommonAction action) {
    mDicEvents0[key].Attach(std::move(action));
}

void MessageCenter::On(const std::string& key, CommonDataAction action) {
    mDicEvents1[key].Attach(std::move(action));
}

void MessageCenter::Off(const std::string& key, const CommonAction& action) {
    auto it = mDicEvents0.find(key);
    if (it == mDicEvents0.end()) {
        engine::Log::Warn("MessageCenter [off]: no such event: {}", key);
        return;
    }
    it->second.Detach(action);
}

void MessageCenter::Off(const std::string& key, const CommonDataAction& action) {
    auto it = mDicEvents1.find(key);
    if (it == mDicEvents1.end()) {
        engine::Log::Warn("MessageCenter [off]: no such event: {}", key);
        return;
    }
    it->second.Detach(action);
}

void MessageCenter::Emit(const std::string& key) {
    auto it = mDicEvents0.find(key);
    if (it == mDicEvents0.end()) {
        engine::Log::Warn("MessageCenter [emit]: no such event: {}", key);
        return;
    }
    // Run walks the copy it took at the start, so an action detached by an earlier one is still
    // called in this round.
    it->second.Run();
}

void MessageCenter::Emit(const std::string& key, EventData data) {
    auto it = mDicEvents1.find(key);
    if (it == mDicEvents1.end()) {
        engine::Log::Warn("MessageCenter [emit]: no such event: {}", key);
        return;
    }
    it->second.Run(data);
}

void MessageCenter::Remove(const std::string& key) {
    mDicEvents0.erase(key);
    mDicEvents1.erase(key);
}

void MessageCenter::ClearAll() {
    mDicEvents0.clear();
    mDicEvents1.clear();
}

} // namespace QevEvents
