/*
 * Formats a default in fmt's shortest round-trip form: 17.5f becomes "17.5".
 */
#include "settings/console_variables.h"

#include <fmt/format.h>

namespace veltrace::settings {

std::string DefaultValueText(const ConsoleVariable& variable) { return fmt::format("{}", variable.defaultValue); }

}  // namespace veltrace::settings
