/*
 * Checks how image wrappers, the image store and the render-side uploader hand work to one
 * another. A wrapper made while a store is current knows its size at once, but its texture appears
 * after ApplyPending has run with the uploader; dropping the wrapper likewise leaves the texture
 * alive until the next ApplyPending. Most tests play both sides on one thread, calling
 * ApplyPending by hand as the frame boundary, and the last one moves that call to a second thread.
 * Failures are read back from the lines the store passes to its callback.
 */
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/wrappers/image_wrapper.h"
#include "sandbox/gui/image_store.h"
#include "sandbox/gui/texture_uploader.h"
#include "unit/images_test_files.h"

namespace {

using sandbox::DrawListOnlyUploader;
using sandbox::ImageStore;
using ::testing::HasSubstr;

// The store's callback writes into console_, so console_ is declared before store_ and destroyed
// after it. Wrappers are not handed a store but find the current one, so it is set before a test
// body runs and cleared before the members go.
class ImagesStore : public ::testing::Test {
protected:
    ImagesStore() { ImageStore::SetCurrent(store_.get()); }
    ~ImagesStore() override { ImageStore::SetCurrent(nullptr); }

    ScratchFolder folder_;
    std::vector<std::string> console_;
    std::unique_ptr<ImageStore> store_ =
        std::make_unique<ImageStore>([this](const std::string& line) { console_.push_back(line); });
    DrawListOnlyUploader uploader_;
};

TEST_F(ImagesStore, GuiImageBecomesLoadedOnlyAfterTheRenderSideUploadsIt) {
    const auto file = folder_.WritePng("Veltrace/win-RL-icon.png", 3, 2, 0xFF00FF00u);
    ImageWrapper image(file, false, true);

    EXPECT_FALSE(image.IsLoadedForImGui());
    EXPECT_EQ(image.GetImGuiTex(), nullptr);
    EXPECT_EQ(image.GetSizeF().X, 3.0f);
    EXPECT_EQ(image.GetSizeF().Y, 2.0f);

    store_->ApplyPending(uploader_);
    EXPECT_TRUE(image.IsLoadedForImGui());
    ASSERT_NE(image.GetImGuiTex(), nullptr);
    EXPECT_EQ(uploader_.LabelOf(image.GetImGuiTex()), file.string());

    // A later boundary neither uploads it again nor changes its handle.
    void* texture = image.GetImGuiTex();
    store_->ApplyPending(uploader_);
    EXPECT_EQ(image.GetImGuiTex(), texture);
    EXPECT_EQ(uploader_.LiveCount(), 1u);
    EXPECT_TRUE(console_.empty());
}

TEST_F(ImagesStore, ImagesGetDistinctTexturesSoDrawCommandsCanBeToldApart) {
    ImageWrapper first(folder_.WritePng("a.png", 1, 1, 0xFFFFFFFFu), false, true);
    ImageWrapper second(folder_.WritePng("b.png", 1, 1, 0xFFFFFFFFu), false, true);
    store_->ApplyPending(uploader_);
    EXPECT_NE(first.GetImGuiTex(), second.GetImGuiTex());
    EXPECT_THAT(uploader_.LabelOf(second.GetImGuiTex()), HasSubstr("b.png"));
}

// The third constructor argument asks for the GUI texture; with false the file still yields its
// size, but nothing reaches the uploader.
TEST_F(ImagesStore, ImageNotAskedForTheGuiHasItsSizeButNoTexture) {
    ImageWrapper image(folder_.WritePng("canvas.png", 5, 4, 0xFF0000FFu), true, false);
    store_->ApplyPending(uploader_);
    EXPECT_FALSE(image.IsLoadedForImGui());
    EXPECT_EQ(image.GetImGuiTex(), nullptr);
    EXPECT_EQ(image.GetSizeF().X, 5.0f);
    EXPECT_EQ(uploader_.LiveCount(), 0u);
}

// The signature and an IHDR chunk with the given size: all a decoder reads to learn the size.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    // The explicit length of 16 keeps the embedded zero bytes, the first of which would otherwise
    // end the string: 8 signature bytes, 4 for the chunk length 13, 4 for the chunk name.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (const std::uint32_t side : {width, height}) {
        // PNG stores integers with the highest byte first, so 16000 (0x3E80) is written as 00 00
        // 3E 80.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<char>((side >> shift) & 0xFF));
        }
    }
    // Five more bytes bring the chunk to its 13 (4 + 4 + 5), four stand where the checksum goes,
    // and the zeros after them are filler.
    bytes += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0') + std::string(250000, '\0');
    return bytes;
}

TEST_F(ImagesStore, UnreadableFilesNeverLoadAndAreReportedOnceWithTheDecoderReason) {
    struct Case {
        std::string name;
        std::filesystem::path file;
        std::string reason;
    };
    const Case cases[] = {
        {"missing", folder_.Path() / "Veltrace" / "nowhere.png", "No such file or directory"},
        {"not an image", folder_.WriteBytes("garbage.png", "this is not a picture"), "unknown image type"},
        {"truncated png", folder_.WriteBytes("cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16)), ""},
        {"empty", folder_.WriteBytes("empty.png", ""), ""},
        {"a folder", folder_.Path(), "it is a folder"},
        // A header claiming 16000 x 16000 is refused by its size before any pixel is decoded.
        {"too large", folder_.WriteBytes("huge.png", PngHeader(16000, 16000)),
         "is 16000 x 16000 pixels, larger than "
         "the 4096 x 4096 the host takes"},
        {"too wide", folder_.WriteBytes("wide.png", PngHeader(4097, 1)), "is 4097 x 1 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store lives through the whole loop, so the previous case's line has to go before the
        // count of one below means anything.
        console_.clear();
        ImageWrapper image(c.file, false, true);
        // Three boundaries, because a store that reported again at a later one would leave more
        // than one line.
        for (int frame = 0; frame < 3; ++frame) {
            store_->ApplyPending(uploader_);
            EXPECT_FALSE(image.IsLoadedForImGui());
            EXPECT_EQ(image.GetImGuiTex(), nullptr);
        }
        EXPECT_EQ(image.GetSizeF().X, 0.0f);
        EXPECT_EQ(image.GetSizeF().Y, 0.0f);
        ASSERT_EQ(console_.size(), 1u);
        EXPECT_THAT(console_[0], HasSubstr(c.file.string()));
        EXPECT_THAT(console_[0], HasSubstr(c.reason));
    }
    EXPECT_EQ(uploader_.LiveCount(), 0u);
}

TEST_F(ImagesStore, DestroyingTheWrapperReleasesItsRecordNowAndItsTextureAtTheNextBoundary) {
    auto image = std::make_unique<ImageWrapper>(folder_.WritePng("x.png", 2, 2, 0xFFFFFFFFu), false, true);
    store_->ApplyPending(uploader_);
    ASSERT_EQ(uploader_.LiveCount(), 1u);

    image.reset();
    EXPECT_EQ(store_->RecordCount(), 0u);
    EXPECT_EQ(uploader_.LiveCount(), 1u);  // the render side may still be drawing it this frame
    store_->ApplyPending(uploader_);
    EXPECT_EQ(uploader_.LiveCount(), 0u);
}

TEST_F(ImagesStore, WrapperDroppedBeforeItsUploadNeverReachesTheRenderSide) {
    {
        ImageWrapper image(folder_.WritePng("brief.png", 2, 2, 0xFFFFFFFFu), false, true);
    }
    store_->ApplyPending(uploader_);
    EXPECT_EQ(uploader_.LiveCount(), 0u);
}

TEST_F(ImagesStore, WrapperThatOutlivesItsStoreAnswersEmptyAndDestroysQuietly) {
    auto image = std::make_unique<ImageWrapper>(folder_.WritePng("late.png", 2, 2, 0xFFFFFFFFu), false, true);
    store_->ApplyPending(uploader_);
    // The store hands its textures back through the uploader while it still exists; once it is
    // gone the wrapper has nothing to ask and answers as if empty.
    store_->ReleaseTextures(uploader_);
    store_.reset();
    EXPECT_EQ(ImageStore::Current(), nullptr);
    EXPECT_FALSE(image->IsLoadedForImGui());
    EXPECT_EQ(image->GetImGuiTex(), nullptr);
    EXPECT_EQ(image->GetSizeF().X, 0.0f);
    image.reset();
    EXPECT_EQ(uploader_.LiveCount(), 0u);
}

TEST_F(ImagesStore, NoStoreMeansAnEmptyImage) {
    ImageStore::SetCurrent(nullptr);
    ImageWrapper image(folder_.WritePng("orphan.png", 2, 2, 0xFFFFFFFFu), false, true);
    EXPECT_FALSE(image.IsLoadedForImGui());
    EXPECT_EQ(image.GetImGuiTex(), nullptr);
}

TEST_F(ImagesStore, GameThreadImagesAndRenderThreadBoundariesInterleaveSafely) {
    const auto file = folder_.WritePng("busy.png", 8, 8, 0xFFFFFFFFu);
    std::atomic<bool> done{false};
    std::thread render([&] {
        while (!done.load()) {
            store_->ApplyPending(uploader_);
        }
    });
    for (int i = 0; i < 300; ++i) {
        // Each pass creates and drops a wrapper while the other thread runs boundaries, so the
        // drop can land before or after the upload.
        ImageWrapper image(file, false, true);
        // Once uploaded an image stays loaded, whatever the render thread does next.
        if (image.GetImGuiTex() != nullptr) {
            EXPECT_TRUE(image.IsLoadedForImGui());
        }
        EXPECT_EQ(image.GetSizeF().X, 8.0f);
    }
    done = true;
    render.join();
    // The render thread may have stopped before handling the last dropped wrapper, so one more
    // boundary is needed before the live count can be zero.
    store_->ApplyPending(uploader_);
    EXPECT_EQ(uploader_.LiveCount(), 0u);
    EXPECT_EQ(store_->RecordCount(), 0u);
}

}  // namespace
