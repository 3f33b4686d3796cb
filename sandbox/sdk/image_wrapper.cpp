#include "host/wrappers/image_wrapper.h"

#include "sandbox/gui/image_store.h"

using sandbox::ImageState;
using sandbox::ImageStore;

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
    if (memory_address == 0) return;
    try {
        if (ImageStore* store = ImageStore::Current()) {
            store->Close(memory_address);
        } else {
            ImageStore::CloseOrphan(memory_address);
        }
    } catch (...) {
    }
}

bool ImageWrapper::IsLoadedForImGui() { return ImageStore::Query(memory_address).loadedForGui; }

void* ImageWrapper::GetImGuiTex() { return ImageStore::Query(memory_address).texture; }

Vector2F ImageWrapper::GetSizeF() {
    const ImageState state = ImageStore::Query(memory_address);
    return {state.width, state.height};
}
