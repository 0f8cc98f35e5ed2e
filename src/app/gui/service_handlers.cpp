#include "app/gui/service_handlers.h"

#include <QPushButton>

#include "app/gui/main_window.h"
#include "app/gui/qt_user_interface.h"
#include "app/settings.h"
#include "base/os.h"
#include "services/capture_log_mail.h"
#include "services/update_check.h"
#include "ui_main_window.h"

namespace loxera {

ServiceHandlers::ServiceHandlers(Tmapy_form& main_window) : main_(main_window) {
    Ui::Tmapy_form& ui = main_.controls();
    connect(ui.Button11, &QPushButton::clicked, this, showing_failure([this] { Button11Click(); }));
    connect(ui.Button16, &QPushButton::clicked, this, showing_failure([this] { Button16Click(); }));
}

services::ServiceSettings ServiceHandlers::settings() const {
    return services::read_service_settings(
        os::path_of(main_.paths().data_folder + UserSettings::kFileName));
}

void ServiceHandlers::Button11Click() {
    services::UpdateRequest request;
    request.settings = settings();
    request.program_folder = main_.paths().program_folder;
    request.data_folder = main_.paths().data_folder;
    const auto outcome =
        services::check_for_update(request, main_.user_interface(), main_.catalogue());
    if (outcome == services::UpdateOutcome::Started) {
        main_.close();  // the new version takes over; closing saves the output folder
    }
}

void ServiceHandlers::Button16Click() {
    services::send_capture_log(main_.paths().images_folder, settings().support_email,
                               main_.user_interface(), main_.catalogue());
}

}  // namespace loxera
