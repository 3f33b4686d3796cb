// Checks a screenshot of the windowed sandbox: not blank, and the overlay drawn in its lower right.
#include <cstdio>
#include <set>

#include <stb_image.h>

namespace {

constexpr int kFewestColours = 40;
constexpr int kFewestOverlayPixels = 30;

// The limits keep the two tests apart: (60, 220, 90) is green, while (255, 255, 255) is not
// because its red is not below 130, so no pixel counts for both.
bool Green(const unsigned char* p) { return p[1] > 170 && p[0] < 130 && p[2] < 130; }
bool White(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_smoke_check PNG\n");
        return 2;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels makes each pixel four bytes whatever the file holds, which the stride
    // below relies on; channels gets the file's own count.
    unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 4);
    if (pixels == nullptr) {
        std::fprintf(stderr, "%s: not a readable PNG\n", argv[1]);
        return 1;
    }
    std::set<unsigned> colours;
    int green = 0;
    int white = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = pixels + (static_cast<long>(y) * width + x) * 4;
            // Packs (1, 2, 3) as 0x010203; alpha is left out, so it cannot add colours.
            colours.insert(static_cast<unsigned>(p[0]) << 16 | static_cast<unsigned>(p[1]) << 8 | p[2]);
            if (x >= width / 2 && y >= height / 2) {
                green += Green(p) ? 1 : 0;
                white += White(p) ? 1 : 0;
            }
        }
    }
    stbi_image_free(pixels);
    const int distinct = static_cast<int>(colours.size());
    std::printf("%s: %dx%d, %d colours; lower right: %d green pop-up and %d white value pixels\n", argv[1], width,
                height, distinct, green, white);
    // Each minimum must be met by itself: 40 colours pass and 39 fail, and many green pixels
    // cannot make up for missing white ones.
    if (distinct < kFewestColours || green < kFewestOverlayPixels || white < kFewestOverlayPixels) {
        std::fprintf(stderr,
                     "the window's picture is blank or lacks the overlay (need %d colours and %d pixels of each)\n",
                     kFewestColours, kFewestOverlayPixels);
        return 1;
    }
    return 0;
}
