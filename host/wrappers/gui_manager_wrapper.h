#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include <imgui.h>

#include "host/wrappers/object_wrapper.h"

// The host's font registry. LoadFont answers a status (0 failed, 1 queued for the next frame,
// 2 ready) and the font once it is in the atlas.
class GuiManagerWrapper : public ObjectWrapper {
public:
    GuiManagerWrapper(std::uintptr_t mem);
    GuiManagerWrapper(const GuiManagerWrapper& other);
    GuiManagerWrapper& operator=(GuiManagerWrapper rhs);
    ~GuiManagerWrapper();

    std::tuple<int, ImFont*> LoadFont(std::string name, std::string path, int size,
                                      const ImFontConfig* config = nullptr, const ImWchar* ranges = nullptr);
    ImFont* GetFont(std::string name);

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};
