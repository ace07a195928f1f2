/*
 * Steps a small dialog through UIPopAnimate's pop-in and pop-out and reads back its alpha, scale,
 * position, active flag and lifetime at chosen times. The fixture builds a canvas once per test,
 * then Dialog() builds a node with a backdrop and a content panel and lets the component start by
 * itself. ManualDialog() turns that auto start off, so the test decides when PopStart and PopEnd
 * run. Time moves only when a test calls Run or Step, so checks placed straight after PopStart see
 * the first pose before a frame has passed. A table of motion kinds drives one parameterised test,
 * which checks where the panel starts, rests and leaves.
 */
#include "ComponentsTestWorld.h"
#include "components/UIPopAnimate.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/Expect.h"

#include <string>
#include <vector>

using comptest::ComponentsTest;
using comptest::kFrame;
using engine::Node;
using engine::Vec3;
using testsupport::ExpectNear;
using ANIMATE_STATE = UIPopAnimate::ANIMATE_STATE;

namespace {

constexpr float kPopTol = 1e-3f;

// The node pointers and id describe the dialog built last, and another call to Dialog() overwrites
// them. Tests that loop over cases therefore destroy a surviving dialog before building the next.
// After a destroy the raw pointers must not be followed; Alive() goes through the id instead.
class PopTest : public ComponentsTest {
protected:
    void SetUp() override {
        ComponentsTest::SetUp();
        canvas = world->CreateNode("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
    }

    // A dialog with a backdrop and a content panel; `setup` sets the fields before the component is created.
    UIPopAnimate& Dialog(const std::function<void(UIPopAnimate&)>& setup = {}) {
        dialog = engine::ui::CreateUiNode(*world, "UIDialog", canvas);
        Node* dark = engine::ui::CreateUiNode(*world, "dark", dialog);
        backdrop = &dark->AddComponent<engine::ui::Image>();
        // An alpha other than 1 lets a test tell a backdrop that returns to its own value from one
        // that simply fades to opaque.
        backdrop->SetAlpha(0.6f);
        panel = engine::ui::CreateUiNode(*world, "content", dialog);
        // The panel rests away from the origin, so a motion that ended at zero instead of at the
        // resting place would fail.
        panel->SetLocalPosition({40, 100, 0});
        // The scope holds back the component's creation until it ends, which is when this function
        // returns. By then content, darkImage and the fields changed by setup are in place, and an
        // auto start sees them. In exchange, nothing inside the function may rely on the component
        // having started.
        engine::World::BuildScope scope(*world);
        auto& pop = dialog->AddComponent<UIPopAnimate>();
        pop.content = panel->id();
        pop.darkImage = dark->id();
        if (setup)
            setup(pop);
        id = dialog->id();
        return pop;
    }
    // The same, shown by hand.
    UIPopAnimate& ManualDialog(const std::function<void(UIPopAnimate&)>& setup = {}) {
        // Auto start is switched off before setup runs, so a caller's setup could still turn it on
        // again. Capturing setup by reference works because Dialog() calls the lambda before it
        // returns.
        return Dialog([&](UIPopAnimate& p) {
            p.isAutoStartAnimate = false;
            if (setup)
                setup(p);
        });
    }
    // Reads the group without a null check, so it needs a living dialog whose component has been
    // created, since the component is what adds the group.
    float Alpha() const { return dialog->GetComponent<engine::ui::CanvasGroup>()->alpha; }
    bool Alive() const { return world->Resolve(id) != nullptr; }
    std::function<void()> Mark(const std::string& what) {
        // The frame number is taken when the callback runs, not when Mark() is called. A callback
        // that fires 30 frames into a new world records "in@30".
        return [this, what] { marks.push_back(what + "@" + std::to_string(Frames())); };
    }
    // Adding a half rounds to the nearest frame. A clock reading of 0.4999 s gives 29.994 + 0.5
    // and so 30, where plain truncation would give 29.
    int Frames() const { return static_cast<int>(Now() * 60.0 + 0.5); }

    Node* canvas = nullptr;
    Node* dialog = nullptr;
    Node* panel = nullptr;
    engine::ui::Image* backdrop = nullptr;
    engine::NodeId id;
    std::vector<std::string> marks;
};

TEST_F(PopTest, CreationAddsAGroupAndPopsInAtOnce) {
    Dialog();
    // This has to be an ASSERT, because Alpha() on the next line dereferences the group. No frame
    // has run yet, so the values that follow are what creation itself left behind.
    ASSERT_NE(dialog->GetComponent<engine::ui::CanvasGroup>(), nullptr);
    EXPECT_EQ(Alpha(), 0.0f);
    ExpectNear(panel->localScale(), Vec3::One() * 0.7f, kPopTol);
    EXPECT_EQ(backdrop->alpha(), 0.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    ExpectNear(panel->localScale(), Vec3::One(), kPopTol);
    EXPECT_FLOAT_EQ(backdrop->alpha(), 0.6f) << "the backdrop comes back to its own alpha";
}

TEST_F(PopTest, DelayedAutoStartStaysTransparentUntilTheDelay) {
    Dialog([](UIPopAnimate& p) { p.delayStartTime = 1.0f; });
    // 59 frames end one frame short of the 1 s delay. Alpha is compared exactly because the fade
    // must not have begun at all.
    for (int f = 0; f < 59; ++f) {
        world->Step(kFrame);
        ASSERT_EQ(Alpha(), 0.0f) << "frame " << f;
    }
    EXPECT_EQ(panel->localScale(), Vec3::One()) << "nothing moves before the pop-in";
    // Takes the clock to about 1.08 s, shortly after the delay, where the fade has begun. The next
    // 0.5 s carries it past the end of the pop-in at 1.5 s.
    Run(0.1f);
    EXPECT_GT(Alpha(), 0.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

// Timing from PopStart: pop-in 0.5 s; with auto end a pop-out 0.5 s later, 0.5 s long, then destroy
// after 0.1 s.
TEST_F(PopTest, AutoEndPopsOutHalfASecondAfterThePopIn) {
    struct Case {
        bool autoEnd;
        bool aliveAt2s;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        marks.clear();
        UIPopAnimate& pop = ManualDialog([&](UIPopAnimate& p) { p.isAutoEndAnimate = c.autoEnd; });
        // The world clock runs on from one case to the next, so the second case does not begin at
        // frame 0 and the expected mark is counted from here.
        const int start = Frames();
        pop.PopStart(Mark("in"));
        Run(0.5f);
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0], "in@" + std::to_string(start + 30));
        // Now 0.95 s after PopStart, just before the automatic pop-out is due at 1.0 s. The
        // following 0.15 s leads to 1.1 s, a fifth of the way through it.
        Run(0.45f);
        EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "still in during the end delay";
        Run(0.15f);
        if (c.autoEnd) {
            EXPECT_LT(Alpha(), 1.0f) << "popping out";
        } else {
            EXPECT_FLOAT_EQ(Alpha(), 1.0f);
        }
        Run(0.45f); // 1.55 s
        // The pop-out ended at 1.5 s and the destroy is due at 1.6 s, so at 1.55 s the dialog
        // exists in both cases.
        EXPECT_TRUE(Alive()) << "destroyed only 0.1 s after the pop-out";
        Run(0.45f); // 2.0 s
        EXPECT_EQ(Alive(), c.aliveAt2s) << "auto end " << c.autoEnd;
        EXPECT_EQ(marks.size(), 1u) << "the pop-in callback runs once";
        // The case without auto end leaves its dialog standing. Destroy takes effect during a
        // step, so one frame has to run before the next dialog is built.
        if (Alive()) {
            engine::Destroy(dialog);
            world->Step(kFrame);
        }
    }
}

TEST_F(PopTest, PopOutEndings) {
    // The two flags are inputs. callbackRuns, activeAfter and aliveLater say what is expected
    // after the pop-out has ended, the last of them after the destroy delay as well.
    struct Case {
        const char* name;
        bool disable;
        bool destroy;
        bool callbackRuns;
        bool activeAfter;
        bool aliveLater;
    };
    // Disabling takes precedence when both flags are set: the dialog is hidden and survives. With
    // neither flag the dialog fades to zero alpha but stays active, and the callback given to
    // PopEnd does not run.
    const Case cases[] = {
        {"disable", true, false, true, false, true},
        {"disable_wins_over_destroy", true, true, true, false, true},
        {"destroy", false, true, true, true, false},
        {"neither", false, false, false, true, true},
    };
    for (const Case& c : cases) {
        int runs = 0;
        UIPopAnimate& pop = ManualDialog([&](UIPopAnimate& p) {
            p.isFadeOutDisable = c.disable;
            p.isFadeOutDestroy = c.destroy;
        });
        pop.PopStart();
        Run(0.5f);
        pop.PopEnd([&] { ++runs; });
        // 0.55 s lies between the end of the pop-out at 0.5 s and the destroy at 0.6 s. The dialog
        // is therefore still there in each case, and its active flag can be read. The later 0.15 s
        // passes the destroy time.
        Run(0.55f);
        EXPECT_EQ(runs, c.callbackRuns ? 1 : 0) << c.name;
        ASSERT_TRUE(Alive()) << c.name;
        EXPECT_EQ(dialog->activeSelf(), c.activeAfter) << c.name;
        EXPECT_EQ(Alpha(), 0.0f) << c.name;
        Run(0.15f);
        EXPECT_EQ(Alive(), c.aliveLater) << c.name;
        if (Alive()) {
            engine::Destroy(dialog);
            world->Step(kFrame);
        }
    }
}

TEST_F(PopTest, CallbackStaysWhenHidingAndIsClearedByPopEndWithNone) {
    int runs = 0;
    UIPopAnimate& pop = ManualDialog([](UIPopAnimate& p) { p.UseWindowSettings(); });
    pop.PopStart();
    Run(0.5f);
    pop.PopEnd([&] { ++runs; });
    Run(0.55f);
    EXPECT_EQ(runs, 1);
    // The finished pop-out left the dialog inactive, so the test switches it on again before the
    // next pop-in.
    dialog->SetActive(true);
    pop.PopStart();
    Run(0.5f);
    pop.PopEnd(); // the callback stays
    Run(0.55f);
    EXPECT_EQ(runs, 2);
    dialog->SetActive(true);
    pop.PopStart();
    Run(0.5f);
    pop.PopEnd(nullptr); // none: cleared
    Run(0.55f);
    // The count stays at 2 while the dialog is still hidden: clearing the callback drops the call
    // but not the ending.
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(dialog->activeSelf());
}

// A window on its way out (and out) counts as closing until it pops in again, even halfway out.
TEST_F(PopTest, ClosingFromThePopOutUntilTheNextPopIn) {
    UIPopAnimate& pop = ManualDialog([](UIPopAnimate& p) { p.UseWindowSettings(); });
    pop.PopStart();
    EXPECT_FALSE(pop.IsClosing());
    Run(0.5f);
    pop.PopEnd();
    EXPECT_TRUE(pop.IsClosing());
    Run(0.2f);
    EXPECT_TRUE(pop.IsClosing());
    // Only 0.2 s of the 0.5 s pop-out have passed. The closing flag must drop at once here,
    // without waiting for a frame.
    pop.PopStart(); // shown again halfway out
    EXPECT_FALSE(pop.IsClosing());
    Run(0.5f);
    pop.PopEnd();
    Run(0.55f);
    EXPECT_FALSE(dialog->activeSelf());
    // Hiding the dialog does not reset the flag, so a hidden window still reports that it is
    // closing.
    EXPECT_TRUE(pop.IsClosing());
}

TEST_F(PopTest, DestroyedCallbackRunsOnceThenIsGone) {
    int runs = 0;
    // No ending is chosen here, so the default applies, which destroys the dialog. The 0.7 s run
    // below covers the 0.5 s pop-out and the 0.1 s delay.
    UIPopAnimate& pop = ManualDialog();
    pop.PopStart();
    Run(0.5f);
    pop.PopEnd([&] { ++runs; });
    pop.PopEnd(nullptr); // replaces it before the end: nothing runs
    Run(0.7f);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(Alive());
}

TEST_F(PopTest, DestroyDuringPopInKillsTheTweensAndRunsNoCallback) {
    // Auto end is on so that a surviving timer would have something to do. The 2 s run after the
    // destroy outlasts the remaining 0.25 s of pop-in, the 0.5 s wait, the 0.5 s pop-out and the
    // 0.1 s destroy delay.
    UIPopAnimate& pop = ManualDialog([](UIPopAnimate& p) { p.isAutoEndAnimate = true; });
    pop.PopStart(Mark("in"));
    Run(0.25f);
    ASSERT_TRUE(engine::Tweens::IsTweening(dialog));
    // Copied before the destroy because the panel goes with the dialog. The last check uses it to
    // confirm that the pop-in really was interrupted on its way.
    const Vec3 scaleThen = panel->localScale();
    engine::Destroy(dialog);
    world->Step(kFrame);
    EXPECT_FALSE(Alive());
    EXPECT_FALSE(engine::Tweens::IsTweening(dialog));
    Run(2.0f);
    EXPECT_TRUE(marks.empty());
    // Counts the tweens of the whole manager, so one left running under another node would show up
    // too.
    EXPECT_EQ(engine::Tweens::Main().ActiveCount(), 0u);
    EXPECT_LT(scaleThen.x, 1.0f);
}

TEST_F(PopTest, DestroyInTheFrameThePopInEndsRunsNoCallback) {
    UIPopAnimate& pop = ManualDialog();
    pop.PopStart(Mark("in"));
    // The pop-in lasts 30 frames, so 29 leave exactly one to go, and the callback falls due in the
    // same frame as the destroy.
    for (int f = 0; f < 29; ++f)
        world->Step(kFrame);
    ASSERT_TRUE(marks.empty());
    engine::Destroy(dialog); // the motion finishes during this next frame, before the destroy phase
    world->Step(kFrame);
    world->Step(kFrame);
    EXPECT_TRUE(marks.empty());
    EXPECT_FALSE(Alive());
}

TEST_F(PopTest, EveryTweenCarriesTheDialog) {
    UIPopAnimate& pop = ManualDialog();
    pop.PopStart(Mark("in"));
    EXPECT_TRUE(engine::Tweens::IsTweening(dialog));
    // The panel and the backdrop are what visibly change, yet their tweens are registered under
    // the dialog. That is why one Kill on the dialog stops the whole pop, as the count of 3 below
    // shows.
    EXPECT_FALSE(engine::Tweens::IsTweening(panel));
    EXPECT_FALSE(engine::Tweens::IsTweening(backdrop->node()));
    EXPECT_EQ(engine::Tweens::Kill(dialog), 3) << "group fade, backdrop fade, motion";
    EXPECT_FALSE(pop.IsPlaying());
    // Longer than the pop-in, so a callback that outlived the killed tweens would have left a
    // mark.
    Run(1.0f);
    EXPECT_TRUE(marks.empty());
}

// One row per motion kind. The moves pass through the resting place in one direction: MOVE_UP
// enters from 100 - 576 = -476 and leaves to 100 + 576 = 676, and MOVE_RIGHT goes from 40 - 324 =
// -284 to 40 + 324 = 364. Scales and turns leave to the pose they came from. The name becomes part
// of the test name, so it must be unique and hold only letters, digits and underscores.
struct MotionCase {
    const char* name;
    ANIMATE_STATE kind;
    Vec3 inStartPos, inStartScale, inStartEuler; // right after PopStart
    Vec3 outEndPos, outEndScale, outEndEuler;    // after the pop-out
};

// Content rests at (40, 100, 0), scale 1, no turn; e = 0.3 on a 1080 x 1920 screen: e H = 576, e W = 324,
// angle (e - 0.5) * 360 = -72 (read back as 288).
const MotionCase kMotions[] = {
    {"SCALE",
     ANIMATE_STATE::SCALE,
     {40, 100, 0},
     Vec3::One() * 0.7f,
     {},
     {40, 100, 0},
     Vec3::One() * 0.7f,
     {}},
    {"SPREAD",
     ANIMATE_STATE::SPREAD,
     {40, 100, 0},
     Vec3::One() * 2.5f,
     {},
     {40, 100, 0},
     Vec3::One() * 2.5f,
     {}},
    {"ROTATE_X",
     ANIMATE_STATE::ROTATE_X,
     {40, 100, 0},
     Vec3::One(),
     {288, 0, 0},
     {40, 100, 0},
     Vec3::One(),
     {288, 0, 0}},
    {"ROTATE_Z",
     ANIMATE_STATE::ROTATE_Z,
     {40, 100, 0},
     Vec3::One(),
     {0, 0, 288},
     {40, 100, 0},
     Vec3::One(),
     {0, 0, 288}},
    {"MOVE_UP", ANIMATE_STATE::MOVE_UP, {40, -476, 0}, Vec3::One(), {}, {40, 676, 0}, Vec3::One(), {}},
    {"MOVE_DOWN", ANIMATE_STATE::MOVE_DOWN, {40, 676, 0}, Vec3::One(), {}, {40, -476, 0}, Vec3::One(), {}},
    {"MOVE_RIGHT",
     ANIMATE_STATE::MOVE_RIGHT,
     {-284, 100, 0},
     Vec3::One(),
     {},
     {364, 100, 0},
     Vec3::One(),
     {}},
    {"MOVE_LEFT", ANIMATE_STATE::MOVE_LEFT, {364, 100, 0}, Vec3::One(), {}, {-284, 100, 0}, Vec3::One(), {}},
    {"NONE", ANIMATE_STATE::NONE, {40, 100, 0}, Vec3::One(), {}, {40, 100, 0}, Vec3::One(), {}},
    {"FADE", ANIMATE_STATE::FADE, {40, 100, 0}, Vec3::One(), {}, {40, 100, 0}, Vec3::One(), {}},
};

class PopMotionTest : public PopTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(PopMotionTest, InFromItsStartOutToItsEnd) {
    const MotionCase& c = GetParam();
    UIPopAnimate& pop = ManualDialog([&](UIPopAnimate& p) {
        p.animatePopIn = c.kind;
        p.animatePopOut = c.kind;
        // Window settings make the pop-out hide the dialog instead of destroying it, so the panel
        // can still be read after it has left.
        p.UseWindowSettings();
    });
    pop.PopStart();
    ExpectNear(panel->localPosition(), c.inStartPos, kPopTol);
    ExpectNear(panel->localScale(), c.inStartScale, kPopTol);
    ExpectNear(panel->localEulerAngles(), c.inStartEuler, kPopTol);
    Run(0.5f);
    ExpectNear(panel->localPosition(), {40, 100, 0}, kPopTol);
    ExpectNear(panel->localScale(), Vec3::One(), kPopTol);
    ExpectNear(panel->localEulerAngles(), {}, kPopTol);
    pop.PopEnd();
    Run(0.5f);
    ExpectNear(panel->localPosition(), c.outEndPos, kPopTol);
    ExpectNear(panel->localScale(), c.outEndScale, kPopTol);
    ExpectNear(panel->localEulerAngles(), c.outEndEuler, kPopTol);
    EXPECT_FALSE(dialog->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PopMotionTest, ::testing::ValuesIn(kMotions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopTest, RotationInIsAPlainTurnFromTheAngleToZero) {
    UIPopAnimate& pop = ManualDialog([](UIPopAnimate& p) {
        p.animatePopIn = ANIMATE_STATE::ROTATE_Z;
        // A linear ease makes the halfway value easy to work out. Interpolating the read-back
        // angle from 288 to 0 would give 144 instead. One frame turns 72 / 30 = 2.4 degrees, so
        // the tolerance of 0.5 also notices a turn that is a frame off.
        p.easePopIn = engine::EaseType::Linear;
    });
    pop.PopStart();
    Run(0.25f);
    // Half way from -72 to 0 is -36 (324), not half way round the long way from 288.
    EXPECT_NEAR(panel->localEulerAngles().z, 324.0f, 0.5f);
}

TEST_F(PopTest, ShownAgainWhileClosingStaysShown) {
    int outRuns = 0;
    UIPopAnimate& pop = ManualDialog([](UIPopAnimate& p) { p.UseWindowSettings(); });
    pop.PopStart();
    Run(0.5f);
    pop.PopEnd([&] { ++outRuns; });
    Run(0.25f);
    pop.PopStart();
    // The interrupted pop-out had 0.25 s left, so 1.5 s is ample for a leftover tween to hide the
    // dialog or call back.
    Run(1.5f);
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    ExpectNear(panel->localScale(), Vec3::One(), kPopTol);
    EXPECT_EQ(outRuns, 0) << "the interrupted pop-out does not finish";
}

TEST_F(PopTest, PopEndCancelsThePendingAutomaticPopOut) {
    int outRuns = 0;
    UIPopAnimate& pop = ManualDialog([](UIPopAnimate& p) {
        p.isAutoEndAnimate = true;
        p.isFadeOutDisable = true;
    });
    pop.PopStart();
    // The pop-in ended at 0.5 s and the automatic pop-out is due at 1.0 s, so PopEnd arrives while
    // that timer is waiting.
    Run(0.6f); // the automatic pop-out is pending
    pop.PopEnd([&] { ++outRuns; });
    Run(0.55f);
    EXPECT_EQ(outRuns, 1);
    // Switched on again so that a second pop-out would be visible as a hidden dialog or as another
    // callback.
    dialog->SetActive(true);
    Run(1.0f);
    EXPECT_EQ(outRuns, 1) << "no second, automatic pop-out";
    EXPECT_TRUE(dialog->activeSelf());
}

TEST_F(PopTest, ReusedMoveDialogDoesNotDrift) {
    UIPopAnimate& pop = ManualDialog([](UIPopAnimate& p) {
        p.animatePopIn = ANIMATE_STATE::MOVE_UP;
        p.animatePopOut = ANIMATE_STATE::MOVE_UP;
        p.UseWindowSettings();
    });
    // If a pop-in took the place where the last pop-out ended as its resting place, the panel
    // would be 576 higher after each round.
    for (int round = 0; round < 3; ++round) {
        dialog->SetActive(true);
        pop.PopStart();
        Run(0.5f);
        ExpectNear(panel->localPosition(), {40, 100, 0}, kPopTol);
        pop.PopEnd();
        Run(0.5f);
    }
    // Placed somewhere else by its screen between two shows: it rests there.
    panel->SetLocalPosition({40, 300, 0});
    dialog->SetActive(true);
    pop.PopStart();
    ExpectNear(panel->localPosition(), {40, 300 - 576, 0}, kPopTol);
    Run(0.5f);
    ExpectNear(panel->localPosition(), {40, 300, 0}, kPopTol);
    // Interrupted half way in, then closed: it leaves from its resting place.
    pop.PopEnd();
    Run(0.5f);
    pop.PopStart();
    // Stops the pop-in at 0.2 s, with the panel below its resting place. The pop-out must still
    // end at 300 + 576 = 876, measured from the resting place and not from where the panel was
    // caught.
    Run(0.2f);
    pop.PopEnd();
    Run(0.5f);
    ExpectNear(panel->localPosition(), {40, 300 + 576, 0}, kPopTol);
}

TEST_F(PopTest, BackdropFadeInterruptedStillAimsForItsOwnAlpha) {
    UIPopAnimate& pop = ManualDialog();
    pop.PopStart();
    Run(0.2f);
    ASSERT_LT(backdrop->alpha(), 0.6f);
    // The backdrop is only partly faded in at this point. Taking its current alpha as the new
    // target would leave it below 0.6 for good.
    pop.PopStart();
    Run(0.5f);
    EXPECT_FLOAT_EQ(backdrop->alpha(), 0.6f);
}

TEST_F(PopTest, NoContentStillTakesItsTime) {
    int ins = 0;
    dialog = engine::ui::CreateUiNode(*world, "Bare", canvas);
    auto& pop = UIPopAnimate::AddToWindow(*dialog, [](UIPopAnimate& p) { p.isAutoStartAnimate = false; });
    pop.PopStart([&] { ++ins; });
    // The checks at 0.45 s and 0.55 s enclose the usual 0.5 s, so the callback keeps its timing
    // with neither a panel nor a backdrop to animate.
    Run(0.45f);
    EXPECT_EQ(ins, 0);
    Run(0.1f);
    EXPECT_EQ(ins, 1);
}

TEST_F(PopTest, WindowSettingsKeepTheWindow) {
    dialog = engine::ui::CreateUiNode(*world, "UISetting", canvas);
    id = dialog->id();
    auto& pop = UIPopAnimate::AddToWindow(*dialog);
    EXPECT_FALSE(pop.isAutoEndAnimate);
    EXPECT_TRUE(pop.isFadeOutDisable);
    EXPECT_FALSE(pop.isFadeOutDestroy);
    EXPECT_TRUE(pop.isAutoStartAnimate) << "only the closing settings change";
    EXPECT_EQ(Alpha(), 0.0f) << "popped in on creation with the settings already in place";
    // With auto end on, the pop-out would start at 1.0 s, so 3 s show that the window stays open.
    Run(3.0f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "does not close by itself";
    pop.PopEnd();
    Run(1.0f);
    EXPECT_TRUE(Alive());
    EXPECT_FALSE(dialog->activeSelf());
}

TEST_F(PopTest, CopiesStartWithoutPlayState) {
    int runs = 0;
    UIPopAnimate& pop = ManualDialog([](UIPopAnimate& p) { p.UseWindowSettings(); });
    pop.PopStart([&] { ++runs; });
    // The copy is taken while the original is popping in, so a playing state or a callback carried
    // over would show.
    Node* copy = engine::Prefabs::Instantiate(*dialog, canvas);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<UIPopAnimate>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->IsPlaying());
    EXPECT_TRUE(pop.IsPlaying()) << "the original keeps its pop";
    EXPECT_EQ(copied->content, copy->Find("content")->id()) << "references point into the copy";
    copied->PopStart();
    Run(0.55f);
    EXPECT_EQ(runs, 1) << "only the original's callback";
}

} // namespace
