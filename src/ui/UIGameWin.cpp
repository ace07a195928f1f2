/*
 * Presents a won level: the level text, the score and the earned stars, which light up one after
 * another. Init hides the stars and starts a coroutine that shows each, waits for its animation
 * and then plays its burst. Score changes that arrive meanwhile redraw the number and may save the
 * data. The map and next buttons raise their event first and then call Close, which pops the
 * window out and runs the callback given to Init.
 */
#include "ui/UIGameWin.h"

#include "audio/E_AudioType.h"
#include "components/UIBhvAmn.h"
#include "components/UIPopAnimate.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "foundation/events/GlobalEvent.h"
#include "foundation/events/GlobalEvents.h"
#include "game/App.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GameManager.h"
#include "game/GameServices.h"
#include "game/ScreenFlags.h"
#include "ui/UIManager.h"
#include "ui/UiBurst.h"
#include "ui/UiText.h"

using engine::Node;
using QevEvents::GlobalEvent;
using QevEvents::GlobalEvents;

namespace {
engine::ui::Text* TextAt(Node* self, engine::NodeId id) {
    Node* n = self->world().Resolve(id);
    return n ? n->GetComponent<engine::ui::Text>() : nullptr;
}
} // namespace

void UIGameWin::Start() {
    UIManager::AddBtnListener(*node());
}

void UIGameWin::Subscribe(bool on) {
    GlobalEvent::SetListener(on, GlobalEvents::Refresh_Language, this, &UIGameWin::RefreshLevelText);
    GlobalEvent::SetListener(on, GlobalEvents::Data_Score_Dirty, this, &UIGameWin::OnScoreDirty);
}

void UIGameWin::Init(std::function<void()> func) {
    m_func = std::move(func);
    if (UIPopAnimate* p = pop())
        p->PopStart();
    App::Services().PlaySound(E_AudioType::Gamewin);
    RefreshLevelText();
    // All stars go dark before the coroutine starts, so those of an earlier win do not show during
    // the first delay.
    if (Node* stars = node()->world().Resolve(starRoot)) {
        for (int i = 0; i < stars->childCount(); ++i)
            stars->child(i)->SetActive(false);
    }
    RefreshScore();
    // A coroutine still running from an earlier showing would light stars alongside the new one.
    StopRoutine(starRoutine_);
    starRoutine_ = StartRoutine(StarRoutine(App::GameData().GetStarNum()));
}

void UIGameWin::RefreshLevelText() {
    // The win has already moved the level on, so this is the number of the level just passed.
    // A test play from the editor moves no level on, and is named as such.
    if (auto* t = TextAt(node(), LvText))
        t->text = App::ScreenFlags().TryPlayFlag ? UiText::Get("editor_play")
                                                 : UiText::Format("level_key", App::GameData().lv());
}

void UIGameWin::RefreshScore() {
    if (auto* t = TextAt(node(), ScoreText))
        t->text = " " + std::to_string(App::GameData().score());
}

void UIGameWin::OnScoreDirty() {
    RefreshScore();
    GameManager* gm = GameManager::Instance();
    // A changed score is saved only while the game is in the win state; otherwise it is just
    // redrawn.
    if (gm && gm->GameStatus() == GameState::win)
        App::GameData().SaveData(false);
}

engine::Routine UIGameWin::StarRoutine(int stars) {
    co_await engine::WaitSeconds(kFirstStarDelay);
    engine::World& world = node()->world();
    for (int i = 0; i < stars; ++i) {
        // The nodes are looked up again in each round and after the waits, because one may be gone
        // by then and a kept pointer would dangle.
        Node* root = world.Resolve(starRoot);
        Node* star = root ? root->child(i) : nullptr;
        if (!star)
            break;
        star->SetActive(true);
        // Without an animation the length stays 0, and only kStarGap separates the star from its
        // burst.
        float length = 0;
        if (auto* amn = star->GetComponent<UIBhvAmn>())
            length = amn->Act(nullptr);
        co_await engine::WaitSeconds(length);
        co_await engine::WaitSeconds(kStarGap);
        Node* bursts = world.Resolve(starpsRoot);
        Node* burst = bursts ? bursts->child(i) : nullptr;
        if (auto* b = burst ? burst->GetComponent<UiBurst>() : nullptr)
            b->Play();
    }
}

// Counts the stars lit so far, so while the coroutine runs the result can be below the number
// earned.
int UIGameWin::ShownStars() const {
    Node* root = node()->world().Resolve(starRoot);
    int shown = 0;
    for (int i = 0; root && i < root->childCount(); ++i) {
        if (root->child(i)->activeSelf())
            ++shown;
    }
    return shown;
}

void UIGameWin::OnBtnClick(Node& trsTarget) {
    App::Services().PlaySound(E_AudioType::Click);
    const std::string& name = trsTarget.name();
    if (name == "mapBtn") {
        GameEvents::Raise(GlobalEvents::Game_Map);
    } else if (name == "nextBtn") {
        GameEvents::Raise(GlobalEvents::Game_Start);
    } else {
        // A button with another name has made its click sound but leaves the window open.
        return;
    }
    Close();
}

void UIGameWin::Close() {
    if (UIPopAnimate* p = pop())
        p->PopEnd();
    if (m_func) {
        // The callback is moved out and the member cleared before the call. It thus runs at most
        // once per Init, and a callback that itself calls Close or Init finds the member free, so
        // a new callback set there is not wiped afterwards.
        auto f = std::move(m_func);
        m_func = nullptr;
        f();
    }
}

void UIGameWin::RemapRefs(const engine::NodeMap& map) {
    LvText = map.Map(LvText);
    ScoreText = map.Map(ScoreText);
    starRoot = map.Map(starRoot);
    starpsRoot = map.Map(starpsRoot);
}
