/*
 * Finds the named window's draw list in the host's last GUI frame and reads its texts, giving none
 * if either is missing.
 */
#include "sandbox/play/window_texts.h"

#include <imgui.h>

#include "sandbox/game/gui_context_scope.h"

namespace sandbox::app {

std::vector<DrawnText> LastFrameWindowTexts(Host& host, const std::string& windowName) {
    // The ImGui calls below read whichever context is current.
    GuiContextScope current(host.GuiContext());
    std::vector<DrawnText> texts;
    const ImDrawData* frame = ImGui::GetDrawData();
    if (frame != nullptr) {
        if (const ImDrawList* list = FindWindowDrawList(*frame, windowName.c_str())) {
            texts = TextsInDrawList(*list, *ImGui::GetIO().Fonts);
        }
    }
    return texts;
}

}  // namespace sandbox::app
