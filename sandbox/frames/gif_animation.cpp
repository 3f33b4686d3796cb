/*
 * Encodes frames as a looping GIF and decodes such a file back into frames. WriteGif checks the
 * input, then sends the screen description, the loop extension and the frames through giflib into
 * a string, closes the encoder to complete the stream and only then writes the file. PutFrame
 * tries an exact colour table first and quantizes when a frame has too many colours. Alpha is not
 * stored, so ReadGif returns opaque pixels.
 */
#include "sandbox/frames/gif_animation.h"

#include <gif_lib.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sandbox/console/file_replacement.h"

namespace sandbox::frames {

namespace {

// A pixel's index is one byte, so this is the largest table it can address.
constexpr int kColours = 256;

// Closes the encoder when WriteGif returns early. On the normal path WriteGif takes the pointer
// out first, so it is not closed twice.
struct Encoder {
    GifFileType* gif = nullptr;
    ~Encoder() {
        int ignored = 0;
        if (gif != nullptr) {
            EGifCloseFile(gif, &ignored);
        }
    }
};

// giflib calls this for its output. UserData is the string given to EGifOpen, which must therefore
// outlive the encoder. Returning the full size reports success; a smaller count would be taken as
// a write error.
int AppendTo(GifFileType* gif, const GifByteType* bytes, int size) {
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    return size;
}

// Needs at least one frame, which WriteGif checks first. The exact buffer size matters as much as
// equal dimensions, because the encoding steps index the pixels without further checks.
bool SameSize(const Animation& animation) {
    const FrameImage& first = animation.frames.front();
    for (const FrameImage& frame : animation.frames) {
        if (frame.width != first.width || frame.height != first.height || frame.width < 1 || frame.height < 1 ||
            frame.rgba.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4) {
            return false;
        }
    }
    return true;
}

// "NETSCAPE2.0" with a loop count of 0: browsers and code hosts then play the animation over and over.
bool PutLoopForever(GifFileType* gif) {
    static constexpr std::array<GifByteType, 11> kApplication = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // The sub-block's id 1, then the loop count in two bytes, low byte first.
    static constexpr std::array<GifByteType, 3> kLoop = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, static_cast<int>(kApplication.size()), kApplication.data()) == GIF_OK &&
           EGifPutExtensionBlock(gif, static_cast<int>(kLoop.size()), kLoop.data()) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

// A frame of at most 256 colours keeps them exactly, in the order they first appear.
bool ExactColours(const FrameImage& frame, std::array<GifColorType, kColours>& colours,
                  std::vector<GifByteType>& indices) {
    // Keyed by red, green and blue only, so pixels that differ just in alpha share one entry.
    std::map<std::uint32_t, GifByteType> seen;
    for (std::size_t at = 0; at < indices.size(); ++at) {
        const std::uint32_t rgb = frame.rgba[at * 4] | frame.rgba[at * 4 + 1] << 8 | frame.rgba[at * 4 + 2] << 16;
        auto found = seen.find(rgb);
        if (found == seen.end()) {
            // Tested before adding: the 256th colour still gets index 255, and the 257th gives up.
            // The table and indices are then partly filled, which is why PutFrame clears the table
            // and the quantizer writes the indices anew.
            if (seen.size() == kColours) {
                return false;
            }
            const auto index = static_cast<GifByteType>(seen.size());
            colours[index] = {frame.rgba[at * 4], frame.rgba[at * 4 + 1], frame.rgba[at * 4 + 2]};
            found = seen.emplace(rgb, index).first;
        }
        indices[at] = found->second;
    }
    return true;
}

// Else median cut (giflib's), which keeps five bits of each channel.
bool QuantizedColours(const FrameImage& frame, std::array<GifColorType, kColours>& colours,
                      std::vector<GifByteType>& indices) {
    const std::size_t pixels = indices.size();
    // giflib's quantizer wants each channel in a separate array, not interleaved pixels.
    std::vector<GifByteType> red(pixels), green(pixels), blue(pixels);
    for (std::size_t at = 0; at < pixels; ++at) {
        red[at] = frame.rgba[at * 4];
        green[at] = frame.rgba[at * 4 + 1];
        blue[at] = frame.rgba[at * 4 + 2];
    }
    // Passed by address because giflib also writes back how many colours it made. The result is
    // not needed, since PutFrame stores the full table of 256 entries.
    int colourCount = kColours;
    return GifQuantizeBuffer(static_cast<unsigned>(frame.width), static_cast<unsigned>(frame.height), &colourCount,
                             red.data(), green.data(), blue.data(), indices.data(), colours.data()) == GIF_OK;
}

bool PutFrame(GifFileType* gif, const FrameImage& frame, int delayCentiseconds) {
    // Sized to the pixel count here, because both colour functions take the number of pixels from
    // this vector.
    std::vector<GifByteType> indices(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
    std::array<GifColorType, kColours> colours{};
    if (!ExactColours(frame, colours, indices)) {
        colours = {};
        if (!QuantizedColours(frame, colours, indices)) {
            return false;
        }
    }
    // giflib copies the colours into its own object, freed on every return. It can be null, which
    // is tested below before use.
    const std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(GifMakeMapObject(kColours, colours.data()),
                                                                         GifFreeMapObject);
    GraphicsControlBlock control{};
    // Each frame covers the whole picture and has no transparent index, so the previous one can
    // stay in place without showing through.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delayCentiseconds;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    std::array<GifByteType, 4> extension{};
    const auto length = static_cast<int>(EGifGCBToExtension(&control, extension.data()));
    // The control block applies to the image that follows it, so it has to be written before the
    // image description.
    if (map == nullptr || EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, length, extension.data()) != GIF_OK ||
        EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, false, map.get()) != GIF_OK) {
        return false;
    }
    // Rows go out top first; in a frame 10 wide, row 2 starts at index 20.
    for (int row = 0; row < frame.height; ++row) {
        if (EGifPutLine(gif, indices.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(frame.width),
                        frame.width) != GIF_OK) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool WriteGif(const std::filesystem::path& file, const Animation& animation, std::string* error) {
    const auto fail = [&](const std::string& why) {
        if (error != nullptr) {
            *error = why;
        }
        return false;
    };
    if (animation.frames.empty() || !SameSize(animation)) {
        return fail("no frames, or frames of different sizes");
    }
    // GIF keeps the delay in 16 bits, hence the upper bound. A delay of 5 is 0.05 seconds, or 20
    // frames a second.
    if (animation.delayCentiseconds < 1 || animation.delayCentiseconds > 65535) {
        return fail("a frame time GIF cannot hold");
    }
    // Encoded in memory, so that a failing write can name the system's reason.
    std::string encoded;
    {
        Encoder encoder;
        int status = 0;
        encoder.gif = EGifOpen(&encoded, AppendTo, &status);
        if (encoder.gif == nullptr) {
            return fail(GifErrorString(status));
        }
        // Selects GIF89a, the version that defines the extension blocks used for looping and
        // delays.
        EGifSetGifVersion(encoder.gif, true);
        const FrameImage& first = animation.frames.front();
        // The null map means there is no shared colour table; each frame brings its own.
        if (EGifPutScreenDesc(encoder.gif, first.width, first.height, 8, 0, nullptr) != GIF_OK ||
            !PutLoopForever(encoder.gif)) {
            return fail(GifErrorString(encoder.gif->Error));
        }
        for (const FrameImage& frame : animation.frames) {
            if (!PutFrame(encoder.gif, frame, animation.delayCentiseconds)) {
                return fail(GifErrorString(encoder.gif->Error));
            }
        }
        // Taken out of the guard because this close writes the end of the stream and its failure
        // has to be reported, while the guard's destructor ignores errors.
        GifFileType* gif = std::exchange(encoder.gif, nullptr);
        if (EGifCloseFile(gif, &status) != GIF_OK) {
            return fail(GifErrorString(status));
        }
    }
    // Reached only with a complete stream, so an encoding failure leaves any existing file alone.
    if (const auto reason = WriteFileAtomically(file, encoded)) {
        return fail(*reason);
    }
    return true;
}

Animation ReadGif(const std::filesystem::path& file) {
    int status = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &status);
    if (gif == nullptr) {
        return {};
    }
    // Also frees the decoded images, so the pixels are copied into frames before this runs.
    const std::unique_ptr<GifFileType, void (*)(GifFileType*)> closing(gif, [](GifFileType* open) {
        int ignored = 0;
        DGifCloseFile(open, &ignored);
    });
    // Decodes the whole file at once; a damaged stream gives no frames rather than the part that
    // could be read.
    if (DGifSlurp(gif) != GIF_OK) {
        return {};
    }
    Animation animation;
    for (int index = 0; index < gif->ImageCount; ++index) {
        const SavedImage& image = gif->SavedImages[index];
        // An image's own table takes precedence over the one shared by the file.
        const ColorMapObject* map = image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
        const int width = image.ImageDesc.Width;
        const int height = image.ImageDesc.Height;
        // Images are not composed onto a canvas: a 50x50 image in a 100x100 GIF is refused, and
        // the frames decoded before it are dropped too.
        if (map == nullptr || width != gif->SWidth || height != gif->SHeight) {
            return {};
        }
        GraphicsControlBlock control{};
        // One delay serves the whole animation, so the last image with a control block decides it.
        // Without any, the default stays.
        if (DGifSavedExtensionToGCB(gif, index, &control) == GIF_OK) {
            animation.delayCentiseconds = control.DelayTime;
        }
        FrameImage frame{
            width, height,
            std::vector<unsigned char>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)};
        for (std::size_t at = 0; at < static_cast<std::size_t>(width) * static_cast<std::size_t>(height); ++at) {
            const GifByteType colour = image.RasterBits[at];
            // A table may have fewer than 256 entries: with 16 colours, index 16 would read past
            // the end.
            if (colour >= map->ColorCount) {
                return {};
            }
            frame.rgba[at * 4] = map->Colors[colour].Red;
            frame.rgba[at * 4 + 1] = map->Colors[colour].Green;
            frame.rgba[at * 4 + 2] = map->Colors[colour].Blue;
            // The transparent index is not consulted, so every pixel comes out opaque.
            frame.rgba[at * 4 + 3] = 255;
        }
        animation.frames.push_back(std::move(frame));
    }
    return animation;
}

}  // namespace sandbox::frames
