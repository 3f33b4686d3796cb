#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "sandbox/stage/data_folder.h"
#include "sandbox/stage/options.h"
#include "sandbox/game/host.h"
#include "sandbox/game/virtual_clock.h"
#include "sandbox/stage/plugin_slot.h"

namespace sandbox::app {

struct StageSetUp : StageOptions {
    bool virtualTime = false;
    // Load the plug-in from private copies of its library, so it may be rebuilt while it runs.
    bool copyPlugin = false;
};

// What `play` and `window` both stand on: the clock, the data folder, the output folder, a host whose
// console lines are echoed to `out` (the run's ProgramOutput: standard output and the --log file), and a
// loader for the plug-in. Members end in reverse order, so
// the plug-in is released before the host and the clock turns real again last.
class Stage {
public:
    Stage(const StageSetUp& options, std::ostream& out);
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Says on `err` when the plug-in could not be loaded.
    [[nodiscard]] bool LoadPlugin(std::ostream& err);

    Host& host() { return host_; }
    PluginSlot& plugin() { return plugin_; }

private:
    HostOptions HostOptionsFor(const StageSetUp& options, std::ostream& out);

    std::optional<clock::VirtualTimeScope> virtualTime_;
    ChosenDataFolder dataFolder_;
    Host host_;
    std::optional<OwnTemporaryFolder> copies_;
    PluginSlot plugin_;
};

}  // namespace sandbox::app
