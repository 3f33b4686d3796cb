/*
 * Draws the console panel and turns text typed there into script events for the submit callback.
 * Draw passes an entered line to Take, which treats it as a rating or as an ordinary line; Run
 * then echoes and parses it and submits the resulting events as one batch. Toggle and AskRating
 * only set flags, which later calls of Draw and Take act on.
 */
#include "sandbox/window/console_line.h"

#include <algorithm>

#include <fmt/format.h>
#include <imgui.h>

#include "sandbox/console/cvar_value_text.h"

namespace sandbox::app {

namespace {

// Lines kept in the panel's scroll; the newest show, older ones are a scroll away.
constexpr std::size_t kKeptLines = 500;
constexpr std::size_t kShownLines = 10;
constexpr float kMargin = 12.0f;
constexpr const char* kRatingPrompt =
    "Self's rating (add \"in PLAYLIST\" for another playlist); Enter sets it and reports it:";

// Without a line break the search gives npos, and substr then keeps the whole text.
std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace

std::variant<std::vector<ScriptEvent>, std::string> ParseConsoleLine(std::string_view line) {
    const std::string_view typed = TrimBlanks(FirstLine(line));
    if (typed.empty() || typed.starts_with("#")) {
        return std::vector<ScriptEvent>{};
    }
    const std::string_view first = typed.substr(0, typed.find_first_of(" \t"));
    // As in the game, the line is the host's console; the sandbox's own events follow one word.
    std::string script = "console " + std::string(typed);
    // The whole first word must match: "sandbox report" is parsed as the event "report", while
    // "sandboxed report" goes to the console as "console sandboxed report".
    if (first == WindowConsoleLine::kEventWord) {
        script = std::string(TrimBlanks(typed.substr(first.size())));
        if (script.empty()) {
            return fmt::format("{}: expected an event after it ({})", WindowConsoleLine::kEventWord,
                               EventKeywords(ScriptClock::Real));
        }
    }
    ParsedScript parsed = ParseScript(script, {}, ScriptClock::Real);
    if (auto* error = std::get_if<ScriptError>(&parsed)) {
        return error->message;
    }
    auto events = std::get<std::vector<ScriptEvent>>(std::move(parsed));
    // The parser saw rewritten text, so the source is set back to the line as it was passed in.
    for (ScriptEvent& event : events) {
        event.source = std::string(typed);
    }
    return events;
}

// For "1200" this gives "rating self 1200" and then "report".
std::vector<std::string> RatingEntryLines(std::string_view typed) {
    return {"rating self " + std::string(TrimBlanks(FirstLine(typed))), "report"};
}

WindowConsoleLine::WindowConsoleLine(Host& host, Submit submit) : host_(host), submit_(std::move(submit)) {}

// Opening or closing the panel also drops a rating question still waiting for its answer.
void WindowConsoleLine::Toggle() {
    open_ = !open_;
    focus_ = open_;
    askingRating_ = false;
}

void WindowConsoleLine::AskRating() {
    open_ = true;
    focus_ = true;
    askingRating_ = true;
}

void WindowConsoleLine::Take(std::string_view typed) {
    if (askingRating_) {
        // Cleared before anything runs, so one Enter ends the question even when the rating is
        // refused; a blank entry just cancels it.
        askingRating_ = false;
        if (!TrimBlanks(FirstLine(typed)).empty()) {
            Run(RatingEntryLines(typed), true);
        }
        return;
    }
    if (TrimBlanks(FirstLine(typed)).empty()) {
        return;
    }
    Run({std::string(FirstLine(typed))}, false);
}

// Each line is echoed before it is parsed, so a parser's message follows the line it is about.
void WindowConsoleLine::Run(const std::vector<std::string>& lines, bool scriptEvents) {
    // Events are collected first and submitted only when every line has parsed. If the second line
    // fails, the first line's events are dropped too.
    std::vector<ScriptEvent> events;
    for (const std::string& line : lines) {
        host_.Log("> " + line);
        // The event word is added for the parser only; the echo above shows the line without it.
        auto parsed = ParseConsoleLine(scriptEvents ? std::string(kEventWord) + " " + line : line);
        if (auto* message = std::get_if<std::string>(&parsed)) {
            host_.Note(*message);
            return;
        }
        for (auto& event : std::get<std::vector<ScriptEvent>>(parsed)) {
            events.push_back(std::move(event));
        }
    }
    if (!events.empty()) {
        submit_(std::move(events));
    }
}

void WindowConsoleLine::Draw() {
    if (!open_) {
        return;
    }
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // Four rows more than the lines shown leave room for the title bar, the prompt and the entry
    // box.
    const float height = ImGui::GetTextLineHeightWithSpacing() * static_cast<float>(kShownLines + 4);
    ImGui::SetNextWindowPos(ImVec2(kMargin, display.y - height - kMargin), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(std::max(display.x * 0.55f, 320.0f), height), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.85f);
    if (ImGui::Begin(kTitle, nullptr,
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoResize)) {
        const std::vector<std::string> lines = host_.ConsoleLines();
        // With 620 lines held, drawing starts at index 120; with 500 or fewer, at 0.
        const std::size_t first = lines.size() > kKeptLines ? lines.size() - kKeptLines : 0;
        // Height kept free under the scrolling part: one row for the entry box, and a second while
        // the rating prompt shows.
        const float below = ImGui::GetFrameHeightWithSpacing() * (askingRating_ ? 2.0f : 1.0f);
        ImGui::BeginChild("lines", ImVec2(0.0f, -below));
        ImGui::PushTextWrapPos(0.0f);
        for (std::size_t at = first; at < lines.size(); ++at) {
            ImGui::TextUnformatted(lines[at].c_str());
        }
        ImGui::PopTextWrapPos();
        // The newest lines stay in view, unless the reader has scrolled up to older ones.
        if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) {
            ImGui::SetScrollHereY(1.0f);
        }
        ImGui::EndChild();
        if (askingRating_) {
            ImGui::TextUnformatted(kRatingPrompt);
        }
        // The focus call applies to the next widget, so it has to come just before the text box.
        if (focus_) {
            ImGui::SetKeyboardFocusHere();
            focus_ = false;
        }
        ImGui::SetNextItemWidth(-1.0f);
        if (ImGui::InputText("##line", typed_.data(), typed_.size(), ImGuiInputTextFlags_EnterReturnsTrue)) {
            const std::string typed(typed_.data());
            // The text is copied out before the buffer is emptied for the next line, and focus is
            // asked for again because Enter ends editing.
            typed_.fill('\0');
            focus_ = true;
            Take(typed);
        }
    }
    // Dear ImGui needs End after every Begin, even one that returned false.
    ImGui::End();
}

}  // namespace sandbox::app
