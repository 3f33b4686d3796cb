/*
 * Draws the key hints as light text on a see-through dark box, sized to the text, in the top left
 * corner.
 */
#include "sandbox/app/window_key_hint.h"

#include <string>

#include <imgui.h>

#include "sandbox/app/window_keys.h"

namespace sandbox::app {

void DrawKeyHint() {
    // Built on the first call and then kept, so later frames only measure and draw it.
    static const std::string hint = KeyHintLine();
    constexpr ImU32 kShade = IM_COL32(0, 0, 0, 150);
    constexpr ImU32 kInk = IM_COL32(220, 225, 230, 255);
    constexpr float kPad = 6.0f;
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const ImVec2 size = ImGui::CalcTextSize(hint.c_str());
    list->AddRectFilled(ImVec2(0.0f, 0.0f), ImVec2(size.x + 2.0f * kPad, size.y + 2.0f * kPad), kShade);
    list->AddText(ImVec2(kPad, kPad), kInk, hint.c_str());
}

}  // namespace sandbox::app
