// The loxera executable: the windows when started without arguments, otherwise a headless
// subcommand. Errors reach the user as one clear line and a non-zero exit code.
#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/gui/run_gui.h"
#include "base/interruption.h"
#include "base/os.h"
#include "cli/capture_command.h"
#include "cli/cli_context.h"
#include "cli/merge_command.h"
#include "cli/pdf_command.h"
#include "cli/word_command.h"

int main(int argc, char** argv) {
    if (argc <= 1) {
        loxera::os::leave_own_console();
        return loxera::run_gui(argc, argv);
    }
    loxera::os::use_utf8_console();
    CLI::App app{
        "Loxera turns a web map shown on screen into a printable atlas.\n"
        "Without arguments it opens its window; the subcommands below work without one.",
        "loxera"};
    app.set_version_flag("--version", std::string("loxera ") + LOXERA_VERSION);
    app.require_subcommand(1);
    // Before any thread starts: the threads inherit the blocked signals.
    const loxera::Interruption interruption;
    loxera::add_merge_command(app, interruption.token());
    loxera::add_capture_command(app, interruption.token());
    loxera::add_pdf_command(app, interruption.token());
    loxera::add_word_command(app, interruption.token());

    // A run cut short by a signal ends with 128 + its number, whatever message it ended with.
    const auto failed = [&interruption] {
        return interruption.signal() != 0 ? 128 + interruption.signal() : 1;
    };
    // The arguments as UTF-8 (on Windows argv is in the ANSI code page).
    const std::vector<std::string> arguments = loxera::os::program_arguments(argc, argv);
    std::vector<const char*> texts;
    for (const std::string& argument : arguments) {
        texts.push_back(argument.c_str());
    }
    try {
        app.parse(static_cast<int>(texts.size()), texts.data());
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            return app.exit(error);  // --help, --version
        }
        std::cerr << "loxera: " << loxera::usage_error_text(error.what()) << '\n';
        return error.get_exit_code();
    } catch (const loxera::ReportedFailure&) {
        return failed();
    } catch (const loxera::Cancelled&) {
        std::cerr << "loxera: " << loxera::interrupted_text(interruption.signal()) << '\n';
        return failed();
    } catch (const std::exception& error) {
        std::cerr << "loxera: " << error.what() << '\n';
        return failed();
    }
    return 0;
}
