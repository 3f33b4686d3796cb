/*
 * Rethrows the captured exception to sort it by type; the text is not empty even when what() is.
 */
#include "sandbox/game/exception_text.h"

namespace sandbox {

std::string ExceptionText(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& thrown) {
        std::string text = thrown.what();
        return text.empty() ? "exception" : text;
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace sandbox
