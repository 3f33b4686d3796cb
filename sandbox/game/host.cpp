/*
 * Holds one sandboxed game's state and the plug-in code registered with it, and runs that code.
 * Each plug-in has an owner number, a seat its wrappers find the host through, and registrations:
 * hooks, notifiers, queued functions and windows. Registrations are added under the world lock;
 * calls copy the matching ones under that lock, release it and go through the callback gate.
 * RevokeOwner and RemoveNotifierLocked take registrations out of the containers first, then wait
 * at the gate, then free their code. Methods ending in Locked expect the caller to hold the world
 * lock.
 */
#include "sandbox/game/host.h"

#include <algorithm>
#include <typeinfo>

#include <fmt/format.h>

#include "host/plugin/plugin_descriptor.h"
#include "sandbox/game/host_gui_state.h"
#include "sandbox/gui/host_gui_assets.h"

namespace sandbox {

namespace {

// Oldest first.
std::vector<Host*>& LiveHosts() REQUIRES(WorldMutex()) {
    // Allocated once and not freed, so a host destroyed during static teardown can still take
    // itself off the list.
    static auto* hosts = new std::vector<Host*>();
    return *hosts;
}

// The sandbox tells plug-ins apart by their seats; the type the real host passes is not needed.
const std::type_index kPluginType = typeid(BakkesMod::Plugin::BakkesModPlugin);

}  // namespace

// A configuration folder counts only when a data folder is given too; otherwise cfg below the data
// folder is used, so a data folder "d" alone gives "d/cfg".
Host::Host(HostOptions options)
    : dataFolder_(options.dataFolder),
      configFolder_(options.configFolder.empty() || options.dataFolder.empty() ? options.dataFolder / "cfg"
                                                                               : options.configFolder),
      sink_(std::move(options.consoleSink)),
      resolution_(options.resolution),
      menuToggleAtNextTick_(options.menuToggleAtNextTick),
      gui_(std::make_unique<Gui>()),
      guiAssets_(std::make_unique<HostGuiAssets>(dataFolder_, [this](const std::string& line) { Note(line); })) {
    guiManagerAddress_ = guiAssets_->GuiManagerAddress();
    WorldLock lock(WorldMutex());
    roles_[PlayerRole::Self] = FindObject<PriObject>(MakePlayerLocked("You", 0, 76561198000000001ULL));
    roles_[PlayerRole::Mate] = FindObject<PriObject>(MakePlayerLocked("Mate", 0, 76561198000000002ULL));
    roles_[PlayerRole::Opponent] = FindObject<PriObject>(MakePlayerLocked("Opponent", 1, 76561198000000003ULL));
    localPri_ = roles_[PlayerRole::Self];
    controller_ = std::make_unique<ControllerObject>();
    controller_->pri = localPri_->Address();
    LoadConfigLocked();
    // Listed last, once the players and configuration are in place, so a host that throws on the
    // way here is not left in the list.
    LiveHosts().push_back(this);
}

Host::~Host() {
    WorldLock lock(WorldMutex());
    // Nothing may find this host (or its objects) once its members start going away.
    UnregisterObject(Address());
    std::erase(LiveHosts(), this);
    seats_.clear();
    cvars_.clear();
    statEvents_.clear();
    controller_.reset();
    game_.reset();
    playlist_.reset();
    roles_.clear();
    localPri_ = nullptr;
    players_.clear();
    hooks_.clear();
    notifiers_.clear();
    queue_.clear();
    windows_.clear();
    lock.unlock();
    gui_.reset();
}

Host* Host::FromAddress(std::uintptr_t address) noexcept { return FindObject<Host>(address); }

// The owner is written as soon as the seat is found, even if its host is gone; with an unknown
// seat it stays untouched.
Host* Host::FromSeat(std::uintptr_t seat, std::uint64_t& owner) noexcept {
    const PluginSeat* found = FindObject<PluginSeat>(seat);
    if (found == nullptr) {
        return nullptr;
    }
    owner = found->owner;
    return FromAddress(found->host);
}

// The youngest live host answers, as new ones go to the back of the list.
Host* Host::SettingsHostLocked() noexcept { return LiveHosts().empty() ? nullptr : LiveHosts().back(); }

void Host::SetFaults(const HostFaults& faults) {
    guiAssets_->Fonts().ForceAnswers(faults.fontStatus, faults.fontLookupFails);
    WorldLock lock(WorldMutex());
    faults_ = faults;
}

std::uint64_t Host::NewOwner() {
    WorldLock lock(WorldMutex());
    return nextId_++;
}

std::uintptr_t Host::SeatLocked(std::uint64_t owner) {
    // Made on first use and then reused, so the wrappers of one owner share a seat address.
    auto& seat = seats_[owner];
    if (!seat) {
        seat = std::make_unique<PluginSeat>();
        seat->host = Address();
        seat->owner = owner;
    }
    return seat->Address();
}

std::shared_ptr<CVarManagerWrapper> Host::MakeCVarManager(std::uint64_t owner) {
    WorldLock lock(WorldMutex());
    return std::make_shared<CVarManagerWrapper>(SeatLocked(owner), kPluginType);
}

std::shared_ptr<GameWrapper> Host::MakeGameWrapper(std::uint64_t owner) {
    WorldLock lock(WorldMutex());
    return std::make_shared<GameWrapper>(SeatLocked(owner), BakkesMod::Plugin::kPluginKindStandard, kPluginType);
}

void Host::AddPluginWindows(std::uint64_t owner, BakkesMod::Plugin::BakkesModPlugin* plugin) {
    if (plugin == nullptr) {
        return;
    }
    auto entry = std::make_shared<Window>();
    entry->owner = owner;
    // The window interfaces are separate bases a plug-in may have, so each is probed at run time;
    // a plug-in with neither adds no entry.
    entry->window = dynamic_cast<BakkesMod::Plugin::PluginWindow*>(plugin);
    entry->settings = dynamic_cast<BakkesMod::Plugin::PluginSettingsWindow*>(plugin);
    if (entry->window == nullptr && entry->settings == nullptr) {
        return;
    }
    // The names are asked once, here, so that "togglemenu" never has to call into the plug-in to find it.
    try {
        if (entry->window != nullptr) {
            entry->menuName = entry->window->MenuName();
        }
        if (entry->settings != nullptr) {
            entry->settingsName = entry->settings->SettingsPageName();
        }
    } catch (...) {
        Note("A plug-in failed to name its window; its window is not shown.");
        return;
    }
    // Taken only now, so the plug-in's naming code above ran without the world lock.
    WorldLock lock(WorldMutex());
    entry->id = nextId_++;
    windows_.push_back(std::move(entry));
}

void Host::RevokeOwner(std::uint64_t owner) {
    WorldLock lock(WorldMutex());
    // Keeps the registrations alive after they leave the containers, because the wait in Revoke
    // lets go of the world lock and other threads may change the containers meanwhile.
    std::vector<std::shared_ptr<CallbackRegistration>> revoked;
    const auto collect = [&](auto& container) {
        for (const auto& entry : container) {
            if (entry->owner == owner) {
                revoked.push_back(entry);
            }
        }
        container.erase(std::remove_if(container.begin(), container.end(),
                                       [owner](const auto& entry) { return entry->owner == owner; }),
                        container.end());
    };
    collect(hooks_);
    collect(notifiers_);
    collect(queue_);
    collect(windows_);
    // Emptying the containers comes first, so a thread that gets the lock during a wait can no
    // longer find these entries there.
    for (const auto& entry : revoked) {
        gate_.Revoke(lock, *entry);
    }
    // The function objects' code lives in the plug-in's library: free them while it is still loaded,
    // whoever else still holds the registration.
    for (const auto& entry : revoked) {
        if (entry->running.empty()) {  // not while this very thread is still inside it
            entry->ReleaseCode();
        }
    }
}

void Host::ReportEscape(const std::string& what, const std::string& reason) {
    Note(fmt::format("A plug-in's {} failed: {}", what, reason));
}

// Must run without the world lock, which the gate takes itself. A registration revoked after the
// list was copied is skipped by the gate, and one that throws is reported without stopping those
// after it.
template <typename Registration, typename Call>
void Host::InvokeEach(const std::vector<std::shared_ptr<Registration>>& registrations, const std::string& what,
                      Call call) {
    const std::function<void(const std::string&)> onEscape = [this, &what](const std::string& reason) {
        ReportEscape(what, reason);
    };
    for (const auto& registration : registrations) {
        gate_.Invoke(*registration, [&] { call(*registration); }, onEscape);
    }
}

void Host::CallHooks(const std::string& functionName, std::uintptr_t caller, void* params) {
    // A copy, so a hook may add or remove hooks while it runs; one added meanwhile first runs at
    // the next call.
    std::vector<std::shared_ptr<Hook>> matching;
    {
        WorldLock lock(WorldMutex());
        for (const auto& hook : hooks_) {
            if (hook->functionName == functionName) {
                matching.push_back(hook);
            }
        }
    }
    InvokeEach(matching, "hook", [&](Hook& hook) { hook.callback(caller, params, functionName); });
}

void Host::ReportRating(std::uint64_t uid) {
    std::vector<std::shared_ptr<Notifier>> notifiers;
    std::function<void()> before;
    {
        WorldLock lock(WorldMutex());
        notifiers = notifiers_;
        before = beforeNotifierCall_;
    }
    const std::uintptr_t id = UniqueIdAddress(uid);
    InvokeEach(notifiers, "rating notifier", [id, &before](Notifier& notifier) {
        // Runs inside the gate, with the notifier already counted as running, so a revocation from
        // another thread at this point has to wait.
        if (before) {
            before();
        }
        notifier.callback(UniqueIDWrapper(id));
    });
}

void Host::SetBeforeNotifierCall(std::function<void()> seam) {
    WorldLock lock(WorldMutex());
    beforeNotifierCall_ = std::move(seam);
}

std::size_t Host::NotifierCount() const {
    WorldLock lock(WorldMutex());
    return notifiers_.size();
}

void Host::Tick() {
    std::vector<std::string> heldToggles;
    {
        WorldLock lock(WorldMutex());
        heldToggles.swap(heldMenuToggles_);
    }
    for (const std::string& menuName : heldToggles) {
        ToggleMenu(menuName, true);
    }
    std::vector<std::shared_ptr<Queued>> due;
    {
        WorldLock lock(WorldMutex());
        // Swapping empties the queue, so each function runs once, and one queued by another waits
        // for the next tick rather than extending this one.
        due.swap(queue_);
    }
    InvokeEach(due, "queued function", [](Queued& queued) {
        // Lives for this one call only, so the pointer handed to the function is not valid after
        // it returns.
        GameWrapper wrapper(queued.seat, BakkesMod::Plugin::kPluginKindStandard, kPluginType);
        queued.function(&wrapper);
    });
}

void Host::AddHookLocked(std::uint64_t owner, const std::string& functionName,
                         std::function<void(std::uintptr_t, void*, std::string)> callback) {
    auto hook = std::make_shared<Hook>();
    hook->id = nextId_++;
    hook->owner = owner;
    hook->functionName = functionName;
    hook->callback = std::move(callback);
    hooks_.push_back(std::move(hook));
}

void Host::QueueExecuteLocked(std::uint64_t owner, std::function<void(GameWrapper*)> function) {
    auto queued = std::make_shared<Queued>();
    queued->id = nextId_++;
    queued->owner = owner;
    queued->seat = SeatLocked(owner);
    queued->function = std::move(function);
    queue_.push_back(std::move(queued));
}

std::uintptr_t Host::AddNotifierLocked(std::uint64_t owner, std::function<void(UniqueIDWrapper)> callback) {
    auto notifier = std::make_shared<Notifier>();
    notifier->id = nextId_++;
    notifier->owner = owner;
    notifier->host = Address();
    notifier->callback = std::move(callback);
    // Read before the move below, which leaves notifier null.
    const std::uintptr_t token = notifier->RegisteredObject<ObjectKind::Notifier>::Address();
    notifiers_.push_back(std::move(notifier));
    return token;
}

void Host::RemoveNotifierAt(WorldLock& lock, std::uintptr_t token) {
    Notifier* notifier = FindObject<Notifier>(token);
    Host* host = notifier == nullptr ? nullptr : FromAddress(notifier->host);
    if (host != nullptr) {
        host->RemoveNotifierLocked(lock, *notifier);
    }
}

void Host::RemoveNotifierLocked(WorldLock& lock, Notifier& removed) {
    const auto found = std::find_if(notifiers_.begin(), notifiers_.end(),
                                    [&removed](const auto& notifier) { return notifier.get() == &removed; });
    // An earlier removal or RevokeOwner may have taken it out already, and then nothing is left to
    // do here.
    if (found == notifiers_.end()) {
        return;
    }
    // Moved out so the notifier outlives the erase and the wait, during which the world lock is
    // released.
    const auto notifier = std::move(*found);
    notifiers_.erase(found);
    gate_.Revoke(lock, *notifier);
    // An entry still running here means this thread is inside the callback, whose function object
    // must survive until it returns.
    if (notifier->running.empty()) {
        notifier->ReleaseCode();
    }
}

}  // namespace sandbox
