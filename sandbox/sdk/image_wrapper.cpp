#include "host/wrappers/image_wrapper.h"

#include <utility>

#include "sandbox/gui/image_store.h"
#include "sandbox/sdk/wrapper_members.h"

using sandbox::ImageState;
using sandbox::ImageStore;

// The impl pointer holds the image's handle in the store (its record of answers).
class ImageWrapper::Impl {};

ImageWrapper::ImageWrapper(std::string path, bool canvasLoad, bool ImGuiLoad)
    : ImageWrapper(std::filesystem::path(std::move(path)), canvasLoad, ImGuiLoad) {}

// Windows paths are wide strings, so there the path takes the string over.
ImageWrapper::ImageWrapper(std::wstring path, bool canvasLoad, bool ImGuiLoad)
    // NOLINTNEXTLINE(performance-move-const-arg)
    : ImageWrapper(std::filesystem::path(std::move(path)), canvasLoad, ImGuiLoad) {}

// canvasLoad asks for the in-game canvas, which the sandbox does not have; only the GUI texture exists.
ImageWrapper::ImageWrapper(std::filesystem::path path, bool, bool ImGuiLoad) {
    ImageStore* store = ImageStore::Current();
    if (store == nullptr) {
        return;
    }
    try {
        impl = sandbox::HandleTo<Impl>(store->Open(path, ImGuiLoad));
    } catch (...) {  // NOLINT(bugprone-empty-catch)
        // As the game's: an image that cannot be opened is an image that is not loaded.
    }
}

ImageWrapper::~ImageWrapper() {
    const std::uintptr_t handle = sandbox::HandleAddress(impl);
    sandbox::DropHandle(impl);
    if (handle == 0) {
        return;
    }
    try {
        if (ImageStore* store = ImageStore::Current()) {
            store->Close(handle);
        } else {
            ImageStore::CloseOrphan(handle);
        }
    } catch (...) {  // NOLINT(bugprone-empty-catch)
        // A destructor must not throw; a record left behind costs only its memory.
    }
}

bool ImageWrapper::IsLoadedForImGui() { return ImageStore::Query(sandbox::HandleAddress(impl)).loadedForGui; }

void* ImageWrapper::GetImGuiTex() { return ImageStore::Query(sandbox::HandleAddress(impl)).texture; }

Vector2F ImageWrapper::GetSizeF() {
    const ImageState state = ImageStore::Query(sandbox::HandleAddress(impl));
    return {state.width, state.height};
}
