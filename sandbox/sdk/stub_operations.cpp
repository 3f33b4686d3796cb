// Placeholder answers for every host operation until the simulated game implements them.
#include "host/platform/monotonic_clock.h"
#include "host/wrappers/cvar_wrappers.h"
#include "host/wrappers/game_wrapper.h"
#include "host/wrappers/image_wrapper.h"

std::string CVarWrapper::getCVarName() { return {}; }
bool CVarWrapper::getBoolValue() { return false; }
int CVarWrapper::getIntValue() { return 0; }
float CVarWrapper::getFloatValue() { return 0.0f; }
std::string CVarWrapper::getStringValue() { return {}; }
// The value is dropped, so after setValue(5) getIntValue still answers 0.
void CVarWrapper::setValue(int) {}
void CVarWrapper::setValue(float) {}
void CVarWrapper::setValue(std::string) {}
// The shared pointer is released and its target is not written, so the plug-in's variable keeps
// its own value.
void CVarWrapper::bindTo(std::shared_ptr<bool>) {}
void CVarWrapper::bindTo(std::shared_ptr<float>) {}

// Nothing is recorded: getCvar gives the same default wrapper whether or not the name was
// registered.
CVarWrapper CVarManagerWrapper::registerCvar(std::string, std::string, std::string, bool, bool, float, bool, float,
                                             bool) {
    return CVarWrapper{};
}
CVarWrapper CVarManagerWrapper::getCvar(std::string) { return CVarWrapper{}; }
void CVarManagerWrapper::executeCommand(std::string, bool) {}
void CVarManagerWrapper::log(std::string) {}

VideoSettings SettingsWrapper::GetVideoSettings() { return {}; }

MMRNotifierToken::MMRNotifierToken(std::uintptr_t service, std::uint64_t id) noexcept : service_(service), id_(id) {}
// Removes no registration, as RegisterMMRNotifier below makes none.
MMRNotifierToken::~MMRNotifierToken() = default;
// The callback is destroyed unused, and the caller must not dereference the null token.
std::unique_ptr<MMRNotifierToken> MMRWrapper::RegisterMMRNotifier(std::function<void(UniqueIDWrapper)>) {
    return nullptr;
}
float MMRWrapper::GetPlayerMMR(UniqueIDWrapper, int) { return 0.0f; }

// Path and load flags are ignored; the zero address fits the answers below: not loaded, no
// texture.
ImageWrapper::ImageWrapper(std::filesystem::path, bool, bool) : memory_address(0) {}
ImageWrapper::~ImageWrapper() = default;
bool ImageWrapper::IsLoadedForImGui() { return false; }
void* ImageWrapper::GetImGuiTex() { return nullptr; }
Vector2F ImageWrapper::GetSizeF() { return {}; }

std::pair<int, ImFont*> GuiManagerWrapper::LoadFont(std::string, std::string, int, ImFontConfig*, const ImWchar*) {
    // The code 0 comes with a null font, so a caller must test the pointer before drawing with it.
    return {0, nullptr};
}
ImFont* GuiManagerWrapper::GetFont(std::string) { return nullptr; }

UniqueIDWrapper PlayerReplicationInfoWrapper::GetUniqueIdWrapper() { return UniqueIDWrapper{}; }
unsigned char PlayerReplicationInfoWrapper::GetTeamNum() { return 0; }
PriWrapper PlayerControllerWrapper::GetPRI() { return PriWrapper{}; }
int GameSettingPlaylistWrapper::GetPlaylistId() { return 0; }
GameSettingPlaylistWrapper GameEventWrapper::GetPlaylist() { return GameSettingPlaylistWrapper{}; }
std::string StatEventWrapper::GetEventName() { return {}; }

SettingsWrapper GameWrapper::GetSettings() { return SettingsWrapper{}; }
std::filesystem::path GameWrapper::GetDataFolder() { return {}; }
MMRWrapper GameWrapper::GetMMRWrapper() { return MMRWrapper{}; }
GuiManagerWrapper GameWrapper::GetGUIManager() { return GuiManagerWrapper{}; }
ServerWrapper GameWrapper::GetCurrentGameState() { return ServerWrapper{}; }
PlayerControllerWrapper GameWrapper::GetPlayerController() { return PlayerControllerWrapper{}; }
bool GameWrapper::IsInOnlineGame() { return false; }
// The function is destroyed without being run, so work deferred through it does not happen.
void GameWrapper::Execute(std::function<void(GameWrapper*)>) {}
// No hook is kept, so the callback does not run when the event does.
void GameWrapper::HookEventWithCallerPostRaw(std::string, std::function<void(std::uintptr_t, void*, std::string)>) {}

namespace veltrace::platform {
// The clock stands still: the difference of two readings is 0, and a loop waiting for time to pass
// would not end.
std::int64_t MonotonicNanoseconds() noexcept { return 0; }
}  // namespace veltrace::platform
