// Host operations host/ defines inline that the real host's import library still exports: named here,
// from a variable of external linkage, so that this module emits a body to export under the same name.

#include "host/wrappers/mmr_wrapper.h"

namespace sandbox::exported {
extern MMRNotifierToken& (MMRNotifierToken::* const kTokenMoveAssignment)(MMRNotifierToken&&);
MMRNotifierToken& (MMRNotifierToken::* const kTokenMoveAssignment)(MMRNotifierToken&&) = &MMRNotifierToken::operator=;
}  // namespace sandbox::exported
