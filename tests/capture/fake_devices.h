#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "capture/countdown.h"
#include "capture/platform_interfaces.h"
#include "support/recording_ui.h"

namespace loxera::capture::test {

// One timeline of everything the engine does to the outside world, as short texts, so a test can
// check order as well as content. Time is simulated: sleeps advance the clock, and the STOP
// window's timer ticks when messages are handled after its 100 ms have passed, as a real timer
// would. What the user is told and asked goes into the timeline too, and into the lists of the
// recording user interface.
class FakeWorld : public ScreenFacts,
                  public ScreenCopier,
                  public CursorControl,
                  public MouseInput,
                  public Pacing,
                  public StopWindow,
                  public MainWindowHost,
                  public loxera::test::RecordingUi {
public:
    explicit FakeWorld(CaptureState& state) : state_(state) {
        on_inform = [this](const std::string& text) { log.push_back("inform " + text); };
        // The start of a run goes ahead unless a test cancels it; other questions get No.
        on_ask = [this](const std::string& text, Question kind) {
            log.push_back("ask " + text);
            return kind == Question::Proceed && proceed;
        };
    }

    std::vector<std::string> log;
    ScreenSize screen{1920, 1080};
    long long clock_ms = 0;
    bool stop_visible = false;
    bool timer_running = false;
    bool main_visible = true;
    bool open_output_enabled = true;
    bool start_enabled = true;
    std::vector<std::string> countdown_labels;
    int copies = 0;
    // Copies (1-based) that show exactly the pixels of the copy before them, as when a drag was
    // lost and the map did not move.
    std::set<int> unmoved_copies;
    // Runs at every process_events, before the timer; a test uses it to click or to count.
    std::function<void()> on_events;

    ScreenSize primary_screen_size() override { return screen; }
    int monitor_count() override { return 2; }
    int logical_pixels_per_inch() override { return 96; }

    Bitmap copy(int x, int y, int w, int h) override {
        log.push_back("copy " + std::to_string(x) + "," + std::to_string(y) + " " +
                      std::to_string(w) + "x" + std::to_string(h));
        Bitmap tile(w, h);
        ++copies;
        if (unmoved_copies.count(copies) == 0) {
            ++view_;
        }
        tile.set_pixel(0, 0, {static_cast<std::uint8_t>(view_), 0, 0});
        return tile;
    }
    void hide_cursor() override { log.push_back("hide cursor"); }
    void show_cursor() override { log.push_back("show cursor"); }

    void mouse_event(unsigned flags, long nx, long ny) override {
        char text[64];
        std::snprintf(text, sizeof text, "mouse %04X %ld %ld", flags, nx, ny);
        log.push_back(text);
    }

    void sleep_ms(int ms) override {
        log.push_back("sleep " + std::to_string(ms));
        clock_ms += ms;
    }
    void process_events() override {
        if (on_events) {
            on_events();
        }
        // A real timer fires once however many intervals were missed.
        if (timer_running && clock_ms - last_tick_ms_ >= kCountdownTickMs) {
            last_tick_ms_ = clock_ms;
            if (auto label = countdown_tick(state_, ',')) {
                countdown_labels.push_back(*label);
            } else {
                timer_running = false;
            }
        }
    }

    void show() override {
        log.push_back("stop window shown");
        stop_visible = true;
    }
    void hide() override {
        log.push_back("stop window hidden");
        stop_visible = false;
    }
    void place(int left, int top) override {
        log.push_back("stop window at " + std::to_string(left) + "," + std::to_string(top));
    }
    void start_timer() override {
        if (!timer_running) {
            last_tick_ms_ = clock_ms;
        }
        timer_running = true;
    }
    void stop_timer() override { timer_running = false; }
    void set_progress(const std::string& text) override { log.push_back("progress " + text); }

    // A click on the STOP window.
    void click_stop_window() {
        state_.stop_requested = true;
        hide();
        show_main_window();
    }

    void hide_main_window() override {
        log.push_back("main window hidden");
        main_visible = false;
    }
    void show_main_window() override {
        log.push_back("main window shown");
        main_visible = true;
    }
    void flash_taskbar() override { log.push_back("taskbar flashed"); }
    void set_open_output_enabled(bool enabled) override { open_output_enabled = enabled; }
    void set_start_enabled(bool enabled) override { start_enabled = enabled; }

    // The answer to the box before a run starts.
    bool proceed = true;

    // Log entries that start with the prefix, in order.
    std::vector<std::string> entries(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& entry : log) {
            if (entry.rfind(prefix, 0) == 0) {
                found.push_back(entry);
            }
        }
        return found;
    }

private:
    CaptureState& state_;
    long long last_tick_ms_ = 0;
    int view_ = 0;  // which view of the map the screen shows
};

}  // namespace loxera::capture::test
