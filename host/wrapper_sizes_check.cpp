// The host library builds, copies and destroys every wrapper it hands over, and the plug-in holds them
// in its own frames: a wrapper one byte larger or smaller here than in the host's SDK corrupts the
// host's objects at the first call. These are the SDK's sizes as libstdc++ on x86-64 lays them out,
// as the Linux builds do; MSVC's standard library is laid out otherwise, so an MSVC build does not
// compile this file.
#include <cstddef>

#include "host/wrappers/cvar_wrappers.h"
#include "host/wrappers/game_wrapper.h"
#include "host/wrappers/image_wrapper.h"

#if !defined(__GLIBCXX__) || !defined(__x86_64__)
#error "the host's wrapper sizes are checked for libstdc++ on x86-64"
#endif

static_assert(sizeof(ObjectWrapper) == 8);
static_assert(sizeof(ActorWrapper) == 16);
static_assert(sizeof(GameEventWrapper) == 24);
static_assert(sizeof(TeamGameEventWrapper) == 32);
static_assert(sizeof(ServerWrapper) == 40);
static_assert(sizeof(PlayerReplicationInfoWrapper) == 24);
static_assert(sizeof(PriXWrapper) == 32);
static_assert(sizeof(PriWrapper) == 40);
static_assert(sizeof(PlayerControllerWrapper) == 24);
static_assert(sizeof(StatEventWrapper) == 16);
static_assert(sizeof(GameSettingPlaylistWrapper) == 16);
static_assert(sizeof(MMRWrapper) == 16);
static_assert(sizeof(GuiManagerWrapper) == 16);
static_assert(sizeof(UniqueIDWrapper) == 8);
static_assert(sizeof(CVarWrapper) == 8);
static_assert(sizeof(CVarManagerWrapper) == 8);
static_assert(sizeof(GameWrapper) == 8);
static_assert(sizeof(SettingsWrapper) == 1);
static_assert(sizeof(ImageWrapper) == 8);
static_assert(sizeof(MMRNotifierToken) == 8);
static_assert(sizeof(VideoSettings) == 112);
static_assert(sizeof(Vector2F) == 8);

static_assert(offsetof(ObjectWrapper, memory_address) == 0);
// VideoSettings holds library types, so it is not standard-layout; GCC still gives its offsets.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(VideoSettings, HDRBrightnessScale) == 8);
static_assert(offsetof(VideoSettings, WindowMode) == 20);
static_assert(offsetof(VideoSettings, Resolution) == 24);
static_assert(offsetof(VideoSettings, MaxFPS) == 56);
static_assert(offsetof(VideoSettings, VideoOptions) == 64);
#pragma GCC diagnostic pop
