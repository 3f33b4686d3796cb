#include "host/wrappers/image_wrapper.h"

#include "sandbox/gui/image_store.h"

using sandbox::ImageState;
using sandbox::ImageStore;

namespace {

ImageState StateOf(std::uintptr_t handle) noexcept {
    ImageStore* store = ImageStore::Current();
    if (store == nullptr || handle == 0) return {};
    try {
        return store->Query(handle);
    } catch (...) {
        return {};
    }
}

}  // namespace

// canvasLoad asks for the in-game canvas, which the sandbox does not have; only the GUI texture exists.
ImageWrapper::ImageWrapper(std::filesystem::path path, bool, bool ImGuiLoad) : memory_address(0) {
    ImageStore* store = ImageStore::Current();
    if (store == nullptr) return;
    try {
        memory_address = store->Open(path, ImGuiLoad);
    } catch (...) {
        memory_address = 0;
    }
}

ImageWrapper::~ImageWrapper() {
    ImageStore* store = ImageStore::Current();
    if (store == nullptr || memory_address == 0) return;
    try {
        store->Close(memory_address);
    } catch (...) {
    }
}

bool ImageWrapper::IsLoadedForImGui() { return StateOf(memory_address).loadedForGui; }

void* ImageWrapper::GetImGuiTex() { return StateOf(memory_address).texture; }

Vector2F ImageWrapper::GetSizeF() {
    const ImageState state = StateOf(memory_address);
    return {state.width, state.height};
}
