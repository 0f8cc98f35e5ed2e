#pragma once

#include <QObject>

#include "services/service_settings.h"

namespace loxera {

class Tmapy_form;

// The services of the settings group: "Aktualizovat" (Button11Click, the update check) and
// "Odeslat protokol" (Button16Click, the capture log by e-mail). Both read section `sluzby` of
// nastaveni.ini at each click. The main window must outlive this object.
class ServiceHandlers : public QObject {
public:
    explicit ServiceHandlers(Tmapy_form& main_window);

    void Button11Click();  // "Aktualizovat"
    void Button16Click();  // "Odeslat protokol"

private:
    services::ServiceSettings settings() const;

    Tmapy_form& main_;
};

}  // namespace loxera
