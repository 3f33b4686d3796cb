#include "sandbox/window/console_line.h"

#include <algorithm>

#include <imgui.h>

namespace sandbox::app {

namespace {

constexpr std::size_t kShownLines = 10;
constexpr float kMargin = 12.0f;

}  // namespace

std::variant<std::vector<ScriptEvent>, std::string> ParseConsoleLine(std::string_view line) {
    ParsedScript parsed = ParseScript(line.substr(0, line.find_first_of("\r\n")), "console");
    if (auto* error = std::get_if<ScriptError>(&parsed)) return error->Describe();
    auto events = std::get<std::vector<ScriptEvent>>(std::move(parsed));
    if (auto error = RefuseVirtualTimeEvents(events, "console", kPlayOnly)) return error->Describe();
    return events;
}

WindowConsoleLine::WindowConsoleLine(Host& host, Submit submit) : host_(host), submit_(std::move(submit)) {}

void WindowConsoleLine::Toggle() {
    open_ = !open_;
    focus_ = open_;
}

void WindowConsoleLine::Enter() {
    const std::string line(typed_.data());
    typed_.fill('\0');
    focus_ = true;
    auto parsed = ParseConsoleLine(line);
    if (auto* message = std::get_if<std::string>(&parsed)) {
        host_.Log(*message);
        return;
    }
    auto& events = std::get<std::vector<ScriptEvent>>(parsed);
    if (!events.empty()) submit_(std::move(events));
}

void WindowConsoleLine::Draw() {
    if (!open_) return;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float height = ImGui::GetTextLineHeightWithSpacing() * static_cast<float>(kShownLines + 3);
    ImGui::SetNextWindowPos(ImVec2(kMargin, display.y - height - kMargin), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(std::max(display.x * 0.55f, 320.0f), height), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.85f);
    if (ImGui::Begin(kTitle, nullptr,
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoResize)) {
        const std::vector<std::string> lines = host_.ConsoleLines();
        const std::size_t first = lines.size() > kShownLines ? lines.size() - kShownLines : 0;
        ImGui::BeginChild("lines", ImVec2(0.0f, -ImGui::GetFrameHeightWithSpacing()));
        for (std::size_t at = first; at < lines.size(); ++at) ImGui::TextUnformatted(lines[at].c_str());
        ImGui::EndChild();
        if (focus_) {
            ImGui::SetKeyboardFocusHere();
            focus_ = false;
        }
        ImGui::SetNextItemWidth(-1.0f);
        if (ImGui::InputText("##line", typed_.data(), typed_.size(), ImGuiInputTextFlags_EnterReturnsTrue)) Enter();
    }
    ImGui::End();
}

}  // namespace sandbox::app
