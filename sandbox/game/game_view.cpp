/*
 * Builds draw data for a finished GUI frame that leaves out what the host drew after a mark.
 * MarkHostWindows records the window order and foreground buffer sizes mid-frame; Take later
 * filters the same frame's draw lists against them. The kept window lists still belong to the GUI
 * context, and only the trimmed foreground is a clone owned here, so the view must be cleared
 * before the context goes.
 */
#include "sandbox/game/game_view.h"

#include <algorithm>

#include <imgui_internal.h>

#include "sandbox/game/gui_context_scope.h"

namespace sandbox {

HostWindowsMark MarkHostWindows(ImGuiContext* context) {
    const GuiContextScope current(context);
    HostWindowsMark mark;
    // Dear ImGui numbers windows by this count as they begin, so the next window to begin gets
    // exactly this order.
    mark.beginOrder = context->WindowsActiveCount;
    // The first use in a frame starts the list afresh, so what the game drew on it before is all it holds.
    const ImDrawList* foreground = ImGui::GetForegroundDrawList();
    mark.foregroundCommands = foreground->CmdBuffer.Size;
    mark.foregroundLastElements = foreground->CmdBuffer.empty() ? 0 : foreground->CmdBuffer.back().ElemCount;
    mark.foregroundIndices = foreground->IdxBuffer.Size;
    mark.foregroundVertices = foreground->VtxBuffer.Size;
    return mark;
}

void GameView::ListDelete::operator()(ImDrawList* list) const { IM_DELETE(list); }

GameView::GameView() = default;

GameView::~GameView() = default;

void GameView::Clear() {
    data_.Clear();
    lists_.clear();
    foreground_.reset();
}

void GameView::Take(ImGuiContext* context, const ImDrawData& frame, const HostWindowsMark& mark) {
    Clear();
    const GuiContextScope current(context);
    ImVector<const ImDrawList*> hosts;
    for (const ImGuiWindow* window : context->Windows) {
        // A window not begun this frame keeps its old order number, so Active is checked as well.
        if (window->Active && window->BeginOrderWithinContext >= mark.beginOrder) {
            hosts.push_back(window->DrawList);
        }
    }
    const ImDrawList* foreground = ImGui::GetForegroundDrawList();
    for (int at = 0; at < frame.CmdListsCount; ++at) {
        ImDrawList* list = frame.CmdLists[at];
        if (hosts.contains(list)) {
            continue;
        }
        if (list == foreground) {
            // A draw command that went on growing after the mark is cut back to what it held there.
            foreground_.reset(list->CloneOutput());
            foreground_->CmdBuffer.resize(std::min(mark.foregroundCommands, foreground_->CmdBuffer.Size));
            if (!foreground_->CmdBuffer.empty()) {
                foreground_->CmdBuffer.back().ElemCount = mark.foregroundLastElements;
            }
            // Empty commands at the end are dropped; if none is left, the game drew nothing there
            // and the list is omitted.
            while (!foreground_->CmdBuffer.empty() && foreground_->CmdBuffer.back().ElemCount == 0) {
                foreground_->CmdBuffer.pop_back();
            }
            if (foreground_->CmdBuffer.empty()) {
                continue;
            }
            foreground_->IdxBuffer.resize(mark.foregroundIndices);
            foreground_->VtxBuffer.resize(mark.foregroundVertices);
            list = foreground_.get();
        }
        lists_.push_back(list);
    }
    // The copy brings the display position and size along; the list pointer is then turned to this
    // view's own array.
    data_ = frame;
    data_.CmdLists = lists_.Data;
    data_.CmdListsCount = lists_.Size;
    data_.TotalIdxCount = 0;
    data_.TotalVtxCount = 0;
    for (const ImDrawList* list : lists_) {
        data_.TotalIdxCount += list->IdxBuffer.Size;
        data_.TotalVtxCount += list->VtxBuffer.Size;
    }
}

}  // namespace sandbox
