#pragma once
// A small UI world for tests: a 1080 x 1920 screen, a root canvas with a raycaster, an event system,
// and helpers to place rectangles, images and buttons in canvas (= screen) pixels.
#include <string>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/CleanProcess.h"
#include "support/Frame.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

using testsupport::kFrame;

class UiScene {
public:
    UiScene() {
        Screen::SetSize(1080, 1920);
        canvasNode = world.CreateNode("Canvas");
        canvas = &canvasNode->AddComponent<Canvas>();
        canvasNode->AddComponent<GraphicRaycaster>();
        events = &world.CreateNode("EventSystem")->AddComponent<EventSystem>();
    }

    // A node whose rectangle is `r` (lower-left corner and size, in the parent's pixels from its
    // lower-left corner; the parent must be stretched or the canvas).
    Node* Box(const std::string& name, Rect r, Node* parent = nullptr) {
        Node* n = CreateUiNode(world, name, parent ? parent : canvasNode);
        RectTransform& rt = *n->GetComponent<RectTransform>();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({r.w, r.h});
        rt.SetAnchoredPosition({r.x, r.y});
        return n;
    }
    Image& ImageBox(const std::string& name, Rect r, Node* parent = nullptr) {
        return Box(name, r, parent)->AddComponent<Image>();
    }
    Button& ButtonBox(const std::string& name, Rect r, Node* parent = nullptr) {
        Node* n = Box(name, r, parent);
        n->AddComponent<Image>();
        return n->AddComponent<Button>();
    }
    // A nested canvas covering the screen, drawn at `order`.
    Node* Layer(const std::string& name, int order, bool raycaster = true) {
        Node* n = CreateUiNode(world, name, canvasNode);
        n->GetComponent<RectTransform>()->StretchToParent();
        auto& c = n->AddComponent<Canvas>();
        c.overrideSorting = true;
        c.sortingOrder = order;
        if (raycaster)
            n->AddComponent<GraphicRaycaster>();
        return n;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    // Press and release at `p` within one frame each, then one more frame.
    void Tap(Vec2 p) {
        Input::ScriptTap(p);
        Step(2);
    }

    testsupport::CleanProcess clean; // first: reset before the world is made and after it is gone
    World world;
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

} // namespace uitest
