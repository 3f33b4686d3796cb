// A plug-in that reads the team of the stat ticker's player without testing the wrapper first, and
// catches everything around it, as a careful plug-in would: neither may hide what the host crashes on.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "host/wrappers/cvar_wrappers.h"
#include "host/wrappers/game_wrapper.h"
#include "tests/plugins/test_plugin_entry_points.h"

using BakkesMod::Plugin::BakkesModPlugin;

namespace {

class UnguardedTickerPlugin final : public BakkesModPlugin {
public:
    void onLoad() override {
        gameWrapper->HookEventWithCallerPost<ServerWrapper>(
            "Function TAGame.GFxHUD_TA.HandleStatTickerMessage",
            [this](ServerWrapper, void* params, const std::string&) {
                try {
                    std::uint64_t word = 0;
                    std::memcpy(&word, params, sizeof word);
                    PriWrapper player(word);
                    cvarManager->log("team " + std::to_string(player.GetTeamNum()));
                } catch (...) {
                    cvarManager->log("caught");
                }
            });
    }
};

}  // namespace

VELTRACE_TEST_PLUGIN_ENTRY_POINTS(UnguardedTickerPlugin, "UnguardedTicker", "reads an empty wrapper")
