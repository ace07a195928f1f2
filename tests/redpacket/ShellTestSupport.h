/*
 * Gives red-packet tests a process they control completely: a scripted bridge in place of the
 * native SDK, an event record, and a world that moves only when stepped. The fixture installs the
 * bridge and the event observer before it starts the service, so the service's first calls are
 * already captured. A test then makes a shell, changes the bridge's fields or raises a reward,
 * steps frames, and reads back bridge calls, events and screen requests. Process-wide state is
 * reset on both sides of each test, because the bridge, the observer and the service all outlive a
 * single object.
 */
#pragma once
// The overseas shell against the real service (OverSeaRPManager) over a scripted bridge: every query
// answers from fields of FakeBridge and every operation is recorded; notifications are delivered by
// calling the SDK's slots on the main thread, as the main-thread queue would. The world runs fixed
// 1/60 s frames.
#include "engine/core/ProcessState.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "foundation/events/GlobalEvent.h"
#include "game/App.h"
#include "game/GameEvents.h"
#include "redpacket/NativeAdDialogs.h"
#include "redpacket/OSGameManager.h"
#include "redpacket/RecordingRedPacketScreens.h"
#include "sdk/korvane/KorvaneBridge.h"
#include "sdk/korvane/KorvaneSdk.h"
#include "sdk/korvane/MainThreadQueue.h"
#include "sdk/oversea/BaseOverSeaRPManager.h"
#include "sdk/oversea/OverSeaRPManager.h"
#include "sdk/oversea/OverSeaSDKManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace shelltest {

// Fields are read at the moment of each call, so a test can change an answer between two frames.
// Besides the operations, only two queries leave a record, getMoneyUnit and isAdReady; the others
// answer silently.
class FakeBridge : public Korvane::KorvaneBridge {
public:
    bool ibu = true;
    std::string language = "in_id";
    std::string unitText = "Rp";
    std::string rateText = "100";
    std::string smallLogo;
    std::string maxReward = "15";
    bool sdkInitialized = true;
    bool adReady = true;
    bool offerWall = true;
    // One list for all calls, so the order between different operations can be checked as well. A
    // test that compares the whole list clears it first, since starting the service may already
    // have added entries.
    std::vector<std::string> calls;

    // Compares the whole entry, argument included: "showNative:200" is counted only under that
    // full text, not under "showNative".
    size_t Count(const std::string& call) const {
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    }
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            // rfind with position 0 is a prefix test. The prefix is 7 characters long, so
            // "report:abc" comes out as "abc".
            if (c.rfind("report:", 0) == 0)
                out.push_back(c.substr(7));
        }
        return out;
    }

    void init() override { calls.push_back("init"); }
    bool isIBU() override { return ibu; }
    std::string getLanguage() override { return language; }
    std::string getMoneyUnit() override {
        calls.push_back("getMoneyUnit");
        return unitText;
    }
    std::string getRate() override { return rateText; }
    std::string getSmallLogoPath() override { return smallLogo; }
    std::string getMaxReward() override { return maxReward; }
    void callUpdateBalance() override { calls.push_back("callUpdateBalance"); }
    void playRewardedVideo(bool needCoin) override {
        calls.push_back(std::string("playRewardedVideo:") + (needCoin ? "true" : "false"));
    }
    void stopPlayAd() override { calls.push_back("stopPlayAd"); }
    // The flag is dropped, so a test can tell that an interstitial was requested but not with
    // which value.
    void showInterAd(bool) override { calls.push_back("showInterAd"); }
    void showNative(int size) override { calls.push_back("showNative:" + std::to_string(size)); }
    void destroyNative() override { calls.push_back("destroyNative"); }
    void destroyBanner() override { calls.push_back("destroyBanner"); }
    void report(const std::string& key) override { calls.push_back("report:" + key); }
    bool isSdkInitialized() override { return sdkInitialized; }
    bool isAdReady(int type) override {
        calls.push_back("isAdReady:" + std::to_string(type));
        return adReady;
    }
    bool isShowOfferWall() override { return offerWall; }
};

inline void ResetProcess() {
    engine::ProcessState::ResetAll();
}

class ShellFixture : public ::testing::Test {
protected:
    // The order matters: old state is cleared first, the raw bridge pointer is taken before
    // ownership moves away, and Init comes last so that it finds the fake bridge and its events
    // reach the observer.
    void SetUp() override {
        ResetProcess();
        auto b = std::make_unique<FakeBridge>();
        bridge = b.get();
        Korvane::KorvaneBridge::SetInstance(std::move(b));
        GameEvents::SetRaiseObserver([this](std::string_view name, const std::string& payload) {
            // Name and payload are joined with no separator: "A" with payload "1" is kept as "A1",
            // and EventCount has to be asked for exactly that.
            events.push_back(std::string(name) + (payload.empty() ? "" : payload));
        });
        world = std::make_unique<engine::World>();
        OverSeaSDK::OverSeaRPManager::I().Init();
    }
    // The world goes first, so components are torn down while the bridge and the other
    // process-wide objects still exist.
    void TearDown() override {
        world.reset();
        ResetProcess();
    }

    // A shell on a node of its own, with recording screens; `start` runs its first frame (Start).
    OSGameManager& MakeShell(bool start = true) {
        screens = std::make_shared<RecordingRedPacketScreens>();
        screensSeen = 0;
        engine::Node* node = world->CreateNode("OSGameManager");
        shellNode = node->id();
        auto& shell = node->AddComponent<OSGameManager>();
        // The screens must be set before the first step, because Start runs in that step and may
        // already ask for a screen.
        shell.SetScreens(screens);
        if (start)
            Step();
        return shell;
    }
    // Dereferences the current instance, so a shell has to have been made and still be alive.
    OSGameManager& Shell() { return *OSGameManager::I(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world->Step(1.0f / 60.0f);
    }
    // The added half rounds to the nearest frame: 1.5 s gives 90 frames, 0.99 s is 59.4 and gives
    // 59. Without it, a product just below a whole number would lose a frame.
    void RunSeconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
    // Raises the SDK's reward slot directly and synchronously; the leading flag is always false
    // here.
    static void Reward(const std::string& coin, const std::string& money, double revenue) {
        Korvane::KorvaneSdk::OnReward.Invoke(false, coin, money, revenue);
    }
    // The screen requests since the last call, as names.
    std::vector<std::string> TakeScreens() {
        // The log itself is never cut; screensSeen marks how far it has been read. With three
        // names and a mark of 1, the last two are returned and the mark becomes 3. MakeShell sets
        // the mark back to 0 because it brings a new, empty log, and it must have run before this
        // is called.
        auto names = screens->Log()->Names("screen");
        std::vector<std::string> fresh(names.begin() + static_cast<std::ptrdiff_t>(screensSeen), names.end());
        screensSeen = names.size();
        return fresh;
    }
    void ForgetScreens() { TakeScreens(); }
    size_t EventCount(const std::string& name) const {
        return static_cast<size_t>(std::count(events.begin(), events.end(), name));
    }

    FakeBridge* bridge = nullptr; // owned by the bridge slot
    std::unique_ptr<engine::World> world;
    std::shared_ptr<RecordingRedPacketScreens> screens;
    engine::NodeId shellNode;
    std::vector<std::string> events;
    size_t screensSeen = 0;
};

} // namespace shelltest
