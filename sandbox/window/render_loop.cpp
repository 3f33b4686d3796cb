/*
 * Runs the window on the render thread: each pass handles events, draws one host GUI frame, serves
 * the game thread's requests and paces itself. Handle decides who gets an event: the loop for
 * quitting and the console, settings and rating keys, the command queue for game actions, the GUI
 * backends for what is left. Returning closes neither the requests nor the queue, so the caller
 * must close the requests before it joins the game thread.
 */
#include "sandbox/window/render_loop.h"

#include <chrono>
#include <optional>
#include <string>
#include <set>
#include <thread>
#include <vector>

#include <SDL.h>

#include "sandbox/window/keys.h"
#include "sandbox/frames/window_gl.h"
#include "sandbox/frames/window_gui_backends.h"
#include "sandbox/game/gui_context_scope.h"

namespace sandbox::app {

namespace {

constexpr auto kFramePeriod = std::chrono::microseconds(16667);

bool GuiTakesText(Host& host) {
    // ImGui::GetIO reads whichever context is current, so the host's must be current for the
    // query.
    GuiContextScope current(host.GuiContext());
    return ImGui::GetIO().WantTextInput;
}

constexpr const char* kClosed = "the window was closed";

// How the event ends the program, or nothing when it does not.
std::optional<std::string> Handle(RenderLoopParts& parts, const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        return kClosed;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
        return kClosed;
    }
    if (event.type == SDL_KEYDOWN) {
        const SDL_Keycode key = event.key.keysym.sym;
        const bool repeat = event.key.repeat != 0;
        if (key == SDLK_ESCAPE) {
            return "Escape";
        }
        const bool typing = parts.console.IsOpen() || GuiTakesText(parts.host);
        const auto noPlugin = NoPluginKeyLine(key);
        // While text is being typed, O is a letter and goes on to the GUI, but F2 types nothing
        // and still gets the note.
        if (noPlugin && !parts.plugin.IsLoaded() && !(typing && key != SDLK_F2)) {
            if (!repeat) {
                parts.host.Note(*noPlugin);
            }
            return std::nullopt;
        }
        if (key == SDLK_F6 || key == SDLK_F2) {
            if (!repeat && key == SDLK_F6) {
                parts.console.Toggle();
            }
            if (!repeat && key == SDLK_F2) {
                parts.host.SetSettingsOpen(!parts.host.IsSettingsOpen());
            }
            return std::nullopt;
        }
        // A function key types nothing, so the screenshot key works with the console line open too.
        if (key == SDLK_F12) {
            if (const auto action = KeyActionFor(key, repeat)) {
                parts.commands.Push(GameCommand{action, {}});
            }
            return std::nullopt;
        }
        if (!typing && key == SDLK_r) {
            if (!repeat) {
                parts.console.AskRating();
            }
            return std::nullopt;
        }
        // During text entry, letters and arrows skip the shortcuts and reach the GUI as input.
        // Otherwise a held W acts once; its repeats yield no action and go on to the backends.
        if (!typing) {
            if (const auto action = KeyActionFor(key, repeat)) {
                parts.commands.Push(GameCommand{action, {}});
                return std::nullopt;
            }
        }
    }
    parts.backends.ProcessEvent(event);
    return std::nullopt;
}

}  // namespace

// Polls no events and serves no requests, so queued tasks stay queued.
void DrawFrame(RenderLoopParts& parts) {
    ImDrawData* drawData = parts.host.RunGuiFrame();
    parts.backends.Draw(drawData);
    parts.window.Present();
}

std::string RunRenderLoop(RenderLoopParts parts) {
    auto nextFrame = std::chrono::steady_clock::now();
    // The GUI sees keys as held or not once a frame: a key let go in the frame it went down would
    // never be seen pressed, so its release waits for the next frame.
    std::vector<SDL_Event> released;
    for (;;) {
        std::vector<SDL_Event> waiting;
        waiting.swap(released);
        // Held-back releases come before new events, which keeps the order of input, and bypass
        // the check below, so they are not delayed again.
        for (const SDL_Event& late : waiting) {
            if (auto ended = Handle(parts, late)) {
                return *ended;
            }
        }
        std::set<SDL_Scancode> pressed;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_KEYDOWN) {
                pressed.insert(event.key.keysym.scancode);
            }
            if (event.type == SDL_KEYUP && pressed.contains(event.key.keysym.scancode)) {
                released.push_back(event);
                continue;
            }
            if (auto ended = Handle(parts, event)) {
                return *ended;
            }
        }
        // Checked after the events, so an Escape in the same pass decides the result.
        if (parts.gameFinished()) {
            return {};
        }
        // Must precede RunGuiFrame: a request arriving while the frame is being built waits for
        // the next pass.
        parts.requests.TakeAsked();
        ImDrawData* drawData = parts.host.RunGuiFrame();
        parts.backends.Draw(drawData);
        parts.requests.RunTaken();
        parts.window.Present();
        // Adding to the deadline keeps small sleep overruns from piling up. After a 40 ms frame
        // the deadline, 16.667 ms, has passed; moving it to now drops the backlog instead of
        // rushing frames to catch up.
        nextFrame += kFramePeriod;
        const auto now = std::chrono::steady_clock::now();
        if (nextFrame < now) {
            nextFrame = now;
        }
        std::this_thread::sleep_until(nextFrame);
    }
}

}  // namespace sandbox::app
