/*
 * Passes font requests from the plug-in straight to the host's font registry, whose address the
 * wrapper holds.
 */
#include "host/wrappers/gui_manager_wrapper.h"

#include "sandbox/gui/font_registry.h"
#include "sandbox/sdk/wrapper_crash.h"
#include "sandbox/sdk/wrapper_members.h"

using sandbox::FontRegistry;

// memory_address is the host's FontRegistry; 0 is an empty wrapper.
SANDBOX_OBJECT_WRAPPER_MEMBERS(GuiManagerWrapper, ObjectWrapper)

std::tuple<int, ImFont*> GuiManagerWrapper::LoadFont(std::string name, std::string path, int size,
                                                     const ImFontConfig* config, const ImWchar* ranges) {
    // Only 0 is caught: any other value is cast as it stands, so it must be the address of a live
    // FontRegistry.
    if (memory_address == 0) {
        sandbox::ReportUnusableWrapper({this, "LoadFont", "GuiManagerWrapper"}, memory_address);
        return {sandbox::kFontFailed, nullptr};
    }
    try {
        return reinterpret_cast<FontRegistry*>(memory_address)->Load(name, path, size, config, ranges);
    } catch (...) {
        // A throw from the registry becomes the same answer as an empty wrapper, but without a
        // crash record.
        return {sandbox::kFontFailed, nullptr};
    }
}

ImFont* GuiManagerWrapper::GetFont(std::string name) {
    if (memory_address == 0) {
        sandbox::ReportUnusableWrapper({this, "GetFont", "GuiManagerWrapper"}, memory_address);
        return nullptr;
    }
    try {
        return reinterpret_cast<FontRegistry*>(memory_address)->Get(name);
    } catch (...) {
        return nullptr;
    }
}
