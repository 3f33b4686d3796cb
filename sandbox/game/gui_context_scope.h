#pragma once

#include <imgui.h>

namespace sandbox {

// Makes a GUI context current for the length of a scope and puts the previous one back, so work on
// the host's context never disturbs whoever else uses Dear ImGui in the process.
class GuiContextScope {
public:
    explicit GuiContextScope(ImGuiContext* context) : previous_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    ~GuiContextScope() { ImGui::SetCurrentContext(previous_); }
    GuiContextScope(const GuiContextScope&) = delete;
    GuiContextScope& operator=(const GuiContextScope&) = delete;

private:
    ImGuiContext* previous_;
};

}  // namespace sandbox
