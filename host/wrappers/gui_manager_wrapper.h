#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include <imgui.h>

// The host's font registry. LoadFont answers a status (0 failed, 1 queued for the next frame,
// 2 ready) and the font once it is in the atlas.
class GuiManagerWrapper {
public:
    explicit GuiManagerWrapper(std::uintptr_t host = 0) noexcept : memory_address(host) {}

    std::pair<int, ImFont*> LoadFont(std::string name, std::string filename, int size,
                                     ImFontConfig* config = nullptr, const ImWchar* ranges = nullptr);
    ImFont* GetFont(std::string name);

    std::uintptr_t memory_address;
};
