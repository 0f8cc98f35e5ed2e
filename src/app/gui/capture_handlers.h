#pragma once

#include <QObject>
#include <QTimer>

#include <memory>

#include "capture/countdown.h"
#include "capture/platform_interfaces.h"

namespace loxera {

namespace capture {
class CaptureBackendDevices;
}  // namespace capture

class Tmapy_form;
class TForm2;
class Rounding;

// The capture part of the main window: "Zachytit oblast mapy dle velikosti okna programu"
// (Button2Click), "3. Začít snímat mapy" (Button1Click), "Zastavit" (Button5Click) and
// "Znovu sloučit obrázky..." (Button18Click). It is also the main window's side of a run: hiding
// and showing it, the taskbar flash, the start and "Otevřít výstup" buttons. While the main window
// is hidden for a run, Esc stops the run as a click on STOP does, wherever the focus is. The
// windows, the state and the run's rounding (whose rule in force rounds the drags' mouse
// coordinates) are the program's; they must outlive this object.
class CaptureHandlers : public QObject, public capture::MainWindowHost {
public:
    CaptureHandlers(Tmapy_form& main_window, TForm2& stop_window, capture::CaptureState& state,
                    const Rounding& rounding);
    ~CaptureHandlers() override;

    void Button1Click();   // "3. Začít snímat mapy"
    void Button2Click();   // "Zachytit oblast mapy dle velikosti okna programu"
    void Button5Click();   // "Zastavit"
    void Button18Click();  // "Znovu sloučit obrázky..."

    // capture::MainWindowHost
    void hide_main_window() override;
    void show_main_window() override;
    void flash_taskbar() override;
    void set_open_output_enabled(bool enabled) override;
    void set_start_enabled(bool enabled) override;

private:
    Tmapy_form& main_;
    TForm2& stop_window_;
    capture::CaptureState& state_;
    const Rounding& rounding_;
    // The devices of the run in progress, which watch Esc while the main window is hidden.
    capture::CaptureBackendDevices* run_devices_ = nullptr;
    std::unique_ptr<capture::EscapeKeyWatch> escape_;
    QTimer escape_poll_;
};

}  // namespace loxera
