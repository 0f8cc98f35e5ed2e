#include "app/gui/capture_handlers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>

#include <memory>
#include <optional>

#include "app/capture_request.h"
#include "app/gui/area_picker.h"
#include "app/gui/background_run.h"
#include "app/gui/main_window.h"
#include "app/gui/qt_conversions.h"
#include "app/gui/qt_user_interface.h"
#include "app/gui/stop_window.h"
#include "app/settings.h"
#include "base/number_format.h"
#include "capture/capture_run.h"
#include "capture/devices/capture_devices.h"
#include "merge/tile_merge.h"
#include "ui_main_window.h"

namespace loxera {

namespace {

// A capture field as the window shows it, in its current language: the group's title and the
// caption beside the field, or the caption alone. The exports' messages name their fields
// themselves.
std::string caption_of(const Ui::Tmapy_form& ui, InputField field) {
    const auto in_group = [](const QGroupBox* group, const QString& caption) {
        return (group->title() + QStringLiteral(" – ") + caption).toStdString();
    };
    const auto word = [](const char* text) {
        return QCoreApplication::translate("CaptureHandlers", text);
    };
    const auto letter_and_word = [&](const QLabel* label, const char* text) {
        return label->text() + QStringLiteral(" (") + word(text) + QStringLiteral(")");
    };
    switch (field) {
        case InputField::Rows:
            return in_group(ui.GroupBox1, word(QT_TRANSLATE_NOOP("CaptureHandlers", "nahoru")));
        case InputField::Cols:
            return in_group(ui.GroupBox1, word(QT_TRANSLATE_NOOP("CaptureHandlers", "doleva")));
        case InputField::Interval:
            return text_of(ui.Label1->text());
        case InputField::X:
            return in_group(ui.GroupBox3, ui.Label2->text());
        case InputField::Y:
            return in_group(ui.GroupBox3, ui.Label5->text());
        case InputField::Height:
            return in_group(
                ui.GroupBox3,
                letter_and_word(ui.Label9, QT_TRANSLATE_NOOP("CaptureHandlers", "výška")));
        case InputField::Width:
            return in_group(
                ui.GroupBox3,
                letter_and_word(ui.Label10, QT_TRANSLATE_NOOP("CaptureHandlers", "šířka")));
        case InputField::Band:
            return text_of(ui.Label19->text());
        default:
            return {};
    }
}

constexpr int kEscapePollMs = 50;

// Points the handlers at the devices of the run in progress for as long as it lasts; an Esc watch
// made on them ends with it, however the run ended.
class RunDevices {
public:
    RunDevices(capture::CaptureBackendDevices*& slot,
               std::unique_ptr<capture::EscapeKeyWatch>& watch,
               capture::CaptureBackendDevices& devices)
        : slot_(slot), watch_(watch) {
        slot_ = &devices;
    }
    ~RunDevices() {
        watch_.reset();
        slot_ = nullptr;
    }
    RunDevices(const RunDevices&) = delete;
    RunDevices& operator=(const RunDevices&) = delete;

private:
    capture::CaptureBackendDevices*& slot_;
    std::unique_ptr<capture::EscapeKeyWatch>& watch_;
};

}  // namespace

CaptureHandlers::CaptureHandlers(Tmapy_form& main_window, TForm2& stop_window,
                                 capture::CaptureState& state, const Rounding& rounding)
    : main_(main_window), stop_window_(stop_window), state_(state), rounding_(rounding) {
    Ui::Tmapy_form& ui = main_.controls();
    connect(ui.Button1, &QPushButton::clicked, this, showing_failure([this] { Button1Click(); }));
    connect(ui.Button2, &QPushButton::clicked, this, showing_failure([this] { Button2Click(); }));
    connect(ui.Button5, &QPushButton::clicked, this, showing_failure([this] { Button5Click(); }));
    connect(ui.Button18, &QPushButton::clicked, this, showing_failure([this] { Button18Click(); }));
    escape_poll_.setInterval(kEscapePollMs);
    connect(&escape_poll_, &QTimer::timeout, this, [this] {
        if (escape_ && escape_->pressed()) {
            stop_window_.Image1Click();
        }
    });
}

CaptureHandlers::~CaptureHandlers() = default;

void CaptureHandlers::Button1Click() {
    Ui::Tmapy_form& ui = main_.controls();
    RuntimePaths& paths = main_.paths();
    const MessageCatalogue catalogue = main_.catalogue();
    UserInterface& boxes = main_.user_interface();
    // The devices are opened for each run: the window itself also works where there is no X
    // server or compositor to capture from, and only a capture needs one.
    const UserSettings settings(paths.data_folder);
    capture::CaptureBackendDevices devices(capture::capture_backend_for_run(
        std::nullopt, settings.capture_backend(), paths.data_folder + UserSettings::kFileName));
    const RunDevices run_devices(run_devices_, escape_, devices);

    capture::CaptureJob job =
        capture_job(paths, devices.backend(), catalogue, text_of(main_.language_code()));
    job.merge = [&](int rows, int columns, Direction direction) {
        // A map too large to make is told; the run still ends normally.
        try {
            merge_run_tiles(rows, columns, direction, paths, boxes, catalogue);
        } catch (const MapTooLarge& too_large) {
            boxes.inform(user_text(too_large, catalogue));
        }
        main_.show_merged_map_path();
    };
    capture::CaptureEngine engine(devices.for_run(stop_window_, *this, boxes), std::move(job),
                                  state_, rounding_);

    CaptureFieldTexts texts;
    texts.rows = text_of(ui.pocet_nahoru_Edit);
    texts.cols = text_of(ui.pocet_doleva_edit);
    texts.interval = text_of(ui.cas_Edit);
    texts.x = text_of(ui.x_edit);
    texts.y = text_of(ui.y_edit);
    texts.width = text_of(ui.sirka_edit);
    texts.height = text_of(ui.vyska_edit);
    texts.band = text_of(ui.pas_Edit);
    texts.direction = main_.direction();
    const capture::CaptureFields fields =
        capture_fields(texts, [&ui](InputField field) { return caption_of(ui, field); });
    // The band is kept for the next start of the program once a run accepts it.
    if (fields.band.holds_value() && fields.band.value() >= 0) {
        UserSettings(paths.data_folder).set_align_band(fields.band.value());
    }
    engine.start(fields);
}

// On X11 and Windows the area is the main window's frame. A Wayland client cannot learn where its
// window is, so there the user draws the area on a frame of the screen instead; cancelling leaves
// the fields as they were.
void CaptureHandlers::Button2Click() {
    Ui::Tmapy_form& ui = main_.controls();
    const RuntimePaths& paths = main_.paths();
    const capture::CaptureBackend backend = capture::capture_backend_for_run(
        std::nullopt, UserSettings(paths.data_folder).capture_backend(),
        paths.data_folder + UserSettings::kFileName);
    capture::Area area;
    if (capture::windows_know_their_place(backend)) {
        const QRect frame = main_.frameGeometry();
        area = {frame.left(), frame.top(), frame.width(), frame.height()};
    } else {
        capture::CaptureBackendDevices devices(backend);
        const std::optional<capture::Area> picked =
            pick_area_on_screen(main_, devices.screen(), devices.copier());
        if (!picked) {
            return;
        }
        area = *picked;
    }
    ui.x_edit->setText(QString::number(area.x));
    ui.y_edit->setText(QString::number(area.y));
    ui.vyska_edit->setText(QString::number(area.height));
    ui.sirka_edit->setText(QString::number(area.width));
}

void CaptureHandlers::Button5Click() {
    const MessageCatalogue catalogue = main_.catalogue();
    capture::CaptureEngine::request_stop(state_, main_.user_interface(),
                                         [&catalogue](int id) { return catalogue.text(id); });
}

// N and M from the count fields, the direction from the radio group. Counts that are not whole
// numbers do nothing; otherwise the tiles are merged, the name chosen becomes the program's merged
// map path, and the window enables Button15, shows itself and flashes its taskbar entry.
void CaptureHandlers::Button18Click() {
    Ui::Tmapy_form& ui = main_.controls();
    const std::optional<int> rows = parse_int(text_of(ui.pocet_nahoru_Edit));
    const std::optional<int> columns = parse_int(text_of(ui.pocet_doleva_edit));
    if (!rows || !columns) {
        return;  // nothing more, without a message
    }
    // The merge works on a copy of the paths on its worker thread; the name it chose becomes the
    // program's merged map path once it is done.
    auto paths = std::make_shared<RuntimePaths>(main_.paths());
    BackgroundRun::of(main_).start(
        [paths, rows = *rows, columns = *columns,
         direction = main_.direction()](WindowThread& window) {
            // A map too large to make is told, and the window comes back as after a merge.
            try {
                merge_run_tiles(rows, columns, direction, *paths, window, window.catalogue(),
                                &window.cancel_token());
            } catch (const MapTooLarge& too_large) {
                window.inform(user_text(too_large, window.catalogue()));
            }
        },
        [this, paths] {
            main_.paths().merged_map_path = paths->merged_map_path;
            main_.show_merged_map_path();
            set_open_output_enabled(true);
            show_main_window();
            flash_taskbar();
        });
}

void CaptureHandlers::hide_main_window() {
    main_.hide();
    if (run_devices_ != nullptr) {
        escape_ = run_devices_->watch_escape_key();
        if (escape_) {
            escape_poll_.start();
        }
    }
}

void CaptureHandlers::show_main_window() {
    escape_poll_.stop();
    escape_.reset();
    main_.show();
    main_.raise();
}

void CaptureHandlers::flash_taskbar() {
    QApplication::alert(&main_);
}

void CaptureHandlers::set_open_output_enabled(bool enabled) {
    main_.controls().Button15->setEnabled(enabled);
}

void CaptureHandlers::set_start_enabled(bool enabled) {
    main_.controls().Button1->setEnabled(enabled);
}

}  // namespace loxera
