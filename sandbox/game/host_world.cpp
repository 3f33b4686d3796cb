/*
 * Keeps the simulated world: players, the local controller, the current game and its playlist,
 * stat events, ratings and the win tally. players_ owns the player objects, while roles_ and
 * localPri_ merely point at them, so removal has to clear those pointers. Callers receive
 * addresses as integers, with 0 for nothing there. Methods ending in Locked take no lock and rely
 * on the caller holding the world lock; the others take it themselves.
 */
#include <algorithm>

#include "sandbox/game/host.h"

namespace sandbox {

std::uintptr_t Host::MakePlayerLocked(std::string name, std::uint8_t team, std::uint64_t uid) {
    auto player = std::make_unique<PriObject>();
    player->name = std::move(name);
    player->team = team;
    player->uid = uid;
    // Read before the move empties the pointer. The object stays where it is on the heap, so the
    // address holds however players_ grows.
    const auto address = player->Address();
    players_.push_back(std::move(player));
    return address;
}

std::uintptr_t Host::PlayerPri(PlayerRole role) const {
    WorldLock lock(WorldMutex());
    const auto found = roles_.find(role);
    // Zero covers both a role never filled and one whose player was removed, since RemovePlayer
    // keeps the key with a null player.
    return found == roles_.end() || found->second == nullptr ? 0 : found->second->Address();
}

std::uint64_t Host::PlayerUid(PlayerRole role) const {
    WorldLock lock(WorldMutex());
    const auto found = roles_.find(role);
    return found == roles_.end() || found->second == nullptr ? 0 : found->second->uid;
}

std::uintptr_t Host::AddPlayer(std::string name, std::uint8_t team, std::uint64_t uid) {
    WorldLock lock(WorldMutex());
    return MakePlayerLocked(std::move(name), team, uid);
}

void Host::RemovePlayer(std::uintptr_t pri) {
    WorldLock lock(WorldMutex());
    // Roles, local player and controller let go of the player before erase_if destroys it;
    // otherwise they would dangle. An address that matches no player changes nothing.
    for (auto& [role, player] : roles_) {
        if (player != nullptr && player->Address() == pri) {
            player = nullptr;
        }
    }
    if (localPri_ != nullptr && localPri_->Address() == pri) {
        localPri_ = nullptr;
        if (controller_) {
            controller_->pri = 0;
        }
    }
    std::erase_if(players_, [pri](const auto& player) { return player->Address() == pri; });
}

void Host::RemoveLocalController() {
    WorldLock lock(WorldMutex());
    controller_.reset();
}

void Host::RestoreLocalController() {
    WorldLock lock(WorldMutex());
    if (!controller_) {
        controller_ = std::make_unique<ControllerObject>();
        // A controller rebuilt while the local PRI is removed starts with 0, and RestoreLocalPri
        // links it later.
        controller_->pri = (localPri_ != nullptr && !priRemoved_) ? localPri_->Address() : 0;
    }
}

void Host::RemoveLocalPri() {
    WorldLock lock(WorldMutex());
    // Only the controller's link is cut; the player stays in players_ and localPri_. The flag
    // carries the removal over to a controller created later.
    priRemoved_ = true;
    if (controller_) {
        controller_->pri = 0;
    }
}

void Host::RestoreLocalPri() {
    WorldLock lock(WorldMutex());
    priRemoved_ = false;
    if (controller_ && localPri_ != nullptr) {
        controller_->pri = localPri_->Address();
    }
}

void Host::JoinGame(std::optional<int> playlistId, bool online) {
    WorldLock lock(WorldMutex());
    // A fresh game object each time, so wrappers of the previous game go stale.
    game_ = std::make_unique<ServerObject>();
    playlist_.reset();
    if (playlistId) {
        playlist_ = std::make_unique<PlaylistObject>();
        playlist_->id = *playlistId;
        game_->playlist = playlist_->Address();
        // Survives LeaveGame and joins without a playlist, so Tally can still look up the rating
        // of the last playlist played.
        lastPlaylist_ = playlistId;
    }
    online_ = online;
    // Allows the new game to count one win or loss again.
    gameDecided_ = false;
}

void Host::LeaveGame() {
    WorldLock lock(WorldMutex());
    game_.reset();
    playlist_.reset();
    online_ = false;
}

bool Host::InOnlineGame() const {
    WorldLock lock(WorldMutex());
    return online_ && game_ != nullptr;
}

std::uintptr_t Host::CurrentGame() const {
    WorldLock lock(WorldMutex());
    return game_ ? game_->Address() : 0;
}

std::optional<int> Host::CurrentPlaylist() const {
    WorldLock lock(WorldMutex());
    if (!playlist_) {
        return std::nullopt;
    }
    return playlist_->id;
}

std::uintptr_t Host::StatEventLocked(const std::string& name) {
    // The lookup inserts an empty slot for a new name, filled just below; asking for the same name
    // again gives the same address.
    auto& event = statEvents_[name];
    if (!event) {
        event = std::make_unique<StatEventObject>();
        event->name = name;
    }
    return event->Address();
}

std::uintptr_t Host::StatEvent(const std::string& name) {
    WorldLock lock(WorldMutex());
    return StatEventLocked(name);
}

ControllerObject* Host::LocalControllerLocked() const { return controller_.get(); }

ServerObject* Host::CurrentGameLocked() const { return game_.get(); }

void Host::SetRating(std::uint64_t uid, int playlistId, float rating) {
    WorldLock lock(WorldMutex());
    ratings_[{uid, playlistId}] = rating;
}

std::optional<float> Host::RatingLocked(std::uint64_t uid, int playlistId) const {
    const auto found = ratings_.find({uid, playlistId});
    if (found == ratings_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<float> Host::Rating(std::uint64_t uid, int playlistId) const {
    WorldLock lock(WorldMutex());
    return RatingLocked(uid, playlistId);
}

SimulatedTally Host::Tally() const {
    WorldLock lock(WorldMutex());
    SimulatedTally tally = tally_;
    // The rating is looked up on each call, and stays empty without a local player, a last
    // playlist or a stored rating.
    tally.rating.reset();
    if (localPri_ != nullptr && lastPlaylist_) {
        tally.rating = RatingLocked(localPri_->uid, *lastPlaylist_);
    }
    return tally;
}

void Host::TallyTickerLocked(std::uintptr_t tickerPri, const std::string& eventName) {
    // The first Win from a known player decides the game, and later ones are ignored until
    // JoinGame. With the local player on team 0, a ticker from team 0 adds a win and one from team
    // 1 adds a loss and ends the streak.
    if (eventName != "Win" || gameDecided_ || localPri_ == nullptr) {
        return;
    }
    const auto* ticker = FindObject<PriObject>(tickerPri);
    if (ticker == nullptr) {
        return;  // a ticker without a player names no winning team
    }
    gameDecided_ = true;
    if (ticker == localPri_ || ticker->team == localPri_->team) {
        ++tally_.wins;
        ++tally_.streak;
    } else {
        ++tally_.losses;
        tally_.streak = 0;
    }
}

void Host::FireStatTicker(std::uintptr_t tickerPri, const std::string& eventName) {
    // Word 0: the ticker player's PRI, word 1: unused, word 2: the stat event; the rest stay zero.
    std::uint64_t params[kStatTickerWords] = {};
    std::uintptr_t caller = 0;
    {
        WorldLock lock(WorldMutex());
        params[0] = tickerPri;
        params[2] = StatEventLocked(eventName);
        caller = game_ ? game_->Address() : 0;
        TallyTickerLocked(tickerPri, eventName);
    }
    // Called after the lock is released, so hook code does not run under it, and after the tally,
    // so a hook that reads it finds this event counted.
    CallHooks(kStatTickerFunction, caller, params);
}

}  // namespace sandbox
