// The floating texts: a message rises and fades and goes back to its pool; ball texts show over their
// world point, rise 100 units and go back; pooled objects are reused. Ball texts stay inside the screen
// by their measured width and do not cover one another.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/TextMeasurer.h"
#include "foundation/pool/BhvEasyPool.h"
#include "ui/FloatTips.h"
#include "ui/GameMainLayout.h"
#include "ui/ScreensTestWorld.h"

using namespace uitest;

namespace {

// Drives the floating texts through App::Services() and checks what the player would see of them
// under two root nodes, one for messages and one for ball texts. The fixture builds the pools and
// gives them a fixed world-to-screen mapping, so expected positions can be worked out by hand. A
// shown tip is an active child of its root, which is how the helpers find it and how a test sees
// that it has gone back. Tests show a text, let time run to just before or just after a change of
// phase, and check height, alpha and outline there.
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
    // Returns the i-th active child in sibling order, or null when fewer are active. The counter
    // sits behind the activeSelf() test, so parked copies do not advance it: with children parked,
    // active, active, i = 1 gives the third child.
    engine::Node* Shown(engine::Node* root, int i = 0) {
        int seen = 0;
        for (int c = 0; c < root->childCount(); ++c) {
            if (root->child(c)->activeSelf() && seen++ == i)
                return root->child(c);
        }
        return nullptr;
    }
    float Alpha(engine::Node* tip) { return tip->GetComponent<engine::ui::CanvasGroup>()->alpha; }
    // Where a tip's letters are, measured here: the text on one line with its outline, centred on the tip.
    static engine::Rect Letters(engine::Node* tip) {
        auto* t = tip->FindRecursive("txtInfo")->GetComponent<engine::ui::Text>();
        const float outline = t->node()->GetComponent<engine::ui::Outline>()->width();
        const engine::Vec2 size =
            engine::ui::TextMeasurer::Get().MeasureText(t->text, t->StyleAt(float(t->fontSize)), 0);
        // The outline reaches past the letters on both sides, hence twice its width in each
        // direction.
        const float w = size.x + 2 * outline, h = size.y + 2 * outline;
        return {tip->position().x - w / 2, tip->position().y - h / 2, w, h};
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        // The comparisons are strict, so rectangles that merely touch do not overlap: one that
        // ends at x = 10 and one that starts at 10 give 10 < 10, which is false.
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    // Takes a fresh list for the current frame. Tips drop out as they go back to the pool, so the
    // list must not be kept across steps.
    std::vector<engine::Node*> AllShown(engine::Node* root) {
        std::vector<engine::Node*> out;
        for (int c = 0; c < root->childCount(); ++c) {
            if (root->child(c)->activeSelf())
                out.push_back(root->child(c));
        }
        return out;
    }

    engine::Node* ballRoot = nullptr;
    engine::Node* msgRoot = nullptr;
    TipPools* tips = nullptr;
};

TEST_F(FloatingTips, AMessageRisesFadesAndGoesBack) {
    // Building the pools also makes them the instance that TipPools::I() returns.
    EXPECT_EQ(TipPools::I(), tips);
    App::Services().ShowMsg("Signed in!");
    engine::Node* tip = Shown(msgRoot);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(TextIn(*tip, "txtInfo"), "Signed in!");
    EXPECT_EQ(tip->localPosition().y, 0.0f);
    EXPECT_EQ(Alpha(tip), 1.0f);
    RunSeconds(0.45f);
    EXPECT_EQ(tip->localPosition().y, 0.0f) << "it waits half a second";
    // 1.25 s since the message was shown: the rise of 200 units is over and the fade has not
    // begun.
    RunSeconds(0.8f);
    EXPECT_NEAR(tip->localPosition().y, 200.0f, 1e-3f);
    EXPECT_EQ(Alpha(tip), 1.0f) << "fading starts at 1.5 s";
    // 1.65 s in total, so 0.15 s into the fade.
    RunSeconds(0.4f);
    EXPECT_LT(Alpha(tip), 1.0f);
    RunSeconds(0.3f);
    EXPECT_EQ(Shown(msgRoot), nullptr) << "back in its pool after 1.9 s";
    EXPECT_EQ(tips->shownCount(), 0);
}

TEST_F(FloatingTips, ALongMessageWrapsInsideTheScreen) {
    const std::string words =
        "The video could not be played this time, so nothing was given. Try again later!";
    App::Services().ShowMsg(words);
    engine::Node* tip = Shown(msgRoot);
    ASSERT_NE(tip, nullptr);
    const engine::Rect box = tip->GetComponent<engine::ui::RectTransform>()->WorldRect();
    EXPECT_GE(box.x, 0.0f);
    EXPECT_LE(box.x + box.w, 1080.0f);
    EXPECT_GT(box.w, 900.0f) << "as wide as the screen allows";
    App::Services().ShowMsg("OK");
    // No time has passed since the long message, so it is still shown as child 0 and the short one
    // is looked up at index 1.
    EXPECT_LT(Shown(msgRoot, 1)->GetComponent<engine::ui::RectTransform>()->WorldRect().w, 300.0f)
        << "a short one stays short";
}

TEST_F(FloatingTips, MessagesComeFromThePoolAndAreReused) {
    App::Services().ShowMsg("one");
    App::Services().ShowMsg("two");
    EXPECT_EQ(tips->shownCount(), 2);
    engine::Node* first = Shown(msgRoot, 0);
    engine::Node* second = Shown(msgRoot, 1);
    // Longer than the 1.9 s a message lives, so both copies are parked before the third is asked
    // for.
    RunSeconds(2.0f);
    ASSERT_EQ(tips->shownCount(), 0);
    App::Services().ShowMsg("three");
    engine::Node* third = Shown(msgRoot);
    // Either copy will do: the test does not fix the order in which the pool hands them out.
    EXPECT_TRUE(third == first || third == second) << "a parked copy is handed out again";
    EXPECT_EQ(TextIn(*third, "txtInfo"), "three");
}

TEST_F(FloatingTips, BallTextsShowOverTheirPointRiseAndGoBack) {
    struct Case {
        bool shotText;
        float wait, move;
    };
    // The waits and moves add up to 0.7 s for the ball text and 1.0 s for the shot text. The
    // checks fall 0.05 s after the wait, 0.05 s before the end and 0.15 s after it: 0.25, 0.65 and
    // 0.85 s for the first case.
    for (Case c : {Case{false, 0.2f, 0.5f}, Case{true, 0.3f, 0.7f}}) {
        if (c.shotText)
            App::Services().ShowBallTip("Great!", {1.0f, -2.0f, 0});
        else
            App::Services().ShowBallStr("+10", {1.0f, -2.0f, 0});
        engine::Node* tip = Shown(ballRoot);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(TextIn(*tip, "txtInfo"), c.shotText ? "Great!" : "+10");
        // World (1, -2) maps to 540 + 100 = 640 and 960 - 200 = 760.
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

TEST_F(FloatingTips, AnotherMessageOnAShownBallTextStartsItAgainFromWhereItStands) {
    App::Services().ShowBallStr("+10", {1.0f, -2.0f, 0});
    engine::Node* tip = Shown(ballRoot);
    ASSERT_NE(tip, nullptr);
    // Past the 0.2 s wait, so the text is already rising and fading when the new message arrives.
    RunSeconds(0.5f);
    ASSERT_LT(Alpha(tip), 1.0f);
    const float from = tip->position().y;
    auto* ballStr = tip->GetComponent<BallStrTip>();
    ballStr->Msg("+20");
    EXPECT_EQ(TextIn(*tip, "txtInfo"), "+20");
    EXPECT_EQ(Alpha(tip), 1.0f);
    EXPECT_TRUE(tip->FindRecursive("txtInfo")->GetComponent<engine::ui::Outline>()->enabled());
    // 1.0 s after the text was first shown, beyond its 0.7 s life. It can still be up only because
    // Msg started its time again.
    RunSeconds(0.5f);
    // The expected height comes from the tip's own curve at its restarted age, added to the height
    // it had at the restart.
    EXPECT_NEAR(tip->position().y, from + ballStr->RiseAt(ballStr->age()), 0.5f);
    EXPECT_GT(tip->position().y, from + BallTextTip::kRise / 2);
    RunSeconds(0.25f);
    EXPECT_EQ(Shown(ballRoot), nullptr) << "back in its pool after its own time";
}

TEST_F(FloatingTips, BallTextsStayInsideTheScreen) {
    struct Case {
        const char* msg;
        engine::Vec3 at; // world point; the screen is 1080 x 1920 with the origin in its middle
    };
    // Points close to or on an edge, so a text centred there would stick out. For example x = -5.3
    // maps to 540 - 530 = 10 pixels from the left edge, and y = 9.55 to 1915 of 1920.
    for (Case c : {Case{"Excellent!", {-5.3f, 0, 0}}, Case{"Unbelievable!", {5.4f, 2.0f, 0}},
                   Case{"+160", {0, 9.55f, 0}}, Case{"Amazing!", {-5.0f, -9.5f, 0}}}) {
        App::Services().ShowBallTip(c.msg, c.at);
        engine::Node* tip = Shown(ballRoot);
        ASSERT_NE(tip, nullptr) << c.msg;
        const engine::Rect ink = Letters(tip);
        EXPECT_GE(ink.x, -0.01f) << c.msg;
        EXPECT_LE(ink.x + ink.w, 1080.01f) << c.msg;
        EXPECT_GE(ink.y, -0.01f) << c.msg;
        EXPECT_LE(ink.y + ink.h + 100.0f, 1920.01f) << c.msg << ": it rises 100 units, inside the screen too";
        // Outlasts the 1.0 s life of a shot text, so the next case is placed on an empty screen
        // and not moved aside by this one.
        RunSeconds(1.1f);
        ASSERT_EQ(Shown(ballRoot), nullptr);
    }
}

TEST_F(FloatingTips, BallTextsShownTogetherDoNotCoverEachOther) {
    // A row of five removed balls, one cell (0.88) apart and 0.09 s after each other, then the shot's
    // score and praise over the same spot: no two shown texts overlap while they rise and fade.
    for (int i = 0; i < 5; ++i) {
        App::Services().ShowBallStr("+60", {-2.0f + 0.88f * static_cast<float>(i), 1.0f, 0});
        for (int f = 0; f < 5; ++f) {
            Step();
            const auto shown = AllShown(ballRoot);
            for (size_t a = 0; a < shown.size(); ++a) {
                // Starting b after a compares each pair once and never a text with itself.
                for (size_t b = a + 1; b < shown.size(); ++b)
                    ASSERT_FALSE(Overlap(Letters(shown[a]), Letters(shown[b])))
                        << "ball " << i << " frame " << f;
            }
        }
    }
    App::Services().ShowBallTip("300", {-1.0f, 1.0f, 0});
    App::Services().ShowBallTip("Amazing!", {-1.0f, 0.0f, 0});
    App::Services().ShowBallStr("+60", {-1.0f, 1.0f, 0});
    // Five ball texts and the three just added. The first one must still be alive here, or the
    // crowded case would not be tested.
    EXPECT_EQ(AllShown(ballRoot).size(), 8u);
    for (int f = 0; f < 60; ++f) {
        // Compared before the step, so frame 0 checks the places the new texts were given before
        // they move.
        const auto shown = AllShown(ballRoot);
        for (size_t a = 0; a < shown.size(); ++a) {
            for (size_t b = a + 1; b < shown.size(); ++b)
                ASSERT_FALSE(Overlap(Letters(shown[a]), Letters(shown[b]))) << "frame " << f;
        }
        Step();
    }
}

} // namespace
