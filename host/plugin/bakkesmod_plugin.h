#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CVarManagerWrapper;
class GameWrapper;

namespace BakkesMod::Plugin {

// The base every plug-in object starts with. Its special members are defined out of line so that
// each plug-in library carries and exports them itself.
class BakkesModPlugin {
public:
    BakkesModPlugin();
    BakkesModPlugin(const BakkesModPlugin& other);
    BakkesModPlugin(BakkesModPlugin&& other) noexcept;
    // Not virtual: plug-in objects are destroyed through PluginSettingsWindow's destructor.
    ~BakkesModPlugin();
    BakkesModPlugin& operator=(const BakkesModPlugin& other);
    BakkesModPlugin& operator=(BakkesModPlugin&& other) noexcept;

    virtual void onLoad();
    virtual void onUnload();

    // Filled by the host before onLoad.
    std::shared_ptr<CVarManagerWrapper> cvarManager;
    std::shared_ptr<GameWrapper> gameWrapper;
};

class PluginSettingsWindow {
public:
    virtual ~PluginSettingsWindow() = default;
    virtual void RenderSettings() = 0;
    virtual std::string SettingsPageName() = 0;
    virtual void AttachGuiContext(std::uintptr_t ctx) = 0;
};

class PluginWindow {
public:
    virtual void DrawFrame() = 0;
    virtual std::string MenuName() = 0;
    virtual std::string MenuTitle() = 0;
    virtual void AttachGuiContext(std::uintptr_t ctx) = 0;
    virtual bool WantsInputBlocked() = 0;
    virtual bool IsOverlayActive() = 0;
    virtual void WindowOpened() = 0;
    virtual void WindowClosed() = 0;

protected:
    ~PluginWindow() = default;
};

}  // namespace BakkesMod::Plugin
