/*
 * Runs the sandbox's ImGui frames on a context created on first use, and works the settings page
 * through simulated mouse and key input. RunGuiFrame takes one queued input, draws the plug-in
 * windows, the settings pages and then the host's own windows, and renders. The check box and
 * slider helpers run a frame to learn where a row lies, queue inputs there and run the frames that
 * consume them. The window list, input queue and settings flag are touched under the world lock,
 * which is released again before anything is drawn.
 */
#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "sandbox/game/display_size.h"
#include "sandbox/game/virtual_clock.h"
#include "sandbox/game/gui_context_scope.h"
#include "sandbox/game/host_gui_state.h"
#include "sandbox/gui/host_gui_assets.h"

namespace sandbox {

namespace {

constexpr int kEnterKey = 13;
constexpr float kSettingsX = 40.0f;
constexpr float kSettingsY = 40.0f;
constexpr float kSettingsWidth = 460.0f;
constexpr float kSettingsHeight = 240.0f;

// A video-settings text the sandbox would refuse as an option leaves the GUI at the game's usual size.
ImVec2 DisplaySizeOf(std::string_view resolution) {
    const auto size = ReadDisplaySize(resolution).value_or(DisplaySize{1920, 1080});
    return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

// A plug-in that begins a window and fails before ending it would leave the frame unbalanced.
void CloseWindowsAbove(int depth) {
    // The depth is the stack size from before the plug-in drew, and each End pops one window: at
    // depth 1 with two windows left open, the size is 3 and End runs twice.
    while (GImGui->CurrentWindowStack.Size > depth) {
        ImGui::End();
    }
}

// ImGui identifies a window by its name, so drawing the page and finding it again must both build
// the title here.
std::string SettingsTitle(const std::string& pageName) { return Host::kSettingsWindowPrefix + pageName; }

}  // namespace

Host::Gui::~Gui() {
    gameView.Clear();
    if (context != nullptr) {
        ImGui::DestroyContext(context);
    }
}

ImGuiContext* Host::GuiContext() {
    if (gui_->context != nullptr) {
        return gui_->context;
    }
    ImGuiContext* context = ImGui::CreateContext();
    // GetIO works on the current context, and CreateContext makes the new one current only when
    // there was none.
    GuiContextScope current(context);
    ImGuiIO& io = ImGui::GetIO();
    // Null names turn off ImGui's ini and log files, so no window layout carries over between
    // runs.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = DisplaySizeOf(Resolution());
    io.KeyMap[ImGuiKey_Enter] = kEnterKey;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // The pixels go unused; the call builds the font atlas, which must exist before NewFrame.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    gui_->context = context;
    return context;
}

HostGuiAssets& Host::GuiAssets() { return *guiAssets_; }

void Host::SetFrameBoundary(std::function<void(ImGuiContext*)> boundary) { gui_->boundary = std::move(boundary); }

void Host::SetHostWindows(std::function<void(ImGuiContext*)> draw) { gui_->hostWindows = std::move(draw); }

void Host::SetGuiManagerAddress(std::uintptr_t address) {
    WorldLock lock(WorldMutex());
    guiManagerAddress_ = address;
}

// Each frame consumes one entry, in order, so a press and its release have to be separate entries.
void Host::QueueInput(GuiInput input) {
    WorldLock lock(WorldMutex());
    gui_->input.push_back(std::move(input));
}

void Host::SetSettingsOpen(bool open) {
    WorldLock lock(WorldMutex());
    settingsOpen_ = open;
}

bool Host::IsSettingsOpen() const {
    WorldLock lock(WorldMutex());
    return settingsOpen_;
}

// Returns null when a frame is already running, for instance when drawing code asks for another.
// ImGui owns the returned data, which holds until the next NewFrame.
ImDrawData* Host::RunGuiFrame() {
    // The exchange tests and sets in one step, so one of two callers gets through. The refused
    // call returns before frameEnd exists and so leaves the running frame's flag set.
    if (gui_->inFrame.exchange(true)) {
        Note("A GUI frame was asked for while one is running; skipped.");
        return nullptr;
    }
    // Whatever ends this frame early, the next one may run.
    struct FrameEnd {
        std::atomic<bool>& inFrame;
        ~FrameEnd() { inFrame.store(false); }
    } frameEnd{gui_->inFrame};
    ImGuiContext* context = GuiContext();
    GuiContextScope current(context);
    // Fonts have to change before NewFrame, because ImGui locks the atlas while a frame is being
    // built.
    guiAssets_->RunBoundary(*ImGui::GetIO().Fonts);
    if (gui_->boundary) {
        gui_->boundary(context);
    }
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = DisplaySizeOf(Resolution());
    const std::int64_t now = sandbox::clock::Nanoseconds();
    const double elapsed = static_cast<double>(now - gui_->lastFrameNanoseconds) / 1e9;
    // The first frame, or a clock that has not advanced, counts as 1/60 s so that the step stays
    // positive. Longer gaps are capped: 0.25 s passes as 0.25, 5 s as 1.0.
    io.DeltaTime = gui_->lastFrameNanoseconds == 0 || elapsed <= 0.0
                       ? 1.0f / 60.0f
                       : static_cast<float>(elapsed < 1.0 ? elapsed : 1.0);
    gui_->lastFrameNanoseconds = now;
    // Enter lasts one frame unless the next input sets it again; mouse position, button and Ctrl
    // keep their last values when the queue is empty.
    io.KeysDown[kEnterKey] = false;
    {
        WorldLock lock(WorldMutex());
        if (!gui_->input.empty()) {
            const GuiInput input = gui_->input.front();
            gui_->input.pop_front();
            io.MousePos = ImVec2(input.x, input.y);
            io.MouseDown[0] = input.down;
            io.KeyCtrl = input.ctrl;
            io.KeysDown[kEnterKey] = input.enter;
            for (const char c : input.typed) {
                io.AddInputCharacter(static_cast<unsigned char>(c));
            }
        }
    }
    ImGui::NewFrame();
    DrawPluginWindows();
    // The pages are collected under the lock and drawn without it; the shared pointers keep a page
    // alive even if windows_ drops it meanwhile.
    std::vector<std::shared_ptr<Window>> pages;
    {
        WorldLock lock(WorldMutex());
        if (settingsOpen_) {
            for (const auto& window : windows_) {
                if (window->settings != nullptr) {
                    pages.push_back(window);
                }
            }
        }
    }
    for (const auto& page : pages) {
        DrawSettingsWindow(page);
    }
    // The mark is set after the plug-in's windows and before the host's, so that Take can tell the
    // two apart.
    std::optional<HostWindowsMark> mark;
    if (gui_->hostWindows) {
        mark = MarkHostWindows(context);
        gui_->hostWindows(context);
    }
    ImGui::Render();
    ImDrawData* drawData = ImGui::GetDrawData();
    gui_->gameViewApart = mark.has_value();
    if (mark) {
        gui_->gameView.Take(context, *drawData, *mark);
    } else {
        gui_->gameView.Clear();
    }
    return drawData;
}

// Without host windows the context's own draw data already is the game's frame; it is null until a
// frame has been rendered.
ImDrawData* Host::LastGameFrame() {
    if (gui_->gameViewApart) {
        return gui_->gameView.Data();
    }
    GuiContextScope current(GuiContext());
    return ImGui::GetDrawData();
}

void Host::DrawPluginWindows() {
    std::vector<std::shared_ptr<Window>> open;
    {
        WorldLock lock(WorldMutex());
        for (const auto& window : windows_) {
            if (window->window != nullptr && window->open) {
                open.push_back(window);
            }
        }
    }
    const auto context = reinterpret_cast<std::uintptr_t>(ImGui::GetCurrentContext());
    const int depth = GImGui->CurrentWindowStack.Size;
    for (const auto& window : open) {
        gate_.Invoke(
            *window,
            [&] {
                window->window->AttachGuiContext(context);
                window->window->DrawFrame();
            },
            [this](const std::string& reason) { ReportEscape("window drawing", reason); });
        // Runs after a failure too, so the next window starts at the same depth and does not draw
        // inside a leftover one.
        CloseWindowsAbove(depth);
    }
}

void Host::DrawSettingsWindow(const std::shared_ptr<Window>& window) {
    // Position and size are forced every frame, so a row measured in one frame is still there when
    // the click arrives in a later one.
    ImGui::SetNextWindowPos(ImVec2(kSettingsX, kSettingsY), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(kSettingsWidth, kSettingsHeight), ImGuiCond_Always);
    bool open = true;
    const int depth = GImGui->CurrentWindowStack.Size;
    const std::string title = SettingsTitle(window->settingsName);
    if (ImGui::Begin(title.c_str(), &open,
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoResize)) {
        const auto context = reinterpret_cast<std::uintptr_t>(ImGui::GetCurrentContext());
        gate_.Invoke(
            *window,
            [&] {
                window->settings->AttachGuiContext(context);
                window->settings->RenderSettings();
            },
            [this](const std::string& reason) { ReportEscape("settings page", reason); });
    }
    // The extra 1 is the settings window itself. From depth 1, Begin makes 2; if the page leaves
    // one window open the size is 3, this call brings it back to 2 and End to 1. ImGui wants that
    // End even when Begin returned false.
    CloseWindowsAbove(depth + 1);
    ImGui::End();
    if (!open) {
        SetSettingsOpen(false);
    }
}

namespace {

struct PageRow {
    ImVec2 centre;  // of the row's first frame-height square
    float frameHeight = 0.0f;
    float itemWidth = 0.0f;
};

// Where a row of the page lies, from the settings window as the last frame laid it out.
std::optional<PageRow> SettingsRow(ImGuiContext* context, const std::string& title, int row) {
    GuiContextScope current(context);
    ImGuiWindow* window = ImGui::FindWindowByName(title.c_str());
    // ImGui remembers windows by name after they stop being drawn; Active tells that the last
    // frame really drew this one.
    if (window == nullptr || !window->Active) {
        return std::nullopt;
    }
    PageRow found;
    found.frameHeight = ImGui::GetFrameHeight();
    found.itemWidth = window->ItemWidthDefault;
    // Rows count from 0 and are taken to be one frame height tall. With a frame height of 19 and a
    // spacing of 4, row 1 starts 23 below row 0.
    const float top =
        window->DC.CursorStartPos.y + static_cast<float>(row) * (found.frameHeight + ImGui::GetStyle().ItemSpacing.y);
    // A row below everything the page drew is not there to click.
    if (top >= window->DC.CursorMaxPos.y) {
        return std::nullopt;
    }
    found.centre = ImVec2(window->DC.CursorStartPos.x + found.frameHeight * 0.5f, top + found.frameHeight * 0.5f);
    return found;
}

GuiInput At(ImVec2 point, bool down = false, bool ctrl = false) {
    GuiInput input;
    input.x = point.x;
    input.y = point.y;
    input.down = down;
    input.ctrl = ctrl;
    return input;
}

}  // namespace

// Empty when no window has a settings page. With several pages, the input helpers act on the first
// in windows_.
std::string Host::FirstSettingsTitle() const {
    WorldLock lock(WorldMutex());
    for (const auto& window : windows_) {
        if (window->settings != nullptr) {
            return SettingsTitle(window->settingsName);
        }
    }
    return {};
}

void Host::RunInputFrames(const std::vector<GuiInput>& inputs) {
    for (const auto& input : inputs) {
        QueueInput(input);
    }
    // The mouse leaves the page afterwards so later frames hover nothing.
    QueueInput(At(ImVec2(-FLT_MAX, -FLT_MAX)));
    // One frame for each input and one for the mouse leaving: three inputs take four frames.
    // Entries queued earlier would be consumed first, so the count fits a queue that starts empty.
    for (std::size_t frame = 0; frame <= inputs.size(); ++frame) {
        RunGuiFrame();
    }
}

std::optional<ImVec2> Host::SettingsRowCentre(int row, bool wholeWidth) {
    const std::string title = FirstSettingsTitle();
    if (!IsSettingsOpen() || title.empty()) {
        Note("settings: the settings window is not open");
        return std::nullopt;
    }
    RunGuiFrame();  // lays the page out as it stands now
    const auto found = SettingsRow(GuiContext(), title, row);
    if (!found) {
        Note(
            fmt::format("settings: the settings page has no row {} to use (it was not drawn, or it shows fewer rows; "
                        "the plug-in's page shows its slider only while the overlay is on)",
                        row + 1));
        return std::nullopt;
    }
    ImVec2 centre = found->centre;
    if (wholeWidth) {
        // Moves from the middle of the first square to the middle of the item: with height 19 and
        // width 300, the offset from the row's start goes from 9.5 to 150.
        centre.x += found->itemWidth * 0.5f - found->frameHeight * 0.5f;
    }
    return centre;
}

bool Host::ClickSettingsCheckBox() {
    const auto box = SettingsRowCentre(0, false);
    if (!box) {
        return false;
    }
    // Hover, press, release: ImGui toggles a check box when the button is released over it. True
    // means the input was played, not that the setting was seen to change.
    RunInputFrames({At(*box), At(*box, true), At(*box)});
    return true;
}

bool Host::SetSettingsSlider(float value) {
    const auto slider = SettingsRowCentre(1, true);
    if (!slider) {
        return false;
    }
    // Ctrl+click turns the slider into a text field: the value is typed, exactly, and confirmed in the
    // same frame, so the plug-in sets it once.
    GuiInput typed = At(*slider);
    // The default format gives the shortest text that reads back as the same float, so 0.1f is
    // typed as 0.1. Ctrl is up in this entry because ImGui's text field ignores characters while
    // Ctrl alone is held.
    typed.typed = fmt::format("{}", value);
    typed.enter = true;
    RunInputFrames({At(*slider), At(*slider, true, true), At(*slider, false, true), typed});
    return true;
}

}  // namespace sandbox
