#include "cli/cli_context.h"

#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "app/language.h"
#include "app/settings.h"
#include "app/startup.h"
#include "base/cancellation.h"
#include "base/interruption.h"
#include "base/message_ids.h"
#include "base/os.h"
#include "base/user_error.h"

namespace loxera {

void add_threads_option(CLI::App& command, int& threads) {
    command
        .add_option("--threads", threads,
                    "Worker threads (default: one per processor core; the output is the same)")
        ->check(CLI::Range(1, 256));
}

CliContext CliContext::load() {
    CliContext context;
    context.paths = prepare_program_folders(executable_folder());
    const UserSettings settings(context.paths.data_folder);
    const Language* language = language_by_index(settings.language_index());
    context.language_code = language != nullptr ? language->code : language_by_index(0)->code;
    apply_output_folder(context.paths, settings.output_folder(context.paths.data_folder));
    create_output_folders(context.paths);
    remove_dead_runs_leftovers(context.paths);
    return context;
}

MessageCatalogue CliContext::catalogue() const {
    return MessageCatalogue(os::path_of(paths.catalogue_path), [code = language_code] { return code; });
}

std::string option_of(InputField field) {
    switch (field) {
        case InputField::None:
            return {};
        case InputField::Rows:
            return "--up";
        case InputField::Cols:
            return "--left";
        case InputField::Interval:
            return "--interval";
        case InputField::X:
            return "--area (X)";
        case InputField::Y:
            return "--area (Y)";
        case InputField::Width:
            return "--area (W)";
        case InputField::Height:
            return "--area (H)";
        case InputField::Band:
            return "--align-band";
        case InputField::Ratio:
            return "--ratio";
        case InputField::Overlap:
            return "--overlap";
        case InputField::WordMargin:
            return "--margin";
        case InputField::Distance:
            return "--distance";
        case InputField::Unit:
            return "--unit";
        case InputField::ScaleBar:
            return "--scale-bar";
    }
    return {};
}

void run_in_context(CLI::App& command, const CancelToken& interrupt,
                    std::function<void(CliContext&)> run) {
    command.callback([&interrupt, run = std::move(run)] {
        CliContext context = CliContext::load();
        context.cancel = &interrupt;
        try {
            run(context);
        } catch (const ReportedFailure&) {
            throw;
        } catch (const Cancelled&) {
            throw;  // only a signal cancels a command: main says which
        } catch (const UserError& error) {
            const std::string option = option_of(error.field());
            const std::string text = user_text(error, context.catalogue());
            throw std::runtime_error(option.empty() ? text : option + ": " + text);
        } catch (const std::exception& error) {
            throw std::runtime_error(user_text(error, context.catalogue()));
        }
    });
}

void add_direction_option(CLI::App& command, Direction& direction, const char* help) {
    const std::map<std::string, Direction> directions = {{"up-left", Direction::UpLeft},
                                                         {"down-right", Direction::DownRight}};
    command.add_option("--direction", direction, help)
        ->transform(CLI::CheckedTransformer(directions, CLI::ignore_case));
}

std::string interrupted_text(int signal) {
    const UserError error = Interruption::interrupted_error(signal);
    try {
        return user_text(error, CliContext::load().catalogue());
    } catch (const std::exception&) {
        return error.what();
    }
}

std::string usage_error_text(const std::string& parser_text) {
    const UserError error(msg::kUsageError,
                          parser_text + " (loxera --help lists the subcommands and their options)",
                          {parser_text});
    try {
        return user_text(error, CliContext::load().catalogue());
    } catch (const std::exception&) {
        return error.what();  // no settings to read: the English text
    }
}

TerminalInterface::TerminalInterface(bool answer)
    : answer_(answer), out_(std::cerr), live_progress_(isatty(STDERR_FILENO) != 0) {}

void TerminalInterface::end_progress_line() {
    if (progress_shown_) {
        out_ << '\n';
        progress_shown_ = false;
        shown_width_ = 0;
    }
}

void TerminalInterface::stage(const std::string& text) {
    stage_ = text;
}

void TerminalInterface::inform(const std::string& text) {
    end_progress_line();
    out_ << text << '\n';
}

bool TerminalInterface::ask(const std::string& text, Question kind) {
    end_progress_line();
    // The command itself was the go-ahead for its long work; Ctrl-C cancels it.
    if (kind == Question::Proceed) {
        out_ << text << '\n';
        return true;
    }
    out_ << text << (answer_ ? " [yes]" : " [no]") << '\n';
    return answer_;
}

void TerminalInterface::open(const std::string&) {}

void TerminalInterface::progress(long long done, long long total) {
    if (!live_progress_) {
        return;
    }
    // Padded, so that a shorter line covers a longer one before it.
    std::string line = stage_.empty() ? std::string() : stage_ + ": ";
    line += std::to_string(done) + '/' + std::to_string(total);
    line.resize(std::max(line.size(), shown_width_), ' ');
    shown_width_ = line.size();
    out_ << '\r' << line << std::flush;
    progress_shown_ = true;
    if (done >= total) {
        end_progress_line();
    }
}

}  // namespace loxera
