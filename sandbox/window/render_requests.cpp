/*
 * Lets one thread run tasks on another and wait for them. Run queues a request, TakeAsked moves it
 * to the render thread's own list, and RunTaken executes it and wakes the asker.
 */
#include "sandbox/window/render_requests.h"

#include <utility>

namespace sandbox::app {

bool RenderRequests::Run(std::function<void()> task) {
    auto request = std::make_shared<Request>();
    request->task = std::move(task);
    std::unique_lock lock(mutex_);
    // Tested before closed_, so tasks still run here after Close. The lock is released first, so
    // the task may call back into this object; its exceptions reach the caller.
    if (onCaller_) {
        const std::function<void()> drawFrame = drawFrame_;
        lock.unlock();
        if (drawFrame) {
            drawFrame();
        }
        request->task();
        return true;
    }
    if (closed_) {
        return false;
    }
    pending_.push_back(request);
    finished_.wait(lock, [&] { return request->done || closed_; });
    return request->done;
}

void RenderRequests::TakeAsked() {
    std::lock_guard lock(mutex_);
    taken_.insert(taken_.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

void RenderRequests::RunTaken() noexcept {
    std::vector<std::shared_ptr<Request>> taken;
    taken.swap(taken_);
    if (taken.empty()) {
        return;
    }
    for (const auto& request : taken) {
        try {
            request->task();
        } catch (...) {  // NOLINT(bugprone-empty-catch)
            // The asker learns nothing more than that its turn came; it must not wait forever.
        }
    }
    {
        // The flag is set under the lock the asker waits with, so the wake-up cannot be missed.
        std::lock_guard lock(mutex_);
        for (const auto& request : taken) {
            request->done = true;
        }
    }
    finished_.notify_all();
}

void RenderRequests::ServeOnCaller(std::function<void()> drawFrame) {
    std::lock_guard lock(mutex_);
    onCaller_ = true;
    drawFrame_ = std::move(drawFrame);
}

std::size_t RenderRequests::Asked() {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

void RenderRequests::Close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        // Dropped tasks must not run later: their askers return, and the stack data they use goes.
        pending_.clear();
        taken_.clear();
    }
    finished_.notify_all();
}

}  // namespace sandbox::app
