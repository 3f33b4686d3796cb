/*
 * Declares the help texts for the program and its two commands.
 */
#pragma once

#include <string>

namespace sandbox::app {

std::string ProgramUsage();
std::string PlayUsage();
std::string WindowUsage();

}  // namespace sandbox::app
