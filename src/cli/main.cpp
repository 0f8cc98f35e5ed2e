// The loxera executable: the windows when started without arguments, otherwise a headless
// subcommand. Errors reach the user as one clear line and a non-zero exit code.
#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>

#include "app/gui/run_gui.h"
#include "cli/capture_command.h"
#include "cli/merge_command.h"
#include "cli/pdf_command.h"
#include "cli/word_command.h"

int main(int argc, char** argv) {
    if (argc <= 1) {
        return loxera::run_gui(argc, argv);
    }
    CLI::App app{
        "Loxera turns a web map shown on screen into a printable atlas.\n"
        "Without arguments it opens its window; the subcommands below work without one.",
        "loxera"};
    app.set_version_flag("--version", std::string("loxera ") + LOXERA_VERSION);
    app.require_subcommand(1);
    loxera::add_merge_command(app);
    loxera::add_capture_command(app);
    loxera::add_pdf_command(app);
    loxera::add_word_command(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    } catch (const std::exception& error) {
        std::cerr << "loxera: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
