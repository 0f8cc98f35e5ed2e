#pragma once

#include <QObject>

namespace loxera {

class Tmapy_form;
class TForm1;
class TForm3;

// The PDF part of the main window: "PDF" (Button12Click, the export), "..." beside the map file
// field (Button9Click), "PDF rozložení" (Button13Click) and the scale bar calibration drag on
// Panel1. The windows are the program's; they must outlive this object.
class PdfExportHandlers : public QObject {
public:
//
// The export runs on a worker thread (BackgroundRun): Button12Click returns once it has started.
    PdfExportHandlers(Tmapy_form& main_window, TForm1& settings, TForm3& preview);

    void Button12Click();
    void Button9Click();
    void Button13Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Tmapy_form& main_;
    TForm1& settings_;
    TForm3& preview_;
};

}  // namespace loxera
