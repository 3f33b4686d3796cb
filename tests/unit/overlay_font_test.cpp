#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "overlay/icons_and_font.h"

namespace {

// Answers LoadFont and GetFont as scripted and records what it was asked.
struct ScriptedGuiManager {
    int status = 0;
    ImFont* loaded = nullptr;
    ImFont* registered = nullptr;
    std::vector<std::string>* calls = nullptr;

    std::pair<int, ImFont*> LoadFont(std::string name, std::string file, int size, ImFontConfig* config,
                                     const ImWchar* ranges) {
        calls->push_back("LoadFont " + name + " " + file + " " + std::to_string(size) +
                         (config == nullptr ? " no-config" : " config") + (ranges == nullptr ? " no-ranges" : " ranges"));
        return {status, loaded};
    }
    ImFont* GetFont(std::string name) {
        calls->push_back("GetFont " + name);
        return registered;
    }
};

TEST(OverlayFontAttempt, LogsPerStatusAndStoresWhatGetFontReturnsWheneverLoadFontGaveAFont) {
    ImFont built;
    ImFont registered;
    struct Case {
        int status;
        ImFont* loaded;
        ImFont* registered;
        std::vector<std::string> lines;
        ImFont* stored;
    };
    const std::string kTrying = "TRYING TO LOAD FONTS......";
    const std::string kLoaded = "Font Successfully Loaded.";
    const Case cases[] = {
        {0, nullptr, &registered, {kTrying, "FAIL"}, nullptr},
        {0, &built, &registered, {kTrying, "FAIL", kLoaded}, &registered},
        {1, nullptr, &registered, {kTrying, "Font Loading..."}, nullptr},
        {1, &built, &registered, {kTrying, "Font Loading...", kLoaded}, &registered},
        {2, nullptr, &registered, {kTrying}, nullptr},
        {2, &built, &registered, {kTrying, kLoaded}, &registered},
        {-3, &built, &registered, {kTrying, kLoaded}, &registered},
        // A font that is built but not registered under the name leaves the pointer null for a retry.
        {2, &built, nullptr, {kTrying, kLoaded}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << (c.loaded ? " with" : " without") << " font");
        std::vector<std::string> calls;
        std::vector<std::string> lines;
        ImFont* overlayFont = nullptr;
        int opened = 0;
        veltrace::overlay::AttemptOverlayFont(
            [&] {
                ++opened;
                // The first line is written before the manager is asked for.
                EXPECT_EQ(lines.size(), 1u);
                return ScriptedGuiManager{c.status, c.loaded, c.registered, &calls};
            },
            overlayFont, [&](const char* line) { lines.emplace_back(line); });
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(overlayFont, c.stored);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls[0], "LoadFont UAV-OSD-Sans-Mono UAV-OSD-Sans-Mono.ttf 200 no-config no-ranges");
        EXPECT_EQ(calls.size(), c.loaded ? 2u : 1u);
        if (c.loaded) {
            EXPECT_EQ(calls[1], "GetFont UAV-OSD-Sans-Mono");
        }
    }
}

}  // namespace
