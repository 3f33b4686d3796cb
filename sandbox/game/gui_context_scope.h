#pragma once

#include <imgui.h>

namespace sandbox {

// The host library, the program and each plug-in carry Dear ImGui of their own, each with its own
// current context, so a scope must set the copy of the module it is written in. Inline members with
// default visibility would be bound to one module's copy for all of them (when not inlined, as in a
// debug build); hidden, each module keeps its own. A Windows DLL binds its own without being told.
#if defined(__ELF__)
#define SANDBOX_MODULE_LOCAL __attribute__((visibility("hidden")))
#else
#define SANDBOX_MODULE_LOCAL
#endif

// Makes a GUI context current for the length of a scope and puts the previous one back, so work on
// the host's context never disturbs whoever else uses Dear ImGui in the process.
class SANDBOX_MODULE_LOCAL GuiContextScope {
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
