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

// What a typed console line asks for, as the host's console takes it (`console LINE` in a script), or
// the script event after the word `sandbox`; or the parser's message, with no line number.
std::variant<std::vector<ScriptEvent>, std::string> ParseConsoleLine(std::string_view line);

// The script lines a typed rating stands for: self's rating (in the current playlist unless the text
// adds `in PLAYLIST`), then a rating report, as the rating keys do.
std::vector<std::string> RatingEntryLines(std::string_view typed);

// The host's console line: a text box taking script events (or, asked by the rating key, a rating),
// with the last console lines above it, wrapped at the panel's edge. Render thread; Draw runs inside
// the host's GUI frame.
class WindowConsoleLine {
public:
    using Submit = std::function<void(std::vector<ScriptEvent>)>;
    static constexpr const char* kTitle = "Console";
    // The word before a script event on the console line.
    static constexpr std::string_view kEventWord = "sandbox";

    WindowConsoleLine(Host& host, Submit submit);

    void Toggle();
    // Opens the panel asking for self's rating.
    void AskRating();
    bool IsOpen() const { return open_; }
    void Draw();
    // What Enter does with the text typed: echoes it on the console ("> LINE"), then hands its events
    // on, or says why it cannot.
    void Take(std::string_view typed);

private:
    // Each line as the host's console takes it, or as a script event.
    void Run(const std::vector<std::string>& lines, bool scriptEvents);

    Host& host_;
    Submit submit_;
    std::array<char, 512> typed_{};
    bool open_ = false;
    bool focus_ = false;
    bool askingRating_ = false;
};

}  // namespace sandbox::app
