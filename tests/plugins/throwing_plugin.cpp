// A plug-in whose onLoad registers a hook and a rating notifier and then throws.
#include <memory>
#include <stdexcept>
#include <string>

#include "host/wrappers/cvar_wrappers.h"
#include "host/wrappers/game_wrapper.h"
#include "tests/plugins/test_plugin_entry_points.h"

using BakkesMod::Plugin::BakkesModPlugin;

namespace {

class ThrowingPlugin final : public BakkesModPlugin {
public:
    void onLoad() override {
        gameWrapper->HookEventWithCallerPost<ServerWrapper>(
            "Function TAGame.GFxHUD_TA.HandleStatTickerMessage",
            [this](ServerWrapper, void*, const std::string&) { cvarManager->log("throwing plugin saw a ticker"); });
        // Held in a member, not a local, so the token outlives the unwinding of onLoad: it lasts
        // as long as the object, which getPlugin had finished constructing before.
        token_ = gameWrapper->GetMMRWrapper().RegisterMMRNotifier(
            [this](UniqueIDWrapper) { cvarManager->log("throwing plugin saw a rating"); });
        auto cell = std::make_shared<float>(0.0f);
        cvarManager->registerCvar("throwing_scale", "2", "", true, true, 1.0f, true, 3.0f, false).bindTo(cell);
        // Comes last so that the hook, the notifier and the variable are all registered when the
        // exception leaves; onLoad's own hold on cell ends with it.
        throw std::runtime_error("onLoad gave up");
    }

private:
    std::unique_ptr<MMRNotifierToken> token_;
};

}  // namespace

VELTRACE_TEST_PLUGIN_ENTRY_POINTS(ThrowingPlugin, "ThrowingPlugin", "throws from onLoad")
