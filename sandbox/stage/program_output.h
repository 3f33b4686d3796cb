#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>

namespace sandbox::app {

// What a run shows: standard output and the --log file, which get the same bytes. Each line goes to
// both whole and is flushed as it ends, whatever standard output is (a terminal, a pipe, a file), so a
// run that hangs or is killed has shown every line it printed before. The window writes from its game
// and render threads; a line is kept whole whichever thread writes it.
class ProgramOutput final : public std::ostream {
public:
    // logFile empty: standard output alone. The file is written from its start (made or emptied).
    ProgramOutput(std::ostream& shown, const std::filesystem::path& logFile);
    // A last line without its line end is shown as it is.
    ~ProgramOutput() override;
    ProgramOutput(const ProgramOutput&) = delete;
    ProgramOutput& operator=(const ProgramOutput&) = delete;

private:
    class Lines final : public std::streambuf {
    public:
        Lines(std::ostream& shown, const std::filesystem::path& logFile);
        void ShowUnfinished();

    protected:
        int_type overflow(int_type character) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;

    private:
        void Show(const std::string& text);

        std::mutex mutex_;
        std::ostream& shown_;
        std::ofstream log_;
        std::map<std::thread::id, std::string> unfinished_;  // per writing thread
    };

    Lines lines_;
};

}  // namespace sandbox::app
