#pragma once
// Owns the windows: each screen or dialog is a UI subtree hung directly under this node. A window is
// looked up by its component type and switched on, and built from its template the first time it is
// asked for; its buttons all report to the root's OnBtnClick. The "[Blocker]" on top can swallow touches
// for a while.
//
//     UIGameWin* win = UIManager::Instance()->OpenWindow<UIGameWin>();
//     win->Init(nullptr);
//
// Templates are prefabs registered by name (engine::Prefabs); a template entry says which window
// component its prefab carries, so the manager knows which one to build without building it.
#include <map>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"

struct WindowTemplate {
    std::string prefab;   // name in the prefab registry
    std::type_index type; // the window component the prefab's root carries
};

class UIManager : public engine::ComponentT<UIManager> {
public:
    static constexpr int kBlockerSortingOrder = 29999;
    static constexpr const char* kBlockerName = "[Blocker]";

    // The manager of the running scene (set when it is created, cleared when it goes).
    static UIManager* Instance();

    bool hideOnStart = false;
    std::vector<WindowTemplate> mTemplateList;
    engine::NodeId mBlocker;
    std::vector<engine::NodeId> mEnterList;
    int dialogNums = 0;
    std::map<std::string, float> clickDelay;
    std::vector<std::string> allClickKeys;

    template <class T> void AddTemplate(std::string prefab) {
        mTemplateList.push_back({std::move(prefab), std::type_index(typeid(T))});
    }
    // Registers the prefab's builder once per process (scenes are built again), then adds the template.
    template <class T> void AddTemplate(const char* prefab, void (*build)(engine::Node&)) {
        if (!engine::Prefabs::Has(prefab))
            engine::Prefabs::Register(prefab, build);
        AddTemplate<T>(prefab);
    }

    // ---- finding and opening windows ----
    // The first direct child carrying a T, activated as asked; else a copy of T's template made under the
    // manager (local pose reset, rectangle stretched over the parent); null without child or template.
    template <class T> T* GetWindow(bool autoActive);
    template <class T> T* OpenWindow() { return GetWindow<T>(true); }
    // Opens the window and runs its Init with `args` (its pop-in and first drawing): one call per dialog,
    // e.g. UIManager::Instance()->Show<UIGameSignIn>().
    template <class T, class... A> T* Show(A&&... args) {
        T* w = OpenWindow<T>();
        if (w)
            w->Init(std::forward<A>(args)...);
        return w;
    }
    // An active T anywhere below the manager (hidden windows do not count).
    template <class T> bool IsWindowOpen() const;
    template <class T> const WindowTemplate* GetFromTemplate() const;
    engine::Node* GetWindowByName(const std::string& name) const;

    // ---- button wiring ----
    // Every button (toggle) below `trsRoot`, inactive ones too, sends "OnBtnClick" ("OnToggle") to the
    // components of `trsRoot`. Buttons added later are not wired. Returns how many were wired.
    static int AddBtnListener(engine::Node& trsRoot);
    static int AddToggleListener(engine::Node& trsRoot);

    // ---- touch blocking ----
    engine::Node* CreateBlocker(int sortingOrder);
    void LockUserTouch(bool _lock);
    void LockUserTouch(float time);
    void UnlockUserTouch();
    engine::Node* blocker() const;
    bool IsTouchedUI() const;

    // ---- other ----
    // Makes a window draw at its own depth: canvas (overriding sorting), raycaster (enabled only with
    // `blocker`) and canvas group, each added when missing.
    static void SetupSortingOrder(engine::Node& uiRoot, bool blocker, int sortingOrder);
    void RefreshDialogNums();
    bool IsClickDelay(const std::string& key) const;
    void ResetClickDelay(const std::string& key, float dt);
    void RefreshClickDelay();

    void Awake() override;
    void Update() override { RefreshClickDelay(); }
    void OnDestroy() override;

private:
    engine::Node* BuildFromTemplate(const WindowTemplate& entry, bool autoActive);
};

// ---- template bodies ----

template <class T> T* UIManager::GetWindow(bool autoActive) {
    engine::Node* self = node();
    for (int i = 0; i < self->childCount(); ++i) {
        engine::Node* child = self->child(i);
        if (child->destroyPending())
            continue;
        if (T* t = child->GetComponent<T>()) {
            child->SetActive(autoActive);
            return t;
        }
    }
    const WindowTemplate* entry = GetFromTemplate<T>();
    if (!entry)
        return nullptr;
    engine::Node* made = BuildFromTemplate(*entry, autoActive);
    return made ? made->GetComponent<T>() : nullptr;
}

template <class T> bool UIManager::IsWindowOpen() const {
    return node()->GetComponentInChildren<T>(false) != nullptr;
}

template <class T> const WindowTemplate* UIManager::GetFromTemplate() const {
    for (const WindowTemplate& t : mTemplateList) {
        if (t.type == std::type_index(typeid(T)))
            return &t;
    }
    return nullptr;
}
