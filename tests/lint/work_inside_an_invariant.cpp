// Lint's own check (scripts/lint.sh): clang-tidy must refuse work inside an invariant check, which
// the DLL players run leaves out. Never compiled.
#include "common/invariant.h"

namespace {

int handedBack = 0;

bool GiveBack() {
    ++handedBack;
    return true;
}

}  // namespace

void HandBackInsideTheCheck() { VELTRACE_ASSERT(GiveBack()); }
