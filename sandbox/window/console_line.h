#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sandbox/script/events.h"
#include "sandbox/game/host.h"

namespace sandbox::app {

// What a typed console line asks for: the events of one script line (none for a blank line), or the
// parser's message.
std::variant<std::vector<ScriptEvent>, std::string> ParseConsoleLine(std::string_view line);

// The host's console line: a text box taking script events and the last console lines above it.
// Render thread; Draw runs inside the host's GUI frame.
class WindowConsoleLine {
public:
    using Submit = std::function<void(std::vector<ScriptEvent>)>;
    static constexpr const char* kTitle = "Console";

    WindowConsoleLine(Host& host, Submit submit);

    void Toggle();
    bool IsOpen() const { return open_; }
    void Draw();

private:
    void Enter();

    Host& host_;
    Submit submit_;
    std::array<char, 512> typed_{};
    bool open_ = false;
    bool focus_ = false;
};

}  // namespace sandbox::app
