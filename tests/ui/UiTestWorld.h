#pragma once
// A headless world for the screen tests: a 1080 x 1920 screen, tweens, a fresh game root with an in-memory
// preference store, the UI canvas with its scaler and raycaster, an event system and the window manager.
// Buttons are pressed by object name through the event system, as a finger would press them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ProcessState.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Pressable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScene.h"
#include "foundation/events/GlobalEvent.h"
#include "ui/FindPressable.h"
#include "game/App.h"
#include "support/Frame.h"
#include "ui/UIManager.h"

namespace uitest {

using testsupport::kFrame;

class UiTestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        engine::Screen::SetSize(1080, 1920);
        world = std::make_unique<engine::World>();
        engine::InstallTweens(*world);
        engine::World::BuildScope scope(*world);
        canvasNode = engine::ui::CreateUiNode(*world, "UICanvas", nullptr);
        canvasNode->AddComponent<engine::ui::Canvas>();
        canvasNode->AddComponent<engine::ui::CanvasScaler>();
        canvasNode->AddComponent<engine::ui::GraphicRaycaster>();
        world->CreateNode("EventSystem")->AddComponent<engine::ui::EventSystem>();
        engine::Node* m = engine::ui::CreateUiNode(*world, "UIManager", canvasNode);
        m->GetComponent<engine::ui::RectTransform>()->StretchToParent();
        manager = &m->AddComponent<UIManager>();
    }
    void TearDown() override {
        world.reset();
        engine::ProcessState::ResetAll();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world->Step(kFrame);
    }
    void RunSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // The first active node of that name with an interactable button (or other pressable) on it.
    engine::Node* FindPressable(std::string_view name) const { return uitest::FindPressable(*canvasNode, name); }

    // Taps the middle of the named button through the event system: down in one frame, up in the next,
    // then one more frame. False when no such button is shown.
    bool ClickButton(std::string_view name) {
        engine::ui::LayoutUi(*world);
        engine::Node* n = FindPressable(name);
        if (!n)
            return false;
        const engine::Rect r = n->GetComponent<engine::ui::RectTransform>()->WorldRect();
        engine::Input::ScriptTap(r.Center());
        Step(3);
        return true;
    }

    // The text of the first node of that name below the canvas ("" when there is none).
    std::string TextOf(std::string_view name) const { return TextIn(*canvasNode, name); }
    static std::string TextIn(const engine::Node& root, std::string_view name) {
        engine::Node* n = root.FindRecursive(name);
        auto* t = n ? n->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text : std::string();
    }

    std::unique_ptr<engine::World> world;
    engine::Node* canvasNode = nullptr;
    UIManager* manager = nullptr;
};

} // namespace uitest
