// A plug-in whose onLoad registers a hook and a rating notifier and then throws.
#include <memory>
#include <stdexcept>
#include <string>

#include "host/plugin/plugin_descriptor.h"
#include "host/wrappers/cvar_wrappers.h"
#include "host/wrappers/game_wrapper.h"

using BakkesMod::Plugin::BakkesModPlugin;
using BakkesMod::Plugin::PluginDescriptor;

namespace {

class ThrowingPlugin final : public BakkesModPlugin {
public:
    void onLoad() override {
        gameWrapper->HookEventWithCallerPost<ServerWrapper>(
            "Function TAGame.GFxHUD_TA.HandleStatTickerMessage",
            [this](ServerWrapper, void*, std::string) { cvarManager->log("throwing plugin saw a ticker"); });
        token_ = gameWrapper->GetMMRWrapper().RegisterMMRNotifier(
            [this](UniqueIDWrapper) { cvarManager->log("throwing plugin saw a rating"); });
        auto cell = std::make_shared<float>(0.0f);
        cvarManager->registerCvar("throwing_scale", "2", "", true, true, 1.0f, true, 3.0f, false).bindTo(cell);
        throw std::runtime_error("onLoad gave up");
    }

private:
    std::unique_ptr<MMRNotifierToken> token_;
};

std::shared_ptr<BakkesModPlugin> singleton;

}  // namespace

extern "C" {

std::shared_ptr<BakkesModPlugin>* getPlugin();
void deleteMe();
extern const PluginDescriptor exports;

std::shared_ptr<BakkesModPlugin>* getPlugin() {
    if (!singleton) {
        singleton = std::make_shared<ThrowingPlugin>();
    }
    return &singleton;
}

void deleteMe() { singleton.reset(); }

const PluginDescriptor exports{95, 0, __FILE__, "ThrowingPlugin", "throws from onLoad", "0", 1, 0, &getPlugin, &deleteMe};

}  // extern "C"
