#include "plugin/veltrace.h"

#include <string>
#include <utility>

#include <imgui.h>

#include "plugin/entry_points.h"
#include "plugin/host_boundary.h"
#include "plugin/toggle_overlay_window.h"

Veltrace::Veltrace() = default;
// The rating registration goes first: a report already on its way in is waited for while every member
// it reaches still stands, and none can start after.
Veltrace::~Veltrace() { mmrNotifierToken.reset(); }

// Building a string can run out of memory; the host then gets an empty name, never an exception.
std::string Veltrace::SettingsPageName() {
    return veltrace::GuardHostQuery("SettingsPageName", std::string(), [] { return std::string(kWindowTitle); });
}
std::string Veltrace::MenuName() {
    return veltrace::GuardHostQuery("MenuName", std::string(), [] { return std::string(kWindowTitle); });
}
std::string Veltrace::MenuTitle() {
    return veltrace::GuardHostQuery("MenuTitle", std::string(), [this] { return menuTitle; });
}

// The host hands its context over as an integer.
void Veltrace::AttachGuiContext(std::uintptr_t ctx) {
    ImGui::SetCurrentContext(reinterpret_cast<ImGuiContext*>(ctx));  // NOLINT(performance-no-int-to-ptr)
}

bool Veltrace::WantsInputBlocked() {
    // Before the host has attached a context there is nothing that could want input.
    if (ImGui::GetCurrentContext() == nullptr) {
        return false;
    }
    const ImGuiIO& io = ImGui::GetIO();
    return io.WantCaptureMouse || io.WantCaptureKeyboard;
}

bool Veltrace::IsOverlayActive() { return false; }
void Veltrace::WindowOpened() {
    veltrace::GuardHostCall("WindowOpened", [this] { NoteOverlayWindowState(*this, true); });
}
void Veltrace::WindowClosed() {
    veltrace::GuardHostCall("WindowClosed", [this] { NoteOverlayWindowState(*this, false); });
}
void Veltrace::onUnload() {}

using BakkesMod::Plugin::BakkesModPlugin;
using BakkesMod::Plugin::PluginDescriptor;

// Declared in this order so the library's unload releases globalCvarManager first.
std::shared_ptr<BakkesModPlugin> pluginSingleton;
std::shared_ptr<CVarManagerWrapper> globalCvarManager;

extern "C" {

std::shared_ptr<BakkesModPlugin>* getPlugin() {
    if (!pluginSingleton) {
        // Out of memory must not unwind into the host: it gets the empty handle and can refuse the load.
        try {
            // The handle's deleter destroys the whole object through its virtual destructor.
            pluginSingleton = std::shared_ptr<Veltrace>(new Veltrace());
        } catch (...) {
            pluginSingleton.reset();
        }
    }
    return &pluginSingleton;
}

void deleteMe() { pluginSingleton.reset(); }

const PluginDescriptor exports{
    BakkesMod::Plugin::kPluginInterfaceVersion,
    0,
    VELTRACE_SOURCE_PATH,
    "Veltrace",
    "write a plugin description here",
    VELTRACE_VERSION_TEXT,
    BakkesMod::Plugin::kPluginKindStandard,
    0,
    &getPlugin,
    &deleteMe,
};

}  // extern "C"

void Veltrace::onLoad() {
    // A step that throws ends the sequence there, as a failed step should, but the host sees no exception.
    veltrace::GuardHostCall("onLoad", [this] {
        globalCvarManager = cvarManager;
        // A host that hands over no manager or no game wrapper gets the steps that need neither.
        if (gameWrapper) {
            ReadScreenSize();
        }
        if (cvarManager) {
            RegisterCvars();
        }
        if (!gameWrapper) {
            return;
        }
        LoadIcons();
        {
            MMRWrapper ratingService = gameWrapper->GetMMRWrapper();
            mmrNotifierToken =
                ratingService.RegisterMMRNotifier([plugin = this](UniqueIDWrapper id) { plugin->onMMRNotify(id); });
        }
        gameWrapper->HookEventWithCallerPost<ServerWrapper>(
            "Function TAGame.GFxHUD_TA.HandleStatTickerMessage",
            [plugin = this](ServerWrapper caller, void* params, std::string eventName) {
                plugin->onStatTicker(caller, params, std::move(eventName));
            });
        LoadOverlayFont();
    });
}
