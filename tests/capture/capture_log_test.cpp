#include "capture/capture_log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/codepage.h"
#include "base/message_catalogue.h"
#include "support/source_catalogue.h"
#include "support/temp_dir.h"

namespace loxera::capture {
namespace {

// The facts of a 5 x 12 run over a 600 x 800 area at (`x_text`, 7) on one 1920 x 1080 screen.
CaptureLogFacts run_facts(const std::string& os_line, const std::string& x_text) {
    CaptureLogFacts facts;
    facts.os_line = os_line;
    facts.rows = 5;
    facts.cols = 12;
    facts.x_text = x_text;
    facts.y_text = "7";
    facts.height_text = "600";
    facts.width_text = "800";
    facts.screen_width = 1920;
    facts.screen_height = 1080;
    facts.pixels_per_inch = 96;
    facts.monitor_count = 1;
    return facts;
}

TEST(CaptureLog, FourCrLfLinesInCodePage1250ReplacingTheOldFile) {
    loxera::test::TempDir dir;
    loxera::test::write_file(dir / kCaptureLogName, std::string(500, 'x'));
    const CaptureLogFacts facts =
        run_facts("Debian GNU/Linux 12 (bookworm) , Build 6.1.0-18-amd64", "0100");
    const MessageCatalogue czech = loxera::test::source_catalogue("CZ");
    write_capture_log(
        dir.folder(), facts, [&czech](int id) { return czech.text(id); }, CodePage::Windows1250);
    const std::string expected_utf8 =
        "Debian GNU/Linux 12 (bookworm) , Build 6.1.0-18-amd64\r\n"
        "Počet zachycovaných obrázků: počet nahoru 5, počet doleva 12\r\n"
        "x = 0100, y = 7, vyska = 600, sirka = 800\r\n"
        "rozlišení obrazovky: 1920/1080, pixelperinch = 96, počet monitorů = 1\r\n";
    const std::string bytes = loxera::test::read_file(dir / kCaptureLogName);
    EXPECT_EQ(bytes, utf8_to_codepage(expected_utf8, CodePage::Windows1250));
    // Spot-check the code page itself: č is 0xE8, ů is 0xF9, š is 0x9A in 1250.
    EXPECT_NE(bytes.find("Po\xE8"
                         "et zachycovan\xFD"
                         "ch obr\xE1zk\xF9"),
              std::string::npos);
}

// A catalogue without the log's messages still leaves the facts, one line each; a field text
// that looks like a placeholder is written as typed, not filled in again.
TEST(CaptureLog, LinesKeepTheirFactsWithoutTheCatalogueAndFieldTextsAsTyped) {
    const CaptureLogFacts facts = run_facts("os", "%2");
    const MessageCatalogue missing("/nonexistent-folder/jazyk.ini", [] { return "EN"; });
    EXPECT_EQ(capture_log_text(facts, [&missing](int id) { return missing.text(id); }),
              "os\r\n5 12\r\n%2 7 600 800\r\n1920 1080 96 1\r\n");
    const MessageCatalogue english = loxera::test::source_catalogue("EN");
    EXPECT_EQ(capture_log_text(facts, [&english](int id) { return english.text(id); }),
              "os\r\nNumber of tiles captured: up 5, left 12\r\n"
              "x = %2, y = 7, height = 600, width = 800\r\n"
              "screen resolution: 1920/1080, pixelperinch = 96, number of monitors = 1\r\n");
}

TEST(CaptureLog, UnwritableFolderIsAnErrorNamingTheFile) {
    try {
        write_capture_log(
            "/nonexistent-folder/", CaptureLogFacts{}, [](int) { return "%1"; },
            CodePage::Windows1250);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent-folder/protokol.txt"),
                  std::string::npos);
    }
}

TEST(BackendChoice, TheCaptureLogNamesTheBackEndOnALineOfItsOwn) {
    CaptureLogFacts facts;
    facts.os_line = "os";
    facts.backend = "wlroots";
    const MessageCatalogue english = loxera::test::source_catalogue("EN");
    const std::string text = capture_log_text(facts, [&](int id) { return english.text(id); });
    EXPECT_NE(text.find("\r\nCapture back end: wlroots\r\n"), std::string::npos) << text;
    facts.backend.clear();
    EXPECT_EQ(capture_log_text(facts, [&](int id) { return english.text(id); }).find("back end"),
              std::string::npos);
}

}  // namespace
}  // namespace loxera::capture
