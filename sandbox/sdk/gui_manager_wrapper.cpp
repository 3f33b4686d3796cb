#include "host/wrappers/gui_manager_wrapper.h"

#include "sandbox/gui/font_registry.h"

using sandbox::FontRegistry;

// memory_address is the host's FontRegistry; 0 is an empty wrapper.
std::pair<int, ImFont*> GuiManagerWrapper::LoadFont(std::string name, std::string filename, int size,
                                                    ImFontConfig* config, const ImWchar* ranges) {
    if (memory_address == 0) return {sandbox::kFontFailed, nullptr};
    try {
        return reinterpret_cast<FontRegistry*>(memory_address)->Load(name, filename, size, config, ranges);
    } catch (...) {
        return {sandbox::kFontFailed, nullptr};
    }
}

ImFont* GuiManagerWrapper::GetFont(std::string name) {
    if (memory_address == 0) return nullptr;
    try {
        return reinterpret_cast<FontRegistry*>(memory_address)->Get(name);
    } catch (...) {
        return nullptr;
    }
}
