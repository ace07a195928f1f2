/*
 * Manages the dialog windows that stand as children of one node and offers helpers to the rest of
 * the UI: finding and building windows, connecting clicks, sorting, touch locks and click delays.
 * Awake makes this object the shared instance, hides the children that are not listed and prepares
 * the blocker, an invisible full-screen button that the lock methods show and hide. Click delays
 * live in a map with a list of its keys: ResetClickDelay starts one, IsClickDelay asks about it,
 * and RefreshClickDelay takes one frame's time off per call, so it has to run once a frame.
 */
#include "ui/UIManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/input/Input.h"
#include "engine/render/Device.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Receivers.h"
#include "engine/ui/RectTransform.h"

using engine::Node;
using namespace engine::ui;

namespace {
UIManager*& ManagerSlot() {
    static UIManager* slot = nullptr;
    // Being a static, this registers the reset once, on the first use of the slot; the reset
    // clears the pointer so that none survives into a fresh run.
    static const bool kept = engine::ProcessState::Register(
        "UIManager", [] { ManagerSlot() = nullptr; }, engine::ResetOrder::kScene);
    (void)kept;
    return slot;
}
} // namespace

UIManager* UIManager::Instance() {
    return ManagerSlot();
}

void UIManager::Awake() {
    ManagerSlot() = this;
    if (hideOnStart) {
        Node* self = node();
        for (int i = 0; i < self->childCount(); ++i) {
            Node* child = self->child(i);
            const bool listed =
                std::find(mEnterList.begin(), mEnterList.end(), child->id()) != mEnterList.end();
            child->SetActive(listed);
        }
    }
    if (!blocker())
        CreateBlocker(kBlockerSortingOrder);
    LockUserTouch(false);
}

void UIManager::OnDestroy() {
    // A newer manager may have taken the slot in its own Awake; clearing it then would lose the
    // live one.
    if (ManagerSlot() == this)
        ManagerSlot() = nullptr;
}

// Looks at direct children only, hidden ones included, and returns the first with that name.
Node* UIManager::GetWindowByName(const std::string& name) const {
    Node* self = node();
    for (int i = 0; i < self->childCount(); ++i) {
        if (self->child(i)->name() == name)
            return self->child(i);
    }
    return nullptr;
}

Node* UIManager::BuildFromTemplate(const WindowTemplate& entry, bool autoActive) {
    engine::World& world = node()->world();
    // One build scope around the whole copy: a window made hidden wakes only when it is first shown.
    engine::World::BuildScope scope(world);
    Node* made = world.prefabs().Instantiate(entry.prefab, node());
    if (!made) {
        engine::Log::Error("UIManager: the template '{}' could not be built", entry.prefab);
        return nullptr;
    }
    // Scale, rotation and position are reset first, so placement saved in the template does not
    // carry over; the rect then fills the parent.
    made->SetLocalScale(engine::Vec3::One());
    made->SetLocalEulerAngles({});
    made->SetLocalPosition({});
    if (auto* rt = made->GetComponent<RectTransform>())
        rt->StretchToParent();
    made->SetActive(autoActive);
    return made;
}

int UIManager::AddBtnListener(Node& trsRoot) {
    return ConnectClickReceivers(trsRoot);
}

int UIManager::AddToggleListener(Node& trsRoot) {
    return ConnectToggleReceivers(trsRoot);
}

Node* UIManager::CreateBlocker(int /*sortingOrder*/) {
    Canvas* canvas = node()->GetComponentInParent<Canvas>();
    // Under a canvas higher up, the blocker is not a child of this node, so the loops that hide,
    // find and count windows do not meet it.
    Node* parent = canvas ? canvas->node() : node();
    Node* b = CreateUiNode(node()->world(), kBlockerName, parent);
    auto& c = b->AddComponent<Canvas>();
    c.overrideSorting = true;
    c.sortingOrder = kBlockerSortingOrder;
    b->AddComponent<GraphicRaycaster>().ignoreReversedGraphics = true;
    auto& img = b->AddComponent<Image>();
    // Fully transparent, yet still a raycast target: touches stop here without anything being
    // seen.
    img.color = engine::Color{1, 1, 1, 0};
    img.raycastTarget = true;
    b->GetComponent<RectTransform>()->StretchToParent();
    b->AddComponent<Button>();
    mBlocker = b->id();
    return b;
}

Node* UIManager::blocker() const {
    return mBlocker.valid() ? node()->world().Resolve(mBlocker) : nullptr;
}

// The argument's type picks the overload: a bool switches the lock, a float starts a timed one.
void UIManager::LockUserTouch(bool _lock) {
    Node* b = blocker();
    if (!b)
        return;
    b->SetAsLastSibling();
    b->SetActive(_lock);
}

void UIManager::LockUserTouch(float time) {
    Node* b = blocker();
    if (!b)
        return;
    b->SetAsLastSibling();
    b->SetActive(true);
    // Locks are not counted: when the time is up the blocker is hidden, even if the other overload
    // has locked it meanwhile.
    Invoke("UnlockUserTouch", time, [this] { UnlockUserTouch(); });
}

void UIManager::UnlockUserTouch() {
    if (Node* b = blocker())
        b->SetActive(false);
}

bool UIManager::IsTouchedUI() const {
    if (!engine::Device::Get().IsMobile())
        return engine::Input::IsPointerOverUI();
    // One primary pointer stands for the first touch.
    return engine::Input::GetPointer() && engine::Input::IsPointerOverUI();
}

void UIManager::SetupSortingOrder(Node& uiRoot, bool blocker, int sortingOrder) {
    AddRect(uiRoot);
    Canvas* canvas = uiRoot.GetComponent<Canvas>();
    if (!canvas)
        canvas = &uiRoot.AddComponent<Canvas>();
    GraphicRaycaster* raycaster = uiRoot.GetComponent<GraphicRaycaster>();
    if (!raycaster) {
        raycaster = &uiRoot.AddComponent<GraphicRaycaster>();
        // The flag applies to a raycaster created here; one that is already there keeps its own
        // setting.
        raycaster->SetEnabled(blocker);
    }
    if (!uiRoot.GetComponent<CanvasGroup>())
        uiRoot.AddComponent<CanvasGroup>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = sortingOrder;
}

void UIManager::RefreshDialogNums() {
    Node* self = node();
    int active = 0;
    for (int i = 0; i < self->childCount(); ++i) {
        if (self->child(i)->activeSelf())
            ++active;
    }
    // One active child is left out of the count: three active give 2, and none gives -1.
    dialogNums = active - 1;
}

bool UIManager::IsClickDelay(const std::string& key) const {
    auto it = clickDelay.find(key);
    return it != clickDelay.end() && it->second > 0;
}

void UIManager::ResetClickDelay(const std::string& key, float dt) {
    // A key is listed once, since a second entry would take the frame's time off twice.
    if (clickDelay.find(key) == clickDelay.end())
        allClickKeys.push_back(key);
    clickDelay[key] = dt;
}

void UIManager::RefreshClickDelay() {
    const float dt = engine::Time::deltaTime();
    for (const std::string& key : allClickKeys) {
        float& left = clickDelay[key];
        // The rest may end just below zero: 0.5 s at 0.2 s a frame goes 0.3, 0.1, -0.1, and
        // IsClickDelay is false from there.
        if (left > 0)
            left -= dt;
    }
}
