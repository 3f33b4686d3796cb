#include "sandbox/stage/program_output.h"

#include <string_view>

namespace sandbox::app {

ProgramOutput::ProgramOutput(std::ostream& shown, const std::filesystem::path& logFile)
    : std::ostream(nullptr), lines_(shown, logFile) {
    rdbuf(&lines_);
}

ProgramOutput::~ProgramOutput() { lines_.ShowUnfinished(); }

// Binary, so the file has the bytes standard output has on every system (no \r added on Windows).
ProgramOutput::Lines::Lines(std::ostream& shown, const std::filesystem::path& logFile) : shown_(shown) {
    if (!logFile.empty()) {
        log_.open(logFile, std::ios::binary | std::ios::trunc);
    }
}

ProgramOutput::Lines::int_type ProgramOutput::Lines::overflow(int_type character) {
    if (traits_type::eq_int_type(character, traits_type::eof())) {
        return traits_type::not_eof(character);
    }
    const char text = traits_type::to_char_type(character);
    xsputn(&text, 1);
    return character;
}

// No put area: every write comes here, under the lock, and a thread's text waits until its line ends.
std::streamsize ProgramOutput::Lines::xsputn(const char* text, std::streamsize count) {
    std::lock_guard lock(mutex_);
    std::string& unfinished = unfinished_[std::this_thread::get_id()];
    std::string_view rest(text, static_cast<std::size_t>(count));
    for (auto end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
        unfinished.append(rest.substr(0, end + 1));
        Show(unfinished);
        unfinished.clear();
        rest.remove_prefix(end + 1);
    }
    unfinished.append(rest);
    return count;
}

void ProgramOutput::Lines::ShowUnfinished() {
    std::lock_guard lock(mutex_);
    for (const auto& [thread, text] : unfinished_) {
        if (!text.empty()) {
            Show(text);
        }
    }
    unfinished_.clear();
}

// The log first: whatever a reader of standard output has seen, the file already holds.
void ProgramOutput::Lines::Show(const std::string& text) {
    if (log_.is_open()) {
        log_.write(text.data(), static_cast<std::streamsize>(text.size()));
        log_.flush();
    }
    shown_.write(text.data(), static_cast<std::streamsize>(text.size()));
    shown_.flush();
}

}  // namespace sandbox::app
