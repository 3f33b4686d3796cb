#pragma once

#include <exception>
#include <string>

namespace sandbox {

// What an exception says, for a console line: its what(), or a stand-in when it has none.
std::string ExceptionText(std::exception_ptr error);

}  // namespace sandbox
