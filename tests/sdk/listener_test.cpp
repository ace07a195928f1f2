/*
 * Checks the way from a Java-style notification to the game's callback slots. A notification is
 * handled on the SDK thread, which posts a step to the main thread's queue; the slot's handler
 * runs when that queue is drained, once per frame. The first tests follow this path for the
 * listener's methods, with lost, ignored and ownerless cases, and then under load. The last group
 * tests the queue alone: order, failing steps, the hook before a drain and its place in the
 * world's frame.
 */
#include "SdkTestSupport.h"

#include "engine/scene/World.h"
#include "platform/sdk/JavaInterop.h"

#include <atomic>
#include <thread>

using engine::java::JavaArgs;
using Korvane::KorvaneSdk;
using Korvane::MainThreadQueue;

namespace {

// Every slot writes what it got into one log, and checks it runs on the main thread.
class ListenerTest : public sdktest::StandInFixture {
protected:
    // The login and balance steps have to be drained before a test sets its slots, otherwise they
    // would appear in `log` or in the step counts. The thread that runs SetUp also runs the test,
    // so its id stands for the main thread.
    void SetUp() override {
        StartSdk();
        KorvaneSdk::Init();
        Step(1000); // login and the first balance go by before the slots are watched
        mainThread = std::this_thread::get_id();
    }
    // A call on the wrong thread is reported but still logged, so a failure shows both the thread
    // and the order. `log` has no lock, which holds as long as handlers run inside a drain on the
    // main thread.
    void Note(std::string line) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread) << line;
        log.push_back(std::move(line));
    }
    void WatchAllSlots() {
        KorvaneSdk::LoginCallback.Set([this](const std::string& u) { Note("Login:" + u); });
        KorvaneSdk::IbuChangeCallback.Set([this](const std::string& t) { Note("IbuChange:" + t); });
        // std::to_string prints a double with six decimals, so 0.9 is expected as "0.900000" in
        // the tests below.
        KorvaneSdk::UpdateBalance.Set([this](const std::string& d, const std::string& a, double p) {
            Note("UpdateBalance:" + d + "|" + a + "|" + std::to_string(p));
        });
        KorvaneSdk::HideProgress.Set([this] { Note("HideProgress"); });
        KorvaneSdk::OnReward.Set([this](bool ir, const std::string& a, const std::string& m, double r) {
            Note("OnReward:" + std::string(ir ? "T" : "F") + "|" + a + "|" + m + "|" + std::to_string(r));
        });
        KorvaneSdk::ShowTXTip.Set([this](const std::string& a) { Note("ShowTXTip:" + a); });
        KorvaneSdk::HaveCompletedTX.Set([this](const std::string& f) { Note("HaveCompletedTX:" + f); });
        KorvaneSdk::NotifyInform.Set([this](const std::string& m) { Note("NotifyInform:" + m); });
        KorvaneSdk::OnOwsCallback.Set([this](bool s) { Note(std::string("Ows:") + (s ? "T" : "F")); });
        // This slot takes handlers with Add and runs both in the order they were added, which is
        // why two numbered lines are expected for one notification.
        KorvaneSdk::ChangeLogo.Add([this] { Note("ChangeLogo#1"); });
        KorvaneSdk::ChangeLogo.Add([this] { Note("ChangeLogo#2"); });
        // The bool goes through std::to_string as an integer, so true is logged as "1", not as "T"
        // as in the reward line.
        KorvaneSdk::BankDataChange.Set(
            [this](bool a, int b) { Note("BankData:" + std::to_string(a) + "|" + std::to_string(b)); });
        KorvaneSdk::BankWithdrawals.Set(
            [this](int a, int b) { Note("BankWithdrawals:" + std::to_string(a) + "|" + std::to_string(b)); });
    }
    std::thread::id mainThread;
    std::vector<std::string> log;
};

using S = std::string;

TEST_F(ListenerTest, EachNotificationReachesItsSlotOnTheMainThreadAtTheNextFrame) {
    WatchAllSlots();
    struct Case {
        const char* method;
        JavaArgs args;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"loginCallback", {S("Rp")}, {"Login:Rp"}},
        {"changeIbuCallback", {S("1")}, {"IbuChange:1"}},
        {"updateBalance", {S("5.00"), S("Rp45.00"), 0.9}, {"UpdateBalance:5.00|Rp45.00|0.900000"}},
        {"onReward", {true, S("1500"), S("0.15"), 0.012}, {"OnReward:T|1500|0.15|0.012000"}},
        {"hideProgress", {}, {"HideProgress"}},
        {"showTXTip", {S("50.00")}, {"ShowTXTip:50.00"}},
        {"haveCompletedTX", {S("1")}, {"HaveCompletedTX:1"}},
        {"notifyInform", {S("hello")}, {"NotifyInform:hello"}},
        {"oWS", {false}, {"Ows:F"}},
        {"changeLogo", {S("a"), S("b"), S("c")}, {"ChangeLogo#1", "ChangeLogo#2"}},
        {"coinBankData", {true, int32_t{3}}, {"BankData:1|3"}},
        {"extractCoinBank", {int32_t{4}, int32_t{5}}, {"BankWithdrawals:4|5"}},
    };
    for (const auto& c : cases) {
        // Each case starts with an empty log, so its expected lines stand alone.
        log.clear();
        sdk->Notify(c.method, c.args);
        // Waiting for idle ends the SDK thread's part. The log has to be empty at this point while
        // one step is pending, which separates "posted" from "already run on the wrong thread".
        ASSERT_TRUE(sdk->WaitIdle());
        EXPECT_TRUE(log.empty()) << c.method << ": nothing runs on the SDK thread";
        EXPECT_EQ(MainThreadQueue::Instance().Pending(), 1u) << c.method;
        // One notification is one step, even for changeLogo, whose step runs two handlers. Its
        // three arguments don't reach them.
        EXPECT_EQ(MainThreadQueue::Instance().Drain(), 1u);
        EXPECT_EQ(log, c.expected) << c.method;
    }
}

TEST_F(ListenerTest, IgnoredMethodsPostNothingAndDialogNoticePostsAnEmptyStep) {
    WatchAllSlots();
    // onReward appears here with three strings. The variant that reaches the slot takes a bool,
    // two strings and a double, so the argument types decide which method is meant.
    const std::vector<std::pair<const char*, JavaArgs>> ignored = {
        {"onReward", {S("1"), S("2"), S("3")}},
        {"freshMoneyTxt", {}},
        {"showProgress", {}},
        {"checkNewUserTask", {S("x")}},
        {"fakeGetReward", {S("x")}},
        {"AdsInform", {S("a"), S("b"), S("c"), S("d")}},
    };
    // Read before the calls and compared afterwards, because the counter belongs to the
    // process-wide VM. An unchanged value shows that the methods were found and did nothing, not
    // that the calls failed.
    int64_t failures = engine::java::JavaVm::Get().FailedCalls();
    for (const auto& [method, args] : ignored)
        sdk->Notify(method, args);
    EXPECT_EQ(Step(), 0u);
    EXPECT_EQ(engine::java::JavaVm::Get().FailedCalls(), failures); // all are methods of the listener
    // This one does post a step, so the frame counts 1, but no slot hears of it.
    sdk->Notify("notifyShowDialog", {int32_t{1}});
    EXPECT_EQ(Step(), 1u);
    EXPECT_TRUE(log.empty());
}

// The step runs while the slot is empty and is then gone. Setting the slot later replays nothing,
// even after ten more seconds, so slots have to be set before the notifications they need.
TEST_F(ListenerTest, ANotificationBeforeItsSlotIsSetIsLost) {
    sdk->Notify("notifyInform", {S("early")});
    Step();
    KorvaneSdk::NotifyInform.Set([this](const std::string& m) { Note(m); });
    Step(10000);
    EXPECT_TRUE(log.empty());
    sdk->Notify("notifyInform", {S("late")});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

// Balance updates are not merged: a frame runs both, oldest first, and the handler sees the
// outdated one before the current one.
TEST_F(ListenerTest, TwoBalanceNotificationsInOneFrameArriveInOrder) {
    WatchAllSlots();
    sdk->Notify("updateBalance", {S("2"), S("a"), 0.1});
    sdk->Notify("updateBalance", {S("1"), S("b"), 0.2});
    EXPECT_EQ(Step(), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"UpdateBalance:2|a|0.100000", "UpdateBalance:1|b|0.200000"}));
}

TEST_F(ListenerTest, ADestroyedOwnersHandlerIsNotCalled) {
    auto owner = std::make_shared<int>(0);
    int calls = 0;
    // The slot doesn't keep the owner alive. Resetting the only shared_ptr below therefore ends
    // the registration, and the slot then counts as unset.
    KorvaneSdk::ChangeLogo.Add([&] { ++calls; }, owner);
    sdk->Notify("changeLogo", {S(""), S(""), S("")});
    Step();
    owner.reset();
    sdk->Notify("changeLogo", {S(""), S(""), S("")});
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(KorvaneSdk::ChangeLogo.IsSet());
}

// Many notifications from the SDK thread while the main thread runs frames: each arrives once, in
// order, none lost.
TEST_F(ListenerTest, ManyNotificationsFromTheSdkThreadWhileFramesRun) {
    constexpr int kCount = 5000;
    std::vector<int> seen;
    KorvaneSdk::NotifyInform.Set([&](const std::string& m) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        seen.push_back(std::stoi(m));
    });
    // All are sent without waiting, so the SDK thread is still posting while the loop below
    // drains.
    for (int i = 0; i < kCount; ++i)
        sdk->Notify("notifyInform", {std::to_string(i)});
    int frames = 0;
    // The time limit turns a lost notification into a failed size check instead of a test that
    // hangs.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (static_cast<int>(seen.size()) < kCount && std::chrono::steady_clock::now() < deadline) {
        MainThreadQueue::Instance().Drain();
        ++frames;
        std::this_thread::yield();
    }
    // The loop may have stopped at the deadline, so what is still under way is collected before
    // counting. The size is asserted before the indexing below.
    ASSERT_TRUE(sdk->WaitIdle());
    MainThreadQueue::Instance().Drain();
    ASSERT_EQ(seen.size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(seen[i], i);
    EXPECT_GT(frames, 0);
}

// The order is promised per posting thread, not between threads, so each thread's numbers go into
// a list of their own. The lists need no lock because the steps that fill them run in Drain on
// this thread.
TEST(MainThreadQueueTest, PostsFromManyThreadsKeepEachThreadsOrder) {
    MainThreadQueue queue;
    constexpr int kThreads = 4;
    constexpr int kEach = 2000;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> done{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                queue.Post([&seen, t, i] { seen[t].push_back(i); });
            // Raised after the thread's last post. The loop below reads this counter before
            // Pending, so once it sees all four threads done, the pending count covers everything
            // they posted.
            done.fetch_add(1);
        });
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((done.load() < kThreads || queue.Pending() > 0) && std::chrono::steady_clock::now() < deadline) {
        queue.Drain();
        std::this_thread::yield();
    }
    // The threads use `queue`, `seen` and `done` by reference, so they must end before these
    // locals do. The drain after the join takes what was left if the deadline ended the loop.
    for (auto& p : producers)
        p.join();
    queue.Drain();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ(seen[t][i], i);
    }
}

// A drain runs the steps that were waiting when it began. Three are: "a", the throwing one and
// "c"; the failing step is counted and doesn't stop "c". What "a" posts waits for the second
// drain, so a step that posts itself again can't hold up a frame forever.
TEST(MainThreadQueueTest, AStepPostedDuringADrainWaitsForTheNextFrameAndAFailingStepIsIsolated) {
    MainThreadQueue queue;
    std::vector<std::string> order;
    queue.Post([&] {
        order.push_back("a");
        queue.Post([&] { order.push_back("posted by a"); });
    });
    queue.Post([] { throw std::runtime_error("step failure"); });
    queue.Post([&] { order.push_back("c"); });
    EXPECT_EQ(queue.Drain(), 3u);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(order.back(), "posted by a");
}

// Work done by the hook before a drain belongs to that drain, unlike posts made by a step. "new"
// queues up behind "old", and the count of 2 leaves out the hook itself.
TEST(MainThreadQueueTest, BeforeDrainWorkRunsFirstAndItsPostsRunInTheSameFrame) {
    MainThreadQueue queue;
    std::vector<std::string> order;
    queue.Post([&] { order.push_back("old"); });
    queue.SetBeforeDrain([&] {
        order.push_back("before");
        queue.Post([&] { order.push_back("new"); });
    });
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(order, (std::vector<std::string>{"before", "old", "new"}));
    // The hook captures locals by reference, so it is taken off before they go out of scope.
    queue.SetBeforeDrain(nullptr);
    queue.Clear();
}

TEST(MainThreadQueueTest, StartPlugsTheQueueIntoTheWorldsFrame) {
    engine::World world;
    MainThreadQueue queue;
    queue.AttachTo(world);
    int ran = 0;
    queue.Post([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    // The frame drains the attached queue. The second Step shows that a step is removed once it
    // has run.
    world.Step(1.0f / 60);
    EXPECT_EQ(ran, 1);
    world.Step(1.0f / 60);
    EXPECT_EQ(ran, 1);

    // The shared queue may hold steps from other tests, and the frame below would run them too.
    MainThreadQueue::Instance().Clear();
    MainThreadQueue::Instance().Start(); // the current world is `world`
    MainThreadQueue::Instance().Post([&] { ++ran; });
    world.Step(1.0f / 60);
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(MainThreadQueue::Instance().Started());
    // Detaches the world from the queue before the test's locals are destroyed.
    world.SetMainThreadActions(nullptr);
}

} // namespace
