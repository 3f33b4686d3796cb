/*
 * Draws the hint bar above the host's GUI windows. Each call reads the overlay variable, game
 * state and plug-in slot afresh, lets KeyHintLine choose the words and paints them on ImGui's
 * foreground list.
 */
#include "sandbox/window/key_hint.h"

#include <string>

#include <imgui.h>

#include "sandbox/window/keys.h"
#include "sandbox/console/cvar_value_text.h"

namespace sandbox::app {

void DrawKeyHint(const Host& host, const PluginSlot& plugin, bool watching) {
    const auto overlay = host.CvarValue(kOverlayVariable);
    // An unset variable, or text that does not parse as a number, counts as off, as 0 does.
    const bool overlayOn = overlay && ParseNumberText(*overlay).value_or(0.0f) != 0.0f;
    const std::string hint = KeyHintLine(KeyHintState{overlayOn, host.InOnlineGame(), plugin.IsLoaded(), watching});
    constexpr ImU32 kShade = IM_COL32(0, 0, 0, 150);
    constexpr ImU32 kInk = IM_COL32(220, 225, 230, 255);
    constexpr float kPad = 6.0f;
    ImDrawList* list = ImGui::GetForegroundDrawList();
    // Measuring and drawing share this width, so the shade fits the wrapped text.
    const float wrap = ImGui::GetIO().DisplaySize.x - 2.0f * kPad;
    const ImVec2 size = ImGui::CalcTextSize(hint.c_str(), nullptr, false, wrap);
    list->AddRectFilled(ImVec2(0.0f, 0.0f), ImVec2(size.x + 2.0f * kPad, size.y + 2.0f * kPad), kShade);
    list->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(kPad, kPad), kInk, hint.c_str(), nullptr, wrap);
}

}  // namespace sandbox::app
