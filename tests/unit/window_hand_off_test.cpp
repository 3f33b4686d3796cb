#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "sandbox/window/hand_off_queue.h"
#include "sandbox/window/render_requests.h"

namespace {

using namespace std::chrono_literals;
using sandbox::app::HandOffQueue;
using sandbox::app::RenderRequests;

// Runs render-thread turns until the asker has its answer, as the window's loop would.
void Frames(RenderRequests& requests, const std::atomic<bool>& answered) {
    while (!answered.load()) {
        requests.TakeAsked();
        requests.RunTaken();
        std::this_thread::sleep_for(1ms);
    }
}

TEST(WindowRenderRequests, TheAskerWaitsUntilTheRenderThreadRanItsTask) {
    RenderRequests requests;
    std::vector<int> seen;  // written by the render thread, read by the asker once Run returns
    std::atomic<bool> answered{false};
    bool ran = false;
    std::thread asker([&] {
        ran = requests.Run([&] { seen.push_back(7); });
        answered.store(true);
    });
    Frames(requests, answered);
    asker.join();
    EXPECT_TRUE(ran);
    EXPECT_EQ(seen, std::vector<int>{7});
}

// Until the asker's task is in the queue; no clock decides it.
void UntilAsked(RenderRequests& requests) {
    while (requests.Asked() == 0) {
        std::this_thread::yield();
    }
}

TEST(WindowRenderRequests, ATaskAskedDuringAFrameWaitsForTheNextFrame) {
    RenderRequests requests;
    std::atomic<int> frame{0};
    int ranInFrame = -1;
    requests.TakeAsked();  // a frame begins before the task is asked for
    std::thread asker([&] { requests.Run([&] { ranInFrame = frame.load(); }); });
    UntilAsked(requests);
    requests.RunTaken();  // that frame ends: the task was not taken
    frame.store(1);
    requests.TakeAsked();
    requests.RunTaken();
    requests.Close();  // lets the asker go even if no frame ran its task
    asker.join();
    EXPECT_EQ(ranInFrame, 1);
}

TEST(WindowRenderRequests, CloseReleasesAWaitingAskerAndRefusesLaterOnes) {
    RenderRequests requests;
    bool ran = true;
    bool taskRan = false;
    std::thread asker([&] { ran = requests.Run([&] { taskRan = true; }); });
    UntilAsked(requests);
    requests.TakeAsked();  // taken, but the window stops before running it
    requests.Close();
    asker.join();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(taskRan);
    EXPECT_FALSE(requests.Run([&] { taskRan = true; }));
    requests.RunTaken();
    EXPECT_FALSE(taskRan);
}

// A task that throws counts as done: its asker is answered by the frame that ran it, not only let go
// when the window closes.
TEST(WindowRenderRequests, ATaskThatThrowsStillCountsAsDone) {
    RenderRequests requests;
    bool ran = false;
    std::thread asker([&] { ran = requests.Run([] { throw std::runtime_error("broken"); }); });
    UntilAsked(requests);
    requests.TakeAsked();
    requests.RunTaken();
    requests.Close();  // an asker the frame did not answer would come back false
    asker.join();
    EXPECT_TRUE(ran);
}

TEST(WindowHandOffQueue, ItemsComeOutInOrderAndAnEmptyQueueWaitsOnlyUntilTheDeadline) {
    HandOffQueue<int> queue;
    EXPECT_TRUE(queue.Push(1));
    EXPECT_TRUE(queue.Push(2));
    const auto soon = HandOffQueue<int>::Clock::now() + 10ms;
    EXPECT_EQ(queue.PopUntil(soon), 1);
    EXPECT_EQ(queue.PopUntil(soon), 2);
    EXPECT_EQ(queue.PopUntil(HandOffQueue<int>::Clock::now() + 10ms), std::nullopt);
}

TEST(WindowHandOffQueue, AnItemPushedFromAnotherThreadWakesTheWaiter) {
    HandOffQueue<std::vector<int>> queue;
    std::thread pusher([&] {
        std::this_thread::sleep_for(10ms);
        queue.Push({4, 5});
    });
    const auto item = queue.PopUntil(HandOffQueue<int>::Clock::now() + 10s);
    pusher.join();
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(*item, (std::vector<int>{4, 5}));
}

TEST(WindowHandOffQueue, CloseWakesTheWaiterDropsWhatIsLeftAndRefusesMore) {
    HandOffQueue<int> queue;
    std::thread closer([&] {
        std::this_thread::sleep_for(10ms);
        queue.Close();
    });
    const auto asked = HandOffQueue<int>::Clock::now();
    EXPECT_EQ(queue.PopUntil(asked + 60s), std::nullopt);
    EXPECT_LT(HandOffQueue<int>::Clock::now() - asked, 30s) << "woken by Close, not by the deadline";
    closer.join();

    HandOffQueue<int> left;
    left.Push(3);
    left.Close();
    EXPECT_TRUE(left.Closed());
    EXPECT_EQ(left.PopUntil(HandOffQueue<int>::Clock::now()), std::nullopt);
    EXPECT_FALSE(left.Push(4));
}

}  // namespace
