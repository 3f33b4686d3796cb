#pragma once

#include <string>

namespace veltrace::test {

// Every test of the test program fails when the sandbox host recorded a crash while it ran (a call the
// real host's game would not survive, sandbox/game/crash_record.h), with the crash's text. A test that
// provokes one on purpose takes it here: the test fails unless exactly this crash was recorded.
void ExpectHostCrash(const std::string& text);

}  // namespace veltrace::test
