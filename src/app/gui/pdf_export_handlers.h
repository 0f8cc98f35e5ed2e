#pragma once

#include <QObject>

class QFrame;

namespace loxera {

class Tmapy_form;
class TForm1;
class TForm3;
class Rounding;
struct DragState;

// The PDF part of the main window: "PDF" (Button12Click, the export), "..." beside the map file
// field (Button9Click), "PDF rozložení" (Button13Click) and the scale bar calibration drag on
// Panel1. The windows are the program's; they must outlive this object.
//
// The export runs on a worker thread (BackgroundRun): Button12Click returns once it has started.
class PdfExportHandlers : public QObject {
    Q_OBJECT

public:
    // `drag`: the program's one drag record, shared with the layout window's labels. `rounding`:
    // the run's, which the export switches; it must outlive the main window, whose worker thread
    // runs the export.
    PdfExportHandlers(Tmapy_form& main_window, TForm1& settings, TForm3& preview, DragState& drag,
                      Rounding& rounding);

    void Button12Click();  // "PDF": the atlas vysledne_pdf.pdf
    void Button9Click();   // "..." beside the map file: chooses the map
    void Button13Click();  // "PDF rozložení": shows the page layout window

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kHandleWidth = 6;
    void place_handle();

    Tmapy_form& main_;
    TForm1& settings_;
    TForm3& preview_;
    DragState& drag_;
    Rounding& rounding_;
    QFrame* handle_;  // owned by the bar's group
};

}  // namespace loxera
