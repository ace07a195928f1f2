#pragma once
// The "Game" scene at 360x640 with each of its windows opened in turn, for tests that look at every
// label in every language.
#include <functional>
#include <string>
#include <vector>

#include "board/BallKinds.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/App.h"
#include "game/GameServices.h"
#include "i18n/I18nTestSupport.h"
#include "ui/GameSceneHarness.h"
#include "ui/RedPacketDialogs.h"
#include "ui/UIAdLoadingTip.h"
#include "ui/UIGameAddBall.h"
#include "ui/UIGameAddProp.h"
#include "ui/UIGameFail.h"
#include "ui/UIGameMain.h"
#include "ui/UIGameSetting.h"
#include "ui/UIGameWin.h"
#include "ui/UIGameSignIn.h"
#include "ui/UIGameTask.h"
#include "ui/UIMain.h"
#include "ui/CashPanels.h"
#include "ui/UIUserSetting.h"
#include "ui/editor/EditorTemplates.h"
#include "ui/editor/UIEditMain.h"
#include "ui/editor/UIlevel.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

namespace i18ntest {

struct Window {
    std::string name;
    std::function<engine::Node*()> open; // opens it and gives its root
};

// The editor's panels, built by the same window manager for the look of their labels.
template <class T> engine::Node* EditorWindow() {
    UIManager* m = UIManager::Instance();
    if (!m->GetFromTemplate<T>())
        ui::editor::RegisterEditorTemplates(*m);
    return m->OpenWindow<T>()->node();
}

// Every screen and dialog of the "Game" scene, and the editor's panels.
inline std::vector<Window> GameWindows() {
    const auto manager = [] { return UIManager::Instance(); };
    return {
        {"UIGameMain", [=] { return manager()->GetWindow<UIGameMain>(true)->node(); }},
        {"UIGameWin", [=] { App::Services().OpenGameWin(nullptr); return manager()->GetWindow<UIGameWin>(true)->node(); }},
        {"UIGameFail", [=] { App::Services().OpenGameFail(); return manager()->GetWindow<UIGameFail>(true)->node(); }},
        {"UIGameAddBall", [=] { App::Services().OpenAddBallOffer(); return manager()->GetWindow<UIGameAddBall>(true)->node(); }},
        {"UIGameAddProp", [=] {
             UIGameAddProp* w = manager()->OpenWindow<UIGameAddProp>();
             w->Init(E_PropType::Bomb);
             return w->node();
         }},
        {"UIGameSetting", [=] {
             UIGameSetting* w = manager()->OpenWindow<UIGameSetting>();
             w->Init();
             return w->node();
         }},
        {"UIAdLoadingTip", [=] {
             UIAdLoadingTip* w = manager()->OpenWindow<UIAdLoadingTip>();
             w->Init();
             return w->node();
         }},
        {"UIRepackgeNew", [=] {
             UIRepackgeNew* w = manager()->OpenWindow<UIRepackgeNew>();
             w->Init(UIRepackgeNew::E_RBPopUpType::PassLv, nullptr, nullptr);
             return w->node();
         }},
        {"UINewHandGift", [=] {
             UINewHandGift* w = manager()->OpenWindow<UINewHandGift>();
             w->Init(nullptr);
             return w->node();
         }},
        {"UIGetRpNew", [=] {
             UIGetRpNew* w = manager()->OpenWindow<UIGetRpNew>();
             w->Init("1500", "15");
             return w->node();
         }},
        {"UINotifyInform", [=] {
             UINotifyInform* w = manager()->OpenWindow<UINotifyInform>();
             w->Init(UiText::Get("adErr"));
             return w->node();
         }},
        {"UIUserSetting", [=] {
             UIUserSetting* w = manager()->OpenWindow<UIUserSetting>();
             w->Init();
             return w->node();
         }},
        {"UIGameSignIn", [=] { return manager()->OpenWindow<UIGameSignIn>()->node(); }},
        {"UIGameTask", [=] { return manager()->OpenWindow<UIGameTask>()->node(); }},
        {"UIGameSignInTip", [=] { return manager()->Show<UIGameSignInTip>(1)->node(); }},
        {"FirstWithdrawGuide", [=] {
             FirstWithdrawGuide* w = manager()->OpenWindow<FirstWithdrawGuide>();
             w->Open("Rp50.00", 1.0);
             return w->node();
         }},
        {"UIMain", [=] { return manager()->Show<UIMain>()->node(); }},
        {"UIlevel", [=] { return EditorWindow<UIlevel>(); }},
        {"UIEditMain", [=] { return EditorWindow<UIEditMain>(); }},
    };
}

// Every label below a node, shown or not.
inline void CollectTexts(engine::Node& n, std::vector<engine::ui::Text*>& out) {
    if (auto* t = n.GetComponent<engine::ui::Text>())
        out.push_back(t);
    for (int i = 0; i < n.childCount(); ++i)
        CollectTexts(*n.child(i), out);
}

// The text a label shows in the current language: a keyed label's text is looked up afresh (a hidden
// one keeps the words of when it was last shown).
inline std::string CurrentText(engine::ui::Text& t) {
    if (auto* keyed = t.GetComponent<UiKit::KeyText>(); keyed && !keyed->key.empty())
        return UiText::Get(keyed->key);
    return t.text;
}

inline std::string PathOf(const engine::Node& n) {
    std::string path = n.name();
    for (const engine::Node* p = n.parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

class ScreensInLanguages {
public:
    ScreensInLanguages() {
        harness.Load();
        harness.RunSeconds(1.0f);
    }
    void Settle() { harness.RunSeconds(0.6f); }
    CleanI18n clean; // before the scene: its texts come from a fresh manager
    uitest::GameSceneHarness harness{{1080, 1920}, {360, 640}};
};

} // namespace i18ntest
