// The first script a newcomer plays is the README's example: played here exactly as printed there, it
// must show the overlay and its pop-ups.
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "sandbox/stage/data_folder.h"
#include "sandbox/play/offscreen_frames.h"
#include "sandbox/script/runner.h"
#include "sandbox/script/events.h"
#include "sandbox/game/host.h"
#include "sandbox/game/virtual_clock.h"
#include "sandbox/loader/plugin_loader.h"
#include "support/file_text.h"
#include "support/temporary_folder.h"

namespace {

const std::filesystem::path kSource(VELTRACE_SOURCE_DIR);

// The first fenced block after "For example:" in the README.
std::string ReadmeExample() {
    const std::string readme = veltrace::test::ReadFileText(kSource / "README.md");
    // A failed find gives npos, and a search from npos finds nothing, so one check after all three
    // is enough. If open is npos, open + 4 wraps round to 3, but that only affects a search whose
    // result is then dropped.
    const auto intro = readme.find("For example:");
    // The opening fence must end its line at once. With a language tag after the backticks, this
    // search would run on to a later bare fence.
    const auto open = readme.find("```\n", intro);
    const auto close = readme.find("```", open + 4);
    if (intro == std::string::npos || open == std::string::npos || close == std::string::npos) {
        return {};
    }
    // The fence and its newline take 4 characters: with open at 100 and close at 150, this returns
    // 46 characters from 104.
    return readme.substr(open + 4, close - open - 4);
}

// A frame as the script's own frames come: after a game tick.
std::vector<std::string> Texts(sandbox::Host& host, sandbox::app::OffscreenFrames& frames, const std::string& window) {
    host.Tick();
    frames.Frame();
    std::vector<std::string> texts;
    for (const auto& drawn : frames.WindowTexts(window)) {
        texts.push_back(drawn.text);
    }
    return texts;
}

// Matches whole texts, so \"+12\" does not pass for \"+1\".
bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(ReadmeExample, DrawsTheOverlayAndItsPopUps) {
    const auto parsed = sandbox::app::ParseScript(ReadmeExample(), "README.md");
    // The message is evaluated only on failure, when the variant holds the error; on success that
    // std::get would throw.
    ASSERT_TRUE(std::holds_alternative<std::vector<sandbox::app::ScriptEvent>>(parsed))
        << std::get<sandbox::app::ScriptError>(parsed).Describe();
    const auto& events = std::get<std::vector<sandbox::app::ScriptEvent>>(parsed);
    const auto timeline = std::find_if(events.begin(), events.end(), [](const auto& event) {
        return event.kind == sandbox::app::ScriptEvent::Kind::Timeline;
    });
    ASSERT_NE(timeline, events.end()) << "the example shows its pop-ups in a timeline";

    // Declared before the host so that virtual time, starting at 1000 seconds, is in force for the
    // host's whole life.
    const sandbox::clock::VirtualTimeScope virtualTime(1000 * sandbox::clock::kNanosecondsPerSecond);
    sandbox::app::TemporaryDataFolder data(kSource / "assets");
    const veltrace::test::TemporaryFolder outFolder("veltrace-readme-test");
    const auto& out = outFolder.path();
    std::ostringstream log;
    sandbox::HostOptions options;
    options.dataFolder = data.path();
    options.resolution = "1920x1080";
    // The sink keeps a reference to log, which is declared before the host and so outlives it.
    options.consoleSink = [&log](const std::string& line) { log << sandbox::ShownConsoleLine(line) << '\n'; };
    sandbox::Host host(std::move(options));
    {
        // The block ends the runner, the frames and the loader, in that order, while the host they
        // refer to still exists.
        sandbox::PluginLoader loader(host);
        ASSERT_TRUE(loader.Load(VELTRACE_PLUGIN_LIBRARY));
        sandbox::app::OffscreenFrames frames(host, out);
        sandbox::app::ScriptEventRunner runner(host, frames, log, out);
        const auto names = host.WindowNames();
        ASSERT_EQ(names.size(), 1u);
        for (auto event = events.begin(); event != events.end(); ++event) {
            // The loop uses iterators so that it can recognise the timeline event. The texts are
            // read just before that event runs, with the earlier events already played; reading
            // them costs one extra tick and frame.
            if (event == timeline) {
                const auto shown = Texts(host, frames, names[0]);
                EXPECT_TRUE(Has(shown, "1012")) << "the overlay's rating row\n" << log.str();
                EXPECT_TRUE(Has(shown, "+12")) << "the rating's pop-up\n" << log.str();
                EXPECT_TRUE(Has(shown, "+1")) << "the wins' pop-up\n" << log.str();
            }
            runner.Run(*event);
        }
        EXPECT_TRUE(runner.FailedOutputs().empty()) << log.str();
    }
    // These names come from the README's script, so renaming an output there means changing this
    // list too.
    for (const char* written : {"my-popups.png", "my-after-the-pop-ups.png", "my-summary.txt"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(out / written)) << written;
    }
}

}  // namespace
