// The domestic rewards made visible, headless: coins flying from the controller's pool into the balance
// panel (each landing raising its refresh), the balance rising as they land, the close button shown
// late and faded in, and the service's Base64 app icons on the dialogs.
#include <gtest/gtest.h>

#include "engine/core/Base64.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/events/GlobalEvent.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdk/StandInIcon.h"
#include "platform/sdlcommon/ImageCodec.h"
#include "redpacket/UIRBFlyItem.h"
#include "redpacket/domestic/RBCtrl.h"
#include "redpacket/domestic/RBEventManager.h"
#include "redpacket/domestic/RBEvents.h"
#include "redpacket/domestic/RBManager.h"
#include "sdk/domestic/BaseRPAdManager.h"
#include "support/LogCapture.h"
#include "ui/RewardEffects.h"
#include "ui/ScreensTestWorld.h"
#include "ui/domestic/DomesticDialogs.h"
#include "ui/domestic/DomesticPanel.h"

using namespace uitest;
using namespace QevNative::Ads;
using engine::Node;

namespace {

// Runs the red-packet controller, its manager and the dialogs in a headless world and checks what
// reaches the screen. The fixture installs an ad service whose app list a test can fill, builds
// the effect layer and the balance parts, then starts the manager and steps the world. Payments
// enter through RBManager or a direct FlyItem call, RunSeconds moves time on, and results come
// back through event counters, label texts, node states and sprites. Tests that use the controller
// or the dialogs must call Build first, because it sets the pointers they read.
class AppsService : public BaseRPAdManager {
public:
    std::vector<ApkInfoData> apps;
    // Handed out by value, so a test fills `apps` before the dialog that reads it opens; later
    // changes do not reach a list already taken.
    std::vector<ApkInfoData> GetDLApkInfo() override { return apps; }
};

class DomesticRewards : public ScreensTestWorld {
protected:
    // `withFlyTemplate` false: the scene has no flying-reward template.
    void Build(bool withFlyTemplate = true) {
        // The service is in place before RBManager::Init and its own Init run further down.
        RPAdManagerWrapper::Set(service);
        ui::RegisterDomesticTemplates(*manager);
        {
            // The build scope ends with this block, so the manager starts and the world steps only
            // after the nodes exist.
            engine::World::BuildScope scope(*world);
            if (withFlyTemplate)
                ui::RegisterFlyItemTemplate(*world);
            screen = engine::ui::CreateUiNode(*world, "Screen", canvasNode);
            screen->GetComponent<engine::ui::RectTransform>()->StretchToParent();
            // A layer of its own beside the screen: flights get this node's id as their parent,
            // and Flying() searches below it.
            effects = engine::ui::CreateUiNode(*world, "EffectRoot", canvasNode);
            effects->GetComponent<engine::ui::RectTransform>()->StretchToParent();
            ui::BuildDomesticParts(*world->CreateNode("GameParts"), screen, effects->id(), &platform.renderer());
        }
        RBManager::I().Init();
        service->Init(true);
        // The controller makes its coin pool when it starts, so the world has to step before a
        // test asks for the pool or for a flight.
        Step(2);
        ctrl = RBCtrl::I();
    }
    // Counts the raises of a red-packet event while the test runs.
    int* Count(std::string_view name) {
        // The count lives on the heap because the listener and the caller both keep its address.
        // Growing the vector moves the unique_ptrs, not the ints they own.
        counters.push_back(std::make_unique<int>(0));
        int* n = counters.back().get();
        RBEventManager::Addlistener(name, QevEvents::GlobalDelegate<>::Named(n, "count", [n] { ++*n; }));
        return n;
    }
    // Null means that no emitter is under the effect node, which the tests read as no flight going
    // on.
    UIRBFlyItem* Flying() const { return effects->GetComponentInChildren<UIRBFlyItem>(); }
    // Needs Build first, since ctrl is null until then.
    engine::Vec3 IconPosition() const { return world->Resolve(ctrl->trsRedBagRoot)->position(); }

    engine::headless::HeadlessPlatform platform{[] {
        engine::headless::HeadlessConfig c;
        c.surface = {108, 192};
        // The platform is here for its renderer, which Build passes to the balance parts; it is
        // told to leave the device alone.
        c.installDevice = false;
        return c;
    }()};
    // Kept by its own type as well as given to the wrapper, so that a test can still reach `apps`.
    std::shared_ptr<AppsService> service = std::make_shared<AppsService>();
    std::vector<std::unique_ptr<int>> counters;
    Node* screen = nullptr;
    Node* effects = nullptr;
    RBCtrl* ctrl = nullptr;
};

// Runs the same flight once for each tag and expects only that tag's event. The second round also
// shows that the emitter is used again: the pool goes from one parked back to none when the flight
// takes it.
TEST_F(DomesticRewards, AFlightTakesThePoolsEmitterAndEachLandingRaisesTheRefreshOfItsTag) {
    Build();
    struct Case {
        E_FlyItemTag tag;
        std::string_view raised, silent;
    } cases[] = {{E_FlyItemTag::RB, RBEvents::RB_Refresh, RBEvents::FRB_Refresh},
                 {E_FlyItemTag::FRB, RBEvents::FRB_Refresh, RBEvents::RB_Refresh}};
    auto* pool = ctrl->pools()->GetPool(RBCtrl::kFlyItemPool);
    ASSERT_NE(pool, nullptr) << "made when the controller starts";
    for (const Case& c : cases) {
        // Each round gets new counters, because the listeners of the first round stay registered.
        // The RB_Refresh raises of round one must not show in round two, where that event has to
        // stay at 0.
        int* raised = Count(c.raised);
        int* silent = Count(c.silent);
        ASSERT_TRUE(ctrl->FlyItem({540, 960, 0}, IconPosition(), effects->id(), nullptr,
                                  UIRBFlyItem::SpawnType::Explode, c.tag));
        UIRBFlyItem* fly = Flying();
        ASSERT_NE(fly, nullptr) << "the pool's emitter flies under the effect node";
        EXPECT_EQ(pool->ParkedCount(), 0u);
        EXPECT_FLOAT_EQ(fly->radiusMin, 50);
        EXPECT_FLOAT_EQ(fly->radiusMax, 200);
        EXPECT_EQ(*raised, 0) << "nothing has landed yet";
        // Three seconds cover the whole flight: a coin lands 1.9 s after it spawned, which leaves
        // 1.1 s for those that spawn later.
        RunSeconds(3.0f);
        // Checked as a range, because the test does not rely on an exact number of coins: 8 to 14
        // landings are accepted.
        EXPECT_GE(*raised, 8) << "one raise per landed coin";
        EXPECT_LE(*raised, 14);
        EXPECT_EQ(*silent, 0);
        EXPECT_EQ(Flying(), nullptr) << "the emitter is back in its pool";
        EXPECT_EQ(pool->ParkedCount(), 1u);
    }
}

// A flight that cannot be made is reported by FlyItem's result, and a payment must not depend on
// it: the coins are credited with or without the animation.
TEST_F(DomesticRewards, WithoutTheTemplateNothingFliesAndTheFactoryLogsOneLine) {
    Build(false);
    // Capturing starts after Build, so the one expected line has to come from the flight request
    // and not from setting up the scene.
    testsupport::LogCapture log;
    EXPECT_FALSE(ctrl->FlyItem({540, 960, 0}, {100, 100, 0}, effects->id(), nullptr,
                               UIRBFlyItem::SpawnType::Explode, E_FlyItemTag::RB));
    EXPECT_EQ(log.Size(), 1u);
    EXPECT_TRUE(log.Contains("PoolFactory: the pool uiRBFlyItem is not made"));
    EXPECT_EQ(Flying(), nullptr);
    // A paid video still reaches the balance, at once.
    RBManager::I().PlayCoinVideo(RBAdType::RedBag_Other, nullptr);
    // Read without a step in between: no coins are on their way, so the call itself must have
    // refreshed the text.
    EXPECT_EQ(TextOf("txtRedBag"), "500 coins ≈ ¥0.05");
}

// The cases depend on their order, since the second payment starts from the 500 coins the first
// one left. `before` holds the text each round must still show while its coins are in the air.
TEST_F(DomesticRewards, PaidCoinsFlyIntoTheBalanceWhichRisesAsTheyLand) {
    Build();
    struct Case {
        const char* what;
        std::function<void()> pay;
        const char* balance;
    } cases[] = {
        {"a coin video", [] { RBManager::I().PlayCoinVideo(RBAdType::RedBag_Other, nullptr); },
         "500 coins ≈ ¥0.05"},
        {"an install reward",
         [] {
             CoinsChangeData paid;
             // These are the totals after the payment, not the sum paid: going from 500 to 3500
             // gives the 3000 that the tip shows at the end. The amount 35 is displayed as ¥0.35,
             // so it counts hundredths.
             paid.totalNumber = 3500;
             paid.totalAmount = 35;
             RBManager::I().AppInstallRewardCallback(paid);
         },
         "3500 coins ≈ ¥0.35"},
    };
    const std::string before[] = {"0 coins ≈ ¥0.00", "500 coins ≈ ¥0.05"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        cases[i].pay();
        Step();
        ASSERT_NE(Flying(), nullptr) << "coins fly";
        // One frame and 1.5 s stay under the 1.9 s a coin needs to land. The 0.6 s further down
        // bring the total to about 2.1 s, just past the first landing.
        RunSeconds(1.5f);
        EXPECT_EQ(TextOf("txtRedBag"), before[i]) << "the balance waits for them";
        // In the second round this also checks that the gain effect of the first payment has gone
        // away again.
        EXPECT_FALSE(screen->FindRecursive("goFlyTipRoot")->activeSelf());
        // A coin lands when it has shrunk away at the icon, 1.9 s after it spawned.
        RunSeconds(0.6f);
        EXPECT_EQ(TextOf("txtRedBag"), cases[i].balance) << "the first coins have landed";
        EXPECT_TRUE(screen->FindRecursive("goFlyTipRoot")->activeSelf()) << "with the gain effect";
        // Lets the last coins land, so the emitter is gone before the next case pays.
        RunSeconds(1.0f);
        EXPECT_EQ(Flying(), nullptr);
    }
    EXPECT_EQ(TextOf("goFlyTipRoot"), "+3000");
}

// Walks through the timeline from Open: hidden until 1.0 s, fading until 1.5 s, then fully
// visible. The checks sit at 0.95 s, 1.25 s and 1.65 s, clear of the exact switching moments so
// that frame rounding does not matter.
TEST_F(DomesticRewards, TheCloseButtonShowsAfterASecondAndFadesInOverHalfASecond) {
    Build();
    auto* bag = manager->OpenWindow<UIRBPassLvRedBag>();
    bag->Open(UIRBPassLvRedBag::E_RBPopUpType::PassLv, true);
    // The pointer is used again after the window is reopened below, so the test relies on the
    // manager giving back the same window node.
    Node* close = world->Resolve(bag->goBtnClose);
    auto* group = close->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(close->activeSelf());
    RunSeconds(0.95f);
    EXPECT_FALSE(close->activeSelf()) << "hidden for a second";
    EXPECT_FLOAT_EQ(group->alpha, 0);
    RunSeconds(0.3f);
    EXPECT_TRUE(close->activeSelf());
    // At 1.25 s the fade is about halfway, so alpha should be near 0.5; the wide bounds leave room
    // for the shape of the curve.
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 0.8f) << "fading in";
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    ASSERT_TRUE(ClickButton("btnClose"));
    RunSeconds(1.0f);
    EXPECT_FALSE(manager->IsWindowOpen<UIRBPassLvRedBag>());

    // Closed before its second is up, the button stays hidden: its dialog waited for it.
    bag = manager->OpenWindow<UIRBPassLvRedBag>();
    bag->Open(UIRBPassLvRedBag::E_RBPopUpType::OpenRB, true);
    RunSeconds(0.3f);
    // Switched off at 0.3 s, well before the button is due. The 1.5 s that follow reach 1.8 s,
    // when an uninterrupted dialog would have finished the fade.
    bag->node()->SetActive(false);
    RunSeconds(1.5f);
    // Asks for the button's own flag: with the dialog switched off, activeInHierarchy would be
    // false even if the button had been turned on.
    EXPECT_FALSE(close->activeSelf());
    // Without the close button asked for, it never shows.
    bag = manager->OpenWindow<UIRBPassLvRedBag>();
    bag->Open(UIRBPassLvRedBag::E_RBPopUpType::OpenRB, false);
    // Two seconds go past the full 1.5 s of waiting and fading, so a button that was merely late
    // would be caught.
    RunSeconds(2.0f);
    EXPECT_FALSE(close->activeSelf());
}

// Needs no Build, because it only encodes, decodes and reads pixels. Size, clear corner and
// differing colours together rule out a blank or single-colour image.
TEST_F(DomesticRewards, TheStandInsIconsAreRealPicturesOfTheirOwnColours) {
    const std::string text = engine::standin::AppIconBase64("Sea Story", 160);
    const auto png = engine::Base64::Decode(text);
    ASSERT_TRUE(png.has_value());
    const engine::Image sea = engine::sdl::ImageCodec::Decode(*png);
    ASSERT_EQ(sea.width(), 160);
    ASSERT_EQ(sea.height(), 160);
    EXPECT_FLOAT_EQ(sea.GetPixel(0, 0).a, 0) << "the tile's rounded corner is clear";
    EXPECT_FLOAT_EQ(sea.GetPixel(80, 86).a, 1) << "the ball is opaque";
    EXPECT_FLOAT_EQ(sea.GetPixel(80, 10).a, 1) << "so is the tile";
    EXPECT_NE(sea.GetPixel(80, 86), sea.GetPixel(80, 10)) << "a ball of another colour on it";
    const auto otherPng = engine::Base64::Decode(engine::standin::AppIconBase64("Pearl Match", 160));
    const engine::Image pearl = engine::sdl::ImageCodec::Decode(*otherPng);
    ASSERT_FALSE(pearl.empty());
    // The same tile pixel is compared in both icons, so the difference has to come from the app's
    // name.
    EXPECT_NE(sea.GetPixel(80, 10), pearl.GetPixel(80, 10)) << "another app, another tile";
    // A size of 0 gives empty text, which LoadBase64Img turns down without logging, as the next
    // test shows.
    EXPECT_TRUE(engine::standin::AppIconBase64("Sea Story", 0).empty());
}

TEST_F(DomesticRewards, ABase64PictureReplacesTheImageAndAnythingElseLeavesIt) {
    Build();
    Node* n = engine::ui::CreateUiNode(*world, "img", canvasNode);
    auto& image = n->AddComponent<engine::ui::Image>();
    // A tint other than white, so that the check for white further down proves the loader resets
    // it.
    image.color = engine::Color{1, 0.8f, 0, 1};
    // These bytes encode to valid Base64, so the refusal has to come from the picture decoder and
    // not from the text decoder.
    const uint8_t notAPicture[] = {'h', 'e', 'l', 'l', 'o'};
    struct Case {
        const char* what;
        std::string text;
        int logged;
    } refused[] = {{"empty text", "", 0},
                   {"no Base64", "not base64!", 1},
                   {"bytes that are no picture", engine::Base64::Encode(notAPicture), 1}};
    for (const Case& c : refused) {
        // A new capture for each case, so that the count holds only the lines of that one call.
        // Empty text is an ordinary answer and logs nothing; broken data logs one line.
        testsupport::LogCapture log;
        EXPECT_FALSE(RBManager::I().LoadBase64Img(image, c.text, {160, 160})) << c.what;
        EXPECT_FALSE(image.sprite.valid()) << c.what;
        EXPECT_EQ(log.Size(), static_cast<size_t>(c.logged)) << c.what;
    }
    ASSERT_TRUE(RBManager::I().LoadBase64Img(image, engine::standin::AppIconBase64("Sea Story", 136), {136, 136}));
    ASSERT_TRUE(image.sprite.valid());
    EXPECT_EQ(image.sprite.textureSize.w, 136);
    EXPECT_EQ(image.sprite.textureSize.h, 136);
    EXPECT_EQ(image.sprite.pivot, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(image.color, engine::Color::White()) << "shown in its own colours";
    // A copy to compare with, taken while the picture is loaded, so the last check notices a
    // sprite that was cleared or replaced.
    const engine::Sprite shown = image.sprite;
    EXPECT_FALSE(RBManager::I().LoadBase64Img(image, "", {136, 136}));
    EXPECT_EQ(image.sprite, shown) << "empty text leaves the picture";
}

TEST_F(DomesticRewards, TheDialogsShowTheAppsIcons) {
    Build();
    // Set before the dialog opens, as Open is where the icon is expected to be filled in.
    RBManager::I().mApkInstallInfo = ApkInfoData{"Sea Story", engine::standin::AppIconBase64("Sea Story", 160), 0};
    auto* reward = manager->OpenWindow<UIRBDownloadReward>();
    reward->Open();
    auto* icon = world->Resolve(reward->imgIcon)->GetComponent<engine::ui::Image>();
    ASSERT_TRUE(icon->sprite.valid());
    EXPECT_EQ(icon->sprite.textureSize.w, 160);

    // The icon is 136 wide here and 160 above, so the sprite's width tells which text was decoded.
    // The second app sends no icon text at all.
    service->apps = {{"Sea Story", engine::standin::AppIconBase64("Sea Story", 136), 0},
                     {"Pearl Match", "", 1}};
    auto* rec = manager->OpenWindow<UIRBGameRecommended>();
    ASSERT_TRUE(rec->Open());
    // Slots follow the order of the service's list: slot 0 is Sea Story and slot 1 is Pearl Match.
    auto iconOf = [&](int slot) {
        return world->Resolve(rec->items[static_cast<size_t>(slot)])->Find("imgIcon")->GetComponent<engine::ui::Image>();
    };
    ASSERT_TRUE(iconOf(0)->sprite.valid());
    EXPECT_EQ(iconOf(0)->sprite.textureSize.w, 136);
    EXPECT_FALSE(iconOf(1)->sprite.valid()) << "no icon sent: the slot keeps its own picture";
}

} // namespace
