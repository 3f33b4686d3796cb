#pragma once

#include <cstdint>
#include <memory>
#include <string>

// One console variable of the host. Empty (address 0) when a lookup finds nothing.
class CVarWrapper {
public:
    explicit CVarWrapper(std::uintptr_t cvar = 0) noexcept : memory_address(cvar) {}

    explicit operator bool() const noexcept { return memory_address != 0; }
    bool IsNull() const noexcept { return memory_address == 0; }

    std::string getCVarName();
    bool getBoolValue();
    int getIntValue();
    float getFloatValue();
    std::string getStringValue();

    void setValue(int value);
    void setValue(float value);
    void setValue(std::string value);

    // From here on the host keeps the cell equal to the variable's value.
    void bindTo(std::shared_ptr<bool> cell);
    void bindTo(std::shared_ptr<float> cell);

    std::uintptr_t memory_address;
};

// The host console: variables, commands and the log.
class CVarManagerWrapper {
public:
    explicit CVarManagerWrapper(std::uintptr_t console = 0, std::uint64_t owner = 0) noexcept
        : memory_address(console), owner_(owner) {}

    CVarWrapper registerCvar(std::string cvar, std::string defaultValue, std::string desc = "",
                             bool searchAble = true, bool hasMin = false, float min = 0.0f,
                             bool hasMax = false, float max = 0.0f, bool saveToCfg = true);
    CVarWrapper getCvar(std::string cvar);
    void executeCommand(std::string command, bool log = true);
    void log(std::string text);

    std::uintptr_t memory_address;

private:
    std::uint64_t owner_;
};
