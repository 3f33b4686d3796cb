#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>

// One console variable of the host. Empty when a lookup finds nothing.
class CVarWrapper {
public:
    CVarWrapper(std::uintptr_t mem, std::type_index pluginIdx);
    CVarWrapper(const CVarWrapper& other);
    CVarWrapper& operator=(CVarWrapper rhs);
    ~CVarWrapper();

    bool IsNull();
    explicit operator bool();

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

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};

// The host console: variables, commands and the log. Each plug-in gets its own.
class CVarManagerWrapper {
public:
    CVarManagerWrapper(std::uintptr_t mem, std::type_index pluginIdx);
    CVarManagerWrapper(const CVarManagerWrapper& other);
    CVarManagerWrapper& operator=(CVarManagerWrapper rhs);
    ~CVarManagerWrapper();

    void executeCommand(std::string command, bool log = true);
    CVarWrapper registerCvar(std::string cvar, std::string defaultValue, std::string desc = "", bool searchAble = true,
                             bool hasMin = false, float min = 0, bool hasMax = false, float max = 0,
                             bool saveToCfg = true);
    void log(std::string text);
    CVarWrapper getCvar(std::string cvar);

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};
