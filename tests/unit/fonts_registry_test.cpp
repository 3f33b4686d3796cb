#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include "host/wrappers/gui_manager_wrapper.h"
#include "sandbox/gui/font_file_check.h"
#include "sandbox/gui/font_registry.h"
#include "sandbox/gui/frame_boundary.h"
#include "sandbox/gui/image_store.h"
#include "sandbox/gui/texture_uploader.h"
#include "support/file_text.h"
#include "support/host_crash_check.h"
#include "unit/images_test_files.h"

namespace {

using sandbox::FontRegistry;
using sandbox::kFontFailed;
using sandbox::kFontQueued;
using sandbox::kFontReady;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The plug-in's own font, as shipped.
const std::filesystem::path kMono = std::filesystem::path(VELTRACE_SOURCE_DIR) / "assets" / "UAV-OSD-Sans-Mono.ttf";

// A registry over a scratch data folder, its console, and a render side with a fake uploader.
class FontsRegistry : public ::testing::Test {
public:  // the case table's lambdas arrange through a fixture reference
    void InstallDataFont(const std::string& name) {
        std::filesystem::create_directories(folder_.Path() / "fonts");
        std::filesystem::copy_file(kMono, folder_.Path() / "fonts" / name);
    }
    void Boundary() { boundary_.Run(atlas_); }
    GuiManagerWrapper Manager() { return GuiManagerWrapper(reinterpret_cast<std::uintptr_t>(&fonts_)); }

    ScratchFolder folder_;
    std::vector<std::string> console_;
    sandbox::ConsoleSink say_ = [this](const std::string& line) { console_.push_back(line); };
    FontRegistry fonts_{folder_.Path(), say_};
    sandbox::ImageStore images_{say_};
    sandbox::DrawListOnlyUploader uploader_;
    sandbox::FrameBoundary boundary_{images_, fonts_, uploader_};
    ImFontAtlas atlas_;
};

TEST_F(FontsRegistry, FirstCallIsQueuedAndTheFontArrivesAfterTheNextFrameBoundary) {
    InstallDataFont("UAV-OSD-Sans-Mono.ttf");
    GuiManagerWrapper manager = Manager();

    EXPECT_EQ(manager.LoadFont("UAV-OSD-Sans-Mono", "UAV-OSD-Sans-Mono.ttf", 200),
              std::make_tuple(kFontQueued, static_cast<ImFont*>(nullptr)));
    EXPECT_EQ(std::get<0>(manager.LoadFont("UAV-OSD-Sans-Mono", "UAV-OSD-Sans-Mono.ttf", 200)), kFontQueued);
    EXPECT_EQ(manager.GetFont("UAV-OSD-Sans-Mono"), nullptr);

    Boundary();
    const auto [status, font] = manager.LoadFont("UAV-OSD-Sans-Mono", "UAV-OSD-Sans-Mono.ttf", 200);
    EXPECT_EQ(status, kFontReady);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(manager.GetFont("UAV-OSD-Sans-Mono"), font);
    EXPECT_EQ(font->FontSize, 200.0f);
    EXPECT_NE(font->FindGlyphNoFallback('7'), nullptr);
    EXPECT_NE(font->FindGlyphNoFallback('+'), nullptr);

    // The GUI's default font stays the library's own, and the atlas was uploaded for drawing.
    ASSERT_EQ(atlas_.Fonts.Size, 2);
    EXPECT_NE(atlas_.Fonts[0], font);
    EXPECT_EQ(uploader_.LabelOf(atlas_.TexID), "font atlas");
    EXPECT_THAT(console_, IsEmpty());
}

TEST_F(FontsRegistry, RebuildReplacesTheAtlasTextureAndKeepsEarlierFonts) {
    InstallDataFont("a.ttf");
    InstallDataFont("b.ttf");
    fonts_.Load("a", "a.ttf", 20, nullptr, nullptr);
    Boundary();
    ImFont* first = fonts_.Get("a");
    void* firstTexture = atlas_.TexID;

    fonts_.Load("b", "b.ttf", 30, nullptr, nullptr);
    Boundary();
    EXPECT_EQ(fonts_.Get("a"), first);
    EXPECT_NE(fonts_.Get("b"), nullptr);
    EXPECT_NE(atlas_.TexID, firstTexture);
    EXPECT_EQ(uploader_.LiveCount(), 1u);

    Boundary();  // nothing new: no rebuild, same texture
    EXPECT_EQ(uploader_.LiveCount(), 1u);
    boundary_.Shutdown(atlas_);
    EXPECT_EQ(uploader_.LiveCount(), 0u);
}

TEST_F(FontsRegistry, FontsThatCannotBeUsedFailWithOneConsoleLineHoweverOftenAskedFor) {
    struct Case {
        std::string name;
        std::function<void(FontsRegistry&)> arrange;
        int size;
        std::string said;
        std::size_t lines = 1;
    };
    const Case cases[] = {
        // No other font stands in, as none does in the game.
        {"missing", [](FontsRegistry&) {}, 200, "Font \"F.ttf\" is not in "},
        {"missing beside another font", [](FontsRegistry& t) { t.InstallDataFont("G.ttf"); }, 200,
         "Font \"F.ttf\" is not in "},
        {"not a font", [](FontsRegistry& t) { t.folder_.WriteBytes("fonts/F.ttf", "plain text, no glyphs"); }, 200,
         "could not be read as a font: not a font file FreeType can open"},
        {"empty file", [](FontsRegistry& t) { t.folder_.WriteBytes("fonts/F.ttf", ""); }, 200, "could not be read"},
        {"a folder", [](FontsRegistry& t) { std::filesystem::create_directories(t.folder_.Path() / "fonts/F.ttf"); },
         200, "could not be read as a font: it is a folder"},
        {"size zero", [](FontsRegistry& t) { t.InstallDataFont("F.ttf"); }, 0, "size 0"},
        {"size negative", [](FontsRegistry& t) { t.InstallDataFont("F.ttf"); }, -3, "size -3"},
        {"size huge", [](FontsRegistry& t) { t.InstallDataFont("F.ttf"); }, 100000, "size 100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder_.Path() / "fonts");
        console_.clear();
        c.arrange(*this);
        const std::string name = "font for " + c.name;
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(Manager().LoadFont(name, "F.ttf", c.size),
                      std::make_tuple(kFontFailed, static_cast<ImFont*>(nullptr)));
            Boundary();
        }
        EXPECT_EQ(Manager().GetFont(name), nullptr);
        ASSERT_EQ(console_.size(), c.lines);
        EXPECT_THAT(console_.back(), HasSubstr(c.said));
    }
}

// A font cut short used to crash the atlas builder (20,000 bytes) or build without digits (300,000);
// no other font stands in for it.
TEST_F(FontsRegistry, DamagedDataFolderFontFailsEveryTimeWithOneLine) {
    const std::string whole = veltrace::test::ReadFileText(kMono);
    for (const std::size_t cut : {std::size_t{100}, std::size_t{20000}, std::size_t{300000}}) {
        SCOPED_TRACE(cut);
        console_.clear();
        folder_.WriteBytes("fonts/UAV-OSD-Sans-Mono.ttf", whole.substr(0, cut));
        const std::string name = "cut at " + std::to_string(cut);
        for (int frame = 0; frame < 2; ++frame) {
            EXPECT_EQ(fonts_.Load(name, "UAV-OSD-Sans-Mono.ttf", 20, nullptr, nullptr).first, kFontFailed);
            Boundary();
        }
        EXPECT_EQ(fonts_.Get(name), nullptr);
        ASSERT_EQ(console_.size(), 1u);
        EXPECT_THAT(console_[0], HasSubstr("UAV-OSD-Sans-Mono.ttf\" could not be read as a font: "));
    }
}

// The font fuzzer's seed is a minimal font with only the overlay's characters: it must pass the
// check, or the fuzzer would never reach the atlas build. Without the digits' glyph outlines it fails.
TEST(FontsCheck, MinimalFontWithTheOverlaysCharactersPassesAndDamageIsNamed) {
    const std::string seed = veltrace::test::ReadFileText(std::filesystem::path(VELTRACE_SOURCE_DIR) / "fuzz" /
                                                          "corpus" / "font" / "overlay_boxes.ttf");
    ASSERT_FALSE(seed.empty());
    EXPECT_EQ(sandbox::CheckFontBytes(seed, 20.0f), std::nullopt);
    EXPECT_EQ(sandbox::CheckFontBytes(seed.substr(0, 200), 20.0f).value_or(""), "not a font file FreeType can open");
    EXPECT_EQ(sandbox::CheckFontBytes(std::string_view(seed).substr(0, 0), 20.0f).value_or(""),
              "not a font file FreeType can open");
}

// Found by the font fuzzer, each a font FreeType opens that the atlas builder would crash or abort on:
// a table directory that lists "loca" twice (the builder reads the first, the check read the second),
// and a composite glyph whose component is placed by matching points (an assertion in the builder).
TEST(FontsCheck, FontsTheFuzzerFoundAreRefused) {
    for (const char* name : {"duplicate_loca_table.ttf", "component_by_matching_points.ttf"}) {
        SCOPED_TRACE(name);
        const std::string font = veltrace::test::ReadFileText(std::filesystem::path(VELTRACE_SOURCE_DIR) / "fuzz" /
                                                              "corpus" / "font" / name);
        ASSERT_FALSE(font.empty());
        EXPECT_NE(sandbox::CheckFontBytes(font, 20.0f), std::nullopt);
    }
}

TEST_F(FontsRegistry, CallersGlyphRangesNeedNotOutliveTheCall) {
    InstallDataFont("F.ttf");
    {
        ImWchar ranges[] = {'0', '9', 0};
        fonts_.Load("digits", "F.ttf", 40, nullptr, ranges);
        ranges[0] = 'a';
        ranges[1] = 'z';
    }
    Boundary();
    ImFont* font = fonts_.Get("digits");
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->FindGlyphNoFallback('5'), nullptr);
    EXPECT_EQ(font->FindGlyphNoFallback('q'), nullptr);
}

// The GUI manager is a game object like the others: the real host reads it at its address.
TEST_F(FontsRegistry, AnEmptyManagerIsACrashAndAnswersNothing) {
    GuiManagerWrapper empty(0);
    EXPECT_EQ(empty.LoadFont("x", "x.ttf", 20), std::make_tuple(kFontFailed, static_cast<ImFont*>(nullptr)));
    veltrace::test::ExpectHostCrash("LoadFont on an empty GuiManagerWrapper: the real host would crash here");
    EXPECT_EQ(empty.GetFont("x"), nullptr);
    veltrace::test::ExpectHostCrash("GetFont on an empty GuiManagerWrapper: the real host would crash here");
}

}  // namespace
