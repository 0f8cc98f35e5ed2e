#include "cli/cli_context.h"

#include <unistd.h>

#include <stdexcept>

#include "app/language.h"
#include "app/settings.h"
#include "app/startup.h"
#include "base/user_error.h"

namespace loxera {

CliContext CliContext::load() {
    CliContext context;
    context.paths = prepare_program_folders(executable_folder());
    const UserSettings settings(context.paths.data_folder);
    const Language* language = language_by_index(settings.language_index());
    context.language_code = language != nullptr ? language->code : language_by_index(0)->code;
    apply_output_folder(context.paths, settings.output_folder(context.paths.data_folder));
    create_output_folders(context.paths);
    return context;
}

MessageCatalogue CliContext::catalogue() const {
    return MessageCatalogue(paths.catalogue_path, [code = language_code] { return code; });
}

void run_in_context(const std::function<void(CliContext&)>& command) {
    CliContext context = CliContext::load();
    try {
        command(context);
    } catch (const ReportedFailure&) {
        throw;
    } catch (const std::exception& error) {
        throw std::runtime_error(user_text(error, context.catalogue()));
    }
}

std::string usage_error_text(const std::string& parser_text) {
    const UserError error(kUsageErrorMessage,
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
    }
}

void TerminalInterface::inform(const std::string& text) {
    end_progress_line();
    out_ << text << '\n';
}

bool TerminalInterface::ask(const std::string& text, Question) {
    end_progress_line();
    out_ << text << (answer_ ? " [yes]" : " [no]") << '\n';
    return answer_;
}

void TerminalInterface::open(const std::string&) {}

void TerminalInterface::progress(long long done, long long total) {
    if (!live_progress_) {
        return;
    }
    out_ << '\r' << done << '/' << total << std::flush;
    progress_shown_ = true;
    if (done >= total) {
        end_progress_line();
    }
}

}  // namespace loxera
