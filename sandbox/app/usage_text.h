/*
 * Declares the help texts for the program and for play.
 */
#pragma once

#include <string>

namespace sandbox::app {

std::string ProgramUsage();
std::string PlayUsage();

}  // namespace sandbox::app
