#pragma once
// The window base and its interfaces, with the popup queue. The game's own windows follow the window
// convention (see UIManager.h) instead; these are for windows that want the shared defaults.
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "foundation/utils/Singleton.h"

class IUIBase {
public:
    virtual ~IUIBase() = default;
    virtual void Init() = 0;
    virtual void Close() = 0;
    virtual void Refresh() = 0;
};

class IUIWindow {
public:
    virtual ~IUIWindow() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void Refresh() = 0;
};

class IUIWindowAnimate {
public:
    virtual ~IUIWindowAnimate() = default;
    virtual void AnimateEnter() = 0;
    virtual void AnimateExit() = 0;
};

// Init refreshes and pops in; Close pops out (through the window's UIPopAnimate, when it has one).
class UIBase : public engine::Component {
public:
    virtual void AnimateEnter();
    virtual void AnimateExit();
    virtual void Init();
    virtual void Close();
    virtual void Refresh() {}

protected:
    UIBase() = default;
    UIBase(const UIBase&) = default;
};

// Opens queued windows one after another: the next is opened once the window shown by the queue has
// been hidden. No screen of the game uses it; dialog sequences go through the command queue.
class PopUpManager : public QevUtils::Singleton<PopUpManager> {
public:
    // Enqueues an open action with the name of the window it opens.
    void Push(std::function<void()> test, std::string component);
    // Runs Handle when something is queued.
    void Check();
    void Handle();
    size_t QueuedCount() const { return queue_.size(); }
    engine::NodeId goCur;

private:
    friend class QevUtils::Singleton<PopUpManager>;
    PopUpManager() = default;
    std::deque<std::pair<std::function<void()>, std::string>> queue_;
};
