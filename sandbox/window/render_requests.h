#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace sandbox::app {

// Work another thread needs done on the render thread, between drawing a frame and showing it. The
// asking thread waits for its task, so the task may use what the asker holds on its stack.
class RenderRequests {
public:
    // Any thread but the render thread. True once the task ran; false when the render thread has
    // stopped taking work, before or while waiting (the task then never runs).
    bool Run(std::function<void()> task);
    // Render thread, before drawing a frame: takes the tasks asked for so far, so each sees a frame
    // drawn wholly after it was asked.
    void TakeAsked();
    // Render thread, after drawing: runs the tasks taken. A task that throws counts as done.
    void RunTaken() noexcept;
    // Render thread, when it stops drawing: wakes every asker and refuses new tasks.
    void Close();
    // Render thread, once it has stopped drawing and the game thread has been joined, so the run can end
    // with its tallies: from now on a task runs at once on the asking thread (the render thread itself),
    // after a frame drawn by drawFrame when one is given.
    void ServeOnCaller(std::function<void()> drawFrame);
    // Tasks asked for and not taken yet, so a test can tell an asker is waiting.
    std::size_t Asked();

private:
    struct Request {
        std::function<void()> task;
        bool done = false;
    };

    std::mutex mutex_;
    std::condition_variable finished_;
    std::vector<std::shared_ptr<Request>> pending_;
    std::vector<std::shared_ptr<Request>> taken_;  // render thread only
    bool closed_ = false;
    bool onCaller_ = false;
    std::function<void()> drawFrame_;
};

}  // namespace sandbox::app
