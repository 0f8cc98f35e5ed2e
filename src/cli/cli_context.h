#pragma once

#include <exception>
#include <functional>
#include <iostream>
#include <string>

#include "base/cancellation.h"
#include "base/message_catalogue.h"
#include "base/paths.h"
#include "base/rounding.h"
#include "base/user_error.h"
#include "base/user_interface.h"
#include "tiles/tile_files.h"

namespace CLI {
class App;
}

namespace loxera {

// Adds "--threads N" (1 or more; default: one per core) to a subcommand whose work runs on worker
// threads. The output is the same for any number; one thread gives the single-thread timings.
void add_threads_option(CLI::App& command, int& threads);

// What every subcommand shares: the run-time paths from the same start-up steps and settings as
// the windows, and a user interface that prints instead of showing boxes.
struct CliContext {
    RuntimePaths paths;
    std::string language_code;  // from the stored language index
    // Cancelled by Ctrl-C or SIGTERM (see Interruption); never null inside run_in_context.
    const CancelToken* cancel = nullptr;
    // The rounding rule of this run: half to even until an export switches it to upward.
    Rounding rounding;

    // Start-up without windows: folders, pdf.ini seeded, nastaveni.ini read.
    static CliContext load();

    MessageCatalogue catalogue() const;
};

// A failure the engine has told the user about already: the command ends with a non-zero exit
// code and no further text.
class ReportedFailure : public std::exception {
public:
    const char* what() const noexcept override { return "the failure has been reported"; }
};

// The option that carries a field on the command line; empty for None.
std::string option_of(InputField field);

// Makes `run` what the subcommand does when it is given: it runs with the start-up context. A
// failure leaves as std::runtime_error whose text is in the user's language (see user_text),
// after the option of the field it is about, if any, for main to print as it is. A command
// cancelled through `interrupt` leaves as Cancelled.
void run_in_context(CLI::App& command, const CancelToken& interrupt,
                    std::function<void(CliContext&)> run);

// Adds "--direction up-left|down-right" (up-left by default) to a subcommand.
void add_direction_option(CLI::App& command, Direction& direction, const char* help);

// A command cancelled by `signal` (see Interruption), in the user's language as far as the
// settings can be read.
std::string interrupted_text(int signal);

// A command line that could not be parsed, in the user's language as far as the settings can be
// read: the parser's own text (English) framed by message msg::kUsageError.
std::string usage_error_text(const std::string& parser_text);

// Prints messages on the terminal, answers every question with the given answer, never opens
// files, and shows progress as one line that is rewritten in place. Progress is shown only on a
// terminal: in a log or a pipe the rewritten line would pile up.
class TerminalInterface : public UserInterface {
public:
    // The messages go to standard error.
    explicit TerminalInterface(bool answer);

    void inform(const std::string& text) override;
    bool ask(const std::string& text, Question kind) override;
    void open(const std::string& path) override;
    void progress(long long done, long long total) override;
    // Shown in front of the progress that follows.
    void stage(const std::string& text) override;

private:
    bool answer_;
    std::ostream& out_;
    bool live_progress_;
    bool progress_shown_ = false;
    std::string stage_;
    std::size_t shown_width_ = 0;
    void end_progress_line();
};

}  // namespace loxera
