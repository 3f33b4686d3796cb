#include "sandbox/window/key_hint.h"

#include <string>

#include <imgui.h>

#include "sandbox/window/keys.h"
#include "sandbox/console/cvar_value_text.h"

namespace sandbox::app {

void DrawKeyHint(const Host& host) {
    const auto overlay = host.CvarValue(kOverlayVariable);
    const bool overlayOn = overlay && ParseNumberText(*overlay).value_or(0.0f) != 0.0f;
    const std::string hint = KeyHintLine(OverlayHintState{overlayOn, host.InOnlineGame()});
    constexpr ImU32 kShade = IM_COL32(0, 0, 0, 150);
    constexpr ImU32 kInk = IM_COL32(220, 225, 230, 255);
    constexpr float kPad = 6.0f;
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const ImVec2 size = ImGui::CalcTextSize(hint.c_str());
    list->AddRectFilled(ImVec2(0.0f, 0.0f), ImVec2(size.x + 2.0f * kPad, size.y + 2.0f * kPad), kShade);
    list->AddText(ImVec2(kPad, kPad), kInk, hint.c_str());
}

}  // namespace sandbox::app
