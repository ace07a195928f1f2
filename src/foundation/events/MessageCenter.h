#pragma once
// A second, instance-based message centre with its own keys; the game's own code raises nothing here.
#include "foundation/events/EventData.h"
#include "foundation/events/GlobalDelegate.h"
#include "foundation/utils/Singleton.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace QevEvents {

using CommonAction = GlobalDelegate<>;
using CommonDataAction = GlobalDelegate<EventData>;

// An action list; detaching removes the last attached equal action.
template <class Action> class ActionList {
public:
    void Attach(Action action) { actions_.push_back(std::move(action)); }
    void Detach(const Action& action) {
        for (size_t i = actions_.size(); i-- > 0;) {
            if (actions_[i] == action) {
                actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    size_t Count() const { return actions_.size(); }
    // Runs a copy of the list, so actions may attach, detach or remove the whole key while it runs.
    template <class... A> void Run(const A&... args) const {
        const std::vector<Action> snapshot = actions_;
        for (const auto& action : snapshot)
            action(args...);
    }

private:
    std::vector<Action> actions_;
};

using CommonEvent = ActionList<CommonAction>;
using CommonEventWithData = ActionList<CommonDataAction>;

class MessageCenter : public QevUtils::Singleton<MessageCenter> {
public:
    void On(const std::string& key, CommonAction action);
    void On(const std::string& key, CommonDataAction action);
    void Off(const std::string& key, const CommonAction& action);
    void Off(const std::string& key, const CommonDataAction& action);
    void Emit(const std::string& key);
    // The actions see a copy of the data.
    void Emit(const std::string& key, EventData data);
    // Deletes the key from both maps.
    void Remove(const std::string& key);
    void ClearAll();
    void Init() { ClearAll(); }

    bool Contains0(const std::string& key) const { return mDicEvents0.contains(key); }
    bool Contains1(const std::string& key) const { return mDicEvents1.contains(key); }

private:
    friend class QevUtils::Singleton<MessageCenter>;
    MessageCenter() = default;

    std::unordered_map<std::string, CommonEvent> mDicEvents0;
    std::unordered_map<std::string, CommonEventWithData> mDicEvents1;
};

} // namespace QevEvents
