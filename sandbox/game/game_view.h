#pragma once

#include <memory>

#include <imgui.h>

namespace sandbox {

// Where a GUI frame stood when the host's own windows (the sandbox's panels, such as a console line
// and key hints) began to draw: everything the frame holds from there on is the host's, not the game's.
struct HostWindowsMark {
    int beginOrder = 0;  // the first window begun from here on has this order within the frame
    int foregroundCommands = 0;
    unsigned foregroundLastElements = 0;
    int foregroundIndices = 0;
    int foregroundVertices = 0;
};

// Inside a frame of the context, just before the host's own windows draw. The context is named, not
// taken as current: the host library and its callers may each hold their own copy of Dear ImGui.
HostWindowsMark MarkHostWindows(ImGuiContext* context);

// A frame as the game shows it: its draw data without the windows begun after the mark and without
// what the foreground list gained after it, so a picture of it is what `play` renders for the same
// moment. Rebuilt after every frame; valid until the next one.
class GameView {
public:
    GameView();
    ~GameView();
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    // After ImGui::Render of the context's frame.
    void Take(ImGuiContext* context, const ImDrawData& frame, const HostWindowsMark& mark);
    ImDrawData* Data() { return data_.Valid ? &data_ : nullptr; }
    // Lets go of what points into a frame (before its context goes).
    void Clear();

private:
    struct ListDelete {
        void operator()(ImDrawList* list) const;
    };

    ImDrawData data_;
    ImVector<ImDrawList*> lists_;
    std::unique_ptr<ImDrawList, ListDelete> foreground_;  // the game's part of the foreground list
};

}  // namespace sandbox
