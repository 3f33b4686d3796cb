/*
 * Runs the text console of the simulated host: it keeps the log, interprets typed lines, and holds
 * the console variables together with their saved copy on disk. A typed line is tried first as a
 * built-in command, then as a variable to print or set. A set that changes a saved variable
 * rewrites the configuration at once. Values travel between the live variables and savedValues_,
 * which also remembers variables that are not registered now. Functions ending in Locked expect
 * WorldMutex() to be held; the others take it themselves where they need it, and plug-in code is
 * called only after it is released.
 */
#include <algorithm>

#include <fmt/format.h>

#include "sandbox/console/cvar_value_text.h"
#include "sandbox/console/file_replacement.h"
#include "sandbox/game/host.h"

namespace sandbox {

namespace {

// Strips the blanks around the text, then at most one pair of enclosing quotes: "a b" in quotes
// becomes a b, and blanks inside the quotes survive. A lone quote character is shorter than two
// and stays as it is.
std::string Unquoted(std::string_view text) {
    text = TrimBlanks(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
    }
    return std::string(text);
}

// ExecuteConsoleLine ends the command word at the first space or tab, so a variable with a blank
// in its name could never be reached from the console.
bool IsUsableCvarName(const std::string& name) {
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '"' || c == '\0';
    });
}

}  // namespace

// lines_ and lineOwners_ run in parallel, so each push to one needs a push to the other. The sink
// is called with WorldMutex() held and so must not call back into the host's public operations.
void Host::LogLocked(const std::string& line, std::uint64_t owner) {
    lines_.push_back(line);
    lineOwners_.push_back(owner);
    if (sink_) {
        try {
            sink_(line);
        } catch (...) {  // NOLINT(bugprone-empty-catch)
            // The echo is a convenience; the line is kept either way.
        }
    }
}

void Host::Log(const std::string& line) {
    WorldLock lock(WorldMutex());
    LogLocked(line);
}

void Host::NoteLocked(const std::string& text) { LogLocked(std::string(kSandboxNotePrefix) + text); }

void Host::Note(const std::string& text) {
    WorldLock lock(WorldMutex());
    NoteLocked(text);
}

void Host::EchoEvent(const std::string& line) {
    WorldLock lock(WorldMutex());
    lines_.push_back(line);
    // Owner 0 marks the line as the host's own and keeps the two lists the same length, which
    // ConsoleLinesFrom relies on when it indexes both.
    lineOwners_.push_back(0);
}

std::vector<std::string> Host::ConsoleLines() const {
    WorldLock lock(WorldMutex());
    return lines_;
}

std::vector<std::string> Host::ConsoleLinesFrom(std::uint64_t owner) const {
    WorldLock lock(WorldMutex());
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lineOwners_[i] == owner) {
            lines.push_back(lines_[i]);
        }
    }
    return lines;
}

void Host::ClearConsole() {
    WorldLock lock(WorldMutex());
    lines_.clear();
    lineOwners_.clear();
}

std::filesystem::path Host::ConfigPath() const { return configFolder_ / "config.cfg"; }

std::optional<std::string> Host::CvarValue(const std::string& name) const {
    WorldLock lock(WorldMutex());
    const CVarObject* cvar = FindCvarLocked(name);
    return cvar != nullptr ? std::optional<std::string>(cvar->value) : std::nullopt;
}

// Needs no lock, because the folder is set once by the constructor and does not change afterwards.
std::filesystem::path Host::DataFolder() const { return dataFolder_; }

std::string Host::Resolution() const {
    WorldLock lock(WorldMutex());
    return resolution_;
}

void Host::SetResolution(std::string resolution) {
    WorldLock lock(WorldMutex());
    resolution_ = std::move(resolution);
}

void Host::SetMenuToggleAtNextTick(bool atNextTick) {
    WorldLock lock(WorldMutex());
    menuToggleAtNextTick_ = atNextTick;
}

// Splits at the first blank: for volume "0.5" the command is volume and the argument, quotes
// included, is "0.5". A blank line counts as handled.
bool Host::ExecuteConsoleLine(const std::string& line) {
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty()) {
        return true;
    }
    const auto blank = trimmed.find_first_of(" \t");
    const std::string command(trimmed.substr(0, blank));
    const std::string argument =
        blank == std::string_view::npos ? std::string() : std::string(TrimBlanks(trimmed.substr(blank)));
    // Runs before the lock is taken, since the built-in commands lock for themselves. It also
    // means that a variable named like a built-in command cannot be read or set from the console.
    if (RunConsoleCommand(command, argument)) {
        return true;
    }
    WorldLock lock(WorldMutex());
    CVarObject* cvar = FindCvarLocked(command);
    if (cvar == nullptr) {
        LogLocked(fmt::format("Unknown command: {}", trimmed));
        return false;
    }
    // Tested before the quotes come off: a name alone prints the value, while a name followed by
    // an empty pair of quotes goes on to assign empty text.
    if (argument.empty()) {
        LogLocked(fmt::format("{} \"{}\"", cvar->name, cvar->value));
        return true;
    }
    AssignCvarLocked(*cvar, Unquoted(argument));
    return true;
}

bool Host::RunConsoleCommand(const std::string& command, const std::string& argument) {
    if (command == "togglemenu") {
        ToggleMenu(argument);
        return true;
    }
    if (command == "settings") {
        if (argument == "open" || argument == "close") {
            SetSettingsOpen(argument == "open");
        } else {
            Note(fmt::format("settings: expected \"open\" or \"close\", got \"{}\"", argument));
        }
        // A wrong argument still counts as handled, so the line is not looked up as a variable and
        // reported a second time as unknown.
        return true;
    }
    return false;
}

// Works in two stages: under the lock it finds the window and flips its state, then with the lock
// released it tells the plug-in. The shared pointer keeps the Window entry alive between the two,
// even if it leaves windows_ meanwhile.
void Host::ToggleMenu(const std::string& menuName, bool held) {
    std::shared_ptr<Window> target;
    bool nowOpen = false;
    {
        WorldLock lock(WorldMutex());
        if (!held) {
            ++menuCommandsReceived_;
        }
        // The first window with the name wins; later ones with the same name are not toggled.
        for (const auto& window : windows_) {
            if (window->window != nullptr && window->menuName == menuName) {
                target = window;
                break;
            }
        }
        if (!target) {
            NoteLocked(fmt::format("togglemenu: no window named \"{}\"", menuName));
            return;
        }
        // Only the name is kept, so the window is looked up afresh when the tick runs the command.
        // That later call passes held as true, which keeps it from being counted twice or queued
        // again.
        if (menuToggleAtNextTick_ && !held) {
            heldMenuToggles_.push_back(menuName);
            return;
        }
        target->open = !target->open;
        // Copied while locked, because another thread may flip the window again before the report
        // below is made.
        nowOpen = target->open;
        if (faults_.windowReportsLost) {
            return;
        }
    }
    // Must stay outside the locked block: WindowOpened and WindowClosed are plug-in code that may
    // call back into the host, whose public operations must not be entered with WorldMutex() held.
    gate_.Invoke(
        *target,
        [&] {
            if (nowOpen) {
                target->window->WindowOpened();
            } else {
                target->window->WindowClosed();
            }
        },
        [this](const std::string& reason) { ReportEscape("window report", reason); });
}

int Host::MenuCommandsReceived() const {
    WorldLock lock(WorldMutex());
    return menuCommandsReceived_;
}

bool Host::IsWindowOpen(const std::string& menuName) const {
    WorldLock lock(WorldMutex());
    return std::any_of(windows_.begin(), windows_.end(), [&](const auto& window) {
        return window->window != nullptr && window->menuName == menuName && window->open;
    });
}

std::vector<std::string> Host::WindowNames() const {
    WorldLock lock(WorldMutex());
    std::vector<std::string> names;
    for (const auto& window : windows_) {
        // An entry may carry only a settings page, in which case its window is null and it has no
        // menu name to list.
        if (window->window != nullptr) {
            names.push_back(window->menuName);
        }
    }
    return names;
}

// The pointer belongs to cvars_ and is good only while the variable stays registered, so use it
// under the same hold of the lock.
CVarObject* Host::FindCvarLocked(const std::string& name) const {
    const auto found = cvars_.find(name);
    return found == cvars_.end() ? nullptr : found->second.get();
}

// The first registration wins: a repeated name answers the existing variable and ignores the new
// default, limits, save flag and owner. An unusable name answers null.
CVarObject* Host::RegisterCvarLocked(const std::string& name, const std::string& defaultValue,
                                     const std::string& description, bool searchable, bool hasMin, float min,
                                     bool hasMax, float max, bool save, std::uint64_t owner) {
    if (CVarObject* existing = FindCvarLocked(name)) {
        return existing;
    }
    if (!IsUsableCvarName(name)) {
        NoteLocked(fmt::format("Cannot register a console variable named \"{}\"", name));
        return nullptr;
    }
    auto cvar = std::make_unique<CVarObject>();
    cvar->host = Address();
    cvar->registeredBy = owner;
    cvar->name = name;
    cvar->defaultValue = defaultValue;
    cvar->description = description;
    cvar->value = std::string(TrimBlanks(defaultValue));
    cvar->searchable = searchable;
    cvar->hasMin = hasMin;
    cvar->min = min;
    cvar->hasMax = hasMax;
    cvar->max = max;
    cvar->saveToConfig = save;
    // Taken before the move; moving the unique_ptr into the map leaves the object at the same
    // address.
    CVarObject* registered = cvar.get();
    cvars_[name] = std::move(cvar);
    // Comes after the limits are set, so the saved text is assigned to a complete variable. If it
    // is not a number, the default set above remains.
    if (save) {
        const auto saved = savedValues_.find(name);
        if (saved != savedValues_.end() && registered->Assign(saved->second) == CVarObject::Assigned::NotANumber) {
            NoteLocked(fmt::format("The saved value \"{}\" of {} is not a number; the default \"{}\" stays",
                                   saved->second, name, registered->value));
        }
    }
    return registered;
}

void Host::RemoveVariablesOf(std::uint64_t owner) {
    WorldLock lock(WorldMutex());
    bool changed = false;
    // Values go into savedValues_ before the variables are erased, because SaveConfigLocked
    // collects only from registered ones. The file is written only if some value is new or
    // differs, for instance 2 where 1 was saved.
    for (const auto& [name, cvar] : cvars_) {
        if (cvar->registeredBy == owner && cvar->saveToConfig) {
            const auto saved = savedValues_.find(name);
            changed = changed || saved == savedValues_.end() || saved->second != cvar->value;
            savedValues_[name] = cvar->value;
        }
    }
    if (changed) {
        SaveConfigLocked();
    }
    std::erase_if(cvars_, [owner](const auto& entry) { return entry.second->registeredBy == owner; });
}

void Host::ReleaseCellsOf(std::uint64_t owner) {
    WorldLock lock(WorldMutex());
    seats_.erase(owner);
    // Walks the variables of every owner, since a cell that only the host still holds (a use count
    // of 1) may hang on someone else's variable. Cells of the owner's own variables go whatever
    // their count.
    for (auto& [name, cvar] : cvars_) {
        const bool ownVariable = cvar->registeredBy == owner;
        const auto orphan = [ownVariable](const auto& cell) { return ownVariable || cell.use_count() == 1; };
        std::erase_if(cvar->boolCells, orphan);
        std::erase_if(cvar->floatCells, orphan);
    }
}

// Only a real change of a variable marked for saving writes the file. Text that is refused leaves
// the value alone and logs one of two notes, telling a number too large for a float, such as 1e39,
// from text that is no number.
void Host::AssignCvarLocked(CVarObject& cvar, const std::string& text) {
    std::string clamped;
    const auto assigned = cvar.Assign(text, &clamped);
    if (!clamped.empty()) {
        NoteLocked(clamped);
    }
    switch (assigned) {
        case CVarObject::Assigned::NotANumber:
            NoteLocked(
                IsNumberOutOfRange(text)
                    ? fmt::format("{}: {} is out of range (a number here is a float, up to about "
                                  "3.4e38 either way); the value stays \"{}\"",
                                  cvar.name, TrimBlanks(text), cvar.value)
                    : fmt::format("{}: \"{}\" is not a number; the value stays \"{}\"", cvar.name, text, cvar.value));
            return;
        case CVarObject::Assigned::Changed:
            if (cvar.saveToConfig) {
                SaveConfigLocked();
            }
            return;
        case CVarObject::Assigned::Unchanged:
            return;
    }
}

// Does nothing without a data folder, even if a configuration folder is set, or when
// LoadConfigLocked has marked the file as one to leave alone.
void Host::SaveConfigLocked() {
    if (dataFolder_.empty() || configKeptInPlace_) {
        return;
    }
    for (const auto& [name, cvar] : cvars_) {
        if (cvar->saveToConfig) {
            savedValues_[name] = cvar->value;
        }
    }
    // Saved values of variables not registered in this run are kept, not dropped.
    if (const auto failure = WriteFileAtomically(ConfigPath(), config::FormatText(savedValues_))) {
        // Saves can follow each assignment, so a lasting failure is noted once: three failed saves
        // in a row log one note, and a success in between rearms it.
        if (!saveFailureReported_) {
            NoteLocked(fmt::format("Cannot save the console variables: {}", *failure));
            saveFailureReported_ = true;
        }
        return;
    }
    saveFailureReported_ = false;
}

// Fills savedValues_ only and touches no registered variable; the values take effect as
// RegisterCvarLocked looks them up, so loading has to come before registration.
void Host::LoadConfigLocked() {
    if (dataFolder_.empty()) {
        return;
    }
    const auto path = ConfigPath();
    if (const int removed = RemoveStaleTemporaries(path)) {
        NoteLocked(fmt::format("Removed {} unfinished save(s) of an earlier run beside {}", removed, path.string()));
    }
    auto read = config::ReadFile(path);
    if (!read.error) {
        savedValues_ = std::move(read.values);
        return;
    }
    if (read.unreadable) {
        // Not corrupt, only out of reach: saving over it or setting it aside would lose the user's values.
        configKeptInPlace_ = true;
        NoteLocked(
            fmt::format("Cannot read the saved console variables in {} ({}); the defaults hold for this run, "
                        "and the file is left as it is (changes are not saved).",
                        path.string(), *read.error));
        return;
    }
    const auto aside = config::SetAside(path);
    // With the old file moved away, saving may create a new one; if the move failed, the flag
    // stops SaveConfigLocked from overwriting it for the rest of the run.
    configKeptInPlace_ = !aside;
    NoteLocked(fmt::format("Cannot use the saved console variables in {} ({}); defaults stay in force. {}",
                           path.string(), *read.error,
                           aside ? fmt::format("The file was kept as {}.", aside->filename().string())
                                 : std::string("The file could not be set aside, so changes will not be saved.")));
}

}  // namespace sandbox
