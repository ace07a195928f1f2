/*
 * Gives windows a default way to open and close, refreshing the content before it pops in, and
 * runs a queue of windows to be opened in turn. Handle starts at most one queued action per call,
 * so Check has to be called again and again for the queue to drain.
 */
#include "ui/UIBase.h"

#include "components/UIPopAnimate.h"
#include "engine/scene/World.h"
#include "ui/UIManager.h"

void UIBase::AnimateEnter() {
    if (auto* pop = GetComponent<UIPopAnimate>())
        pop->PopStart();
}

void UIBase::AnimateExit() {
    if (auto* pop = GetComponent<UIPopAnimate>())
        pop->PopEnd();
}

void UIBase::Init() {
    Refresh();
    AnimateEnter();
}

void UIBase::Close() {
    AnimateExit();
}

void PopUpManager::Push(std::function<void()> test, std::string component) {
    queue_.emplace_back(std::move(test), std::move(component));
}

void PopUpManager::Check() {
    if (!queue_.empty())
        Handle();
}

void PopUpManager::Handle() {
    UIManager* manager = UIManager::Instance();
    if (queue_.empty() || !manager)
        return;
    engine::World& world = manager->node()->world();
    engine::Node* cur = goCur.valid() ? world.Resolve(goCur) : nullptr;
    if (cur && cur->activeSelf())
        return;
    if (!cur) {
        cur = manager->GetWindowByName(queue_.front().second);
        goCur = cur ? cur->id() : engine::NodeId{};
    }
    if (cur && !cur->activeSelf()) {
        // Taken off the queue before it runs, so an action that pushes or checks again finds the
        // queue already advanced.
        auto head = std::move(queue_.front());
        queue_.pop_front();
        if (head.first)
            head.first();
    }
}
