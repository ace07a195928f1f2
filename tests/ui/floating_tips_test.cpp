// The floating texts: a message rises and fades and goes back to its pool; ball texts show over their
// world point, rise 100 units and go back; pooled objects are reused.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Shadow.h"
#include "foundation/pool/BhvEasyPool.h"
#include "ui/FloatTips.h"
#include "ui/GameMainLayout.h"
#include "ui/ScreensTestWorld.h"

using namespace uitest;

namespace {

class FloatingTips : public ScreensTestWorld {
protected:
    void SetUp() override {
        ScreensTestWorld::SetUp();
        engine::World::BuildScope scope(*world);
        ballRoot = engine::ui::CreateUiNode(*world, "ZeroRoot_ballStr", canvasNode);
        msgRoot = engine::ui::CreateUiNode(*world, "ZeroRoot", canvasNode);
        engine::Node* poolsNode = engine::ui::CreateUiNode(*world, "TipPools", canvasNode);
        tips = &ui::BuildTipPools(*poolsNode, *msgRoot, *ballRoot);
        // One world unit is 100 pixels, the origin in the middle of the screen.
        tips->worldToScreen = [](engine::Vec3 p) { return engine::Vec2{540 + p.x * 100, 960 + p.y * 100}; };
    }
    engine::Node* Shown(engine::Node* root, int i = 0) {
        int seen = 0;
        for (int c = 0; c < root->childCount(); ++c) {
            if (root->child(c)->activeSelf() && seen++ == i)
                return root->child(c);
        }
        return nullptr;
    }
    float Alpha(engine::Node* tip) { return tip->GetComponent<engine::ui::CanvasGroup>()->alpha; }

    engine::Node* ballRoot = nullptr;
    engine::Node* msgRoot = nullptr;
    TipPools* tips = nullptr;
};

TEST_F(FloatingTips, AMessageRisesFadesAndGoesBack) {
    EXPECT_EQ(TipPools::I(), tips);
    App::Services().ShowMsg("Signed in!");
    engine::Node* tip = Shown(msgRoot);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(TextIn(*tip, "txtInfo"), "Signed in!");
    EXPECT_EQ(tip->localPosition().y, 0.0f);
    EXPECT_EQ(Alpha(tip), 1.0f);
    RunSeconds(0.45f);
    EXPECT_EQ(tip->localPosition().y, 0.0f) << "it waits half a second";
    RunSeconds(0.8f);
    EXPECT_NEAR(tip->localPosition().y, 200.0f, 1e-3f);
    EXPECT_EQ(Alpha(tip), 1.0f) << "fading starts at 1.5 s";
    RunSeconds(0.4f);
    EXPECT_LT(Alpha(tip), 1.0f);
    RunSeconds(0.3f);
    EXPECT_EQ(Shown(msgRoot), nullptr) << "back in its pool after 1.9 s";
    EXPECT_EQ(tips->shownCount(), 0);
}

TEST_F(FloatingTips, MessagesComeFromThePoolAndAreReused) {
    App::Services().ShowMsg("one");
    App::Services().ShowMsg("two");
    EXPECT_EQ(tips->shownCount(), 2);
    engine::Node* first = Shown(msgRoot, 0);
    engine::Node* second = Shown(msgRoot, 1);
    RunSeconds(2.0f);
    ASSERT_EQ(tips->shownCount(), 0);
    App::Services().ShowMsg("three");
    engine::Node* third = Shown(msgRoot);
    EXPECT_TRUE(third == first || third == second) << "a parked copy is handed out again";
    EXPECT_EQ(TextIn(*third, "txtInfo"), "three");
}

TEST_F(FloatingTips, BallTextsShowOverTheirPointRiseAndGoBack) {
    struct Case {
        bool shotText;
        float wait, move;
    };
    for (Case c : {Case{false, 0.2f, 0.5f}, Case{true, 0.3f, 0.7f}}) {
        if (c.shotText)
            App::Services().ShowBallTip("Great!", {1.0f, -2.0f, 0});
        else
            App::Services().ShowBallStr("+10", {1.0f, -2.0f, 0});
        engine::Node* tip = Shown(ballRoot);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(TextIn(*tip, "txtInfo"), c.shotText ? "Great!" : "+10");
        EXPECT_NEAR(tip->position().x, 640.0f, 1e-3f);
        EXPECT_NEAR(tip->position().y, 760.0f, 1e-3f);
        auto* outline = tip->FindRecursive("txtInfo")->GetComponent<engine::ui::Outline>();
        EXPECT_TRUE(outline->enabled());
        RunSeconds(c.wait + 0.05f);
        EXPECT_FALSE(outline->enabled()) << "the outline goes when the fade starts";
        RunSeconds(c.move - 0.1f);
        EXPECT_GT(tip->position().y, 800.0f);
        EXPECT_LT(Alpha(tip), 0.5f);
        RunSeconds(0.2f);
        EXPECT_EQ(Shown(ballRoot), nullptr) << c.shotText;
    }
}

} // namespace
