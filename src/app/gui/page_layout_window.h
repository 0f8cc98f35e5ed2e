#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "app/gui/retranslatable.h"
#include "base/rounding.h"
#include "layout/drag.h"
#include "layout/page_settings.h"

class QButtonGroup;
class QLabel;

namespace Ui {
class TForm1;
}

namespace loxera {

// "PDF rozložení": the page layout settings window. Its client area is a miniature of the page
// in the selected orientation; the user drags the nine coloured labels (four margins, four
// neighbour labels, the page number box) and saves them into pdf.ini. It is created once and
// kept; the PDF export reads the orientation selected here. Given a parent, it is a dialog window
// of that parent: it stays above it, also when the parent is kept on top of other windows.
// Closing it (Esc included) with changes that pdf.ini does not hold asks whether to save them.
class TForm1 : public QWidget, public Retranslatable {
    Q_OBJECT

public:
    // pdf_ini is the user's pdf.ini; decimal_separator is the one the file is written with.
    // `drag`: the program's one drag record, shared with the scale bar panel. `rounding`: the
    // run's, under whose rule in force the show routine places the labels; it must outlive the
    // window.
    TForm1(std::string pdf_ini, char decimal_separator, DragState& drag, const Rounding& rounding,
           QWidget* parent = nullptr);
    ~TForm1() override;

    void retranslate() override;

    // The selected item of RadioGroup1: 0 portrait, 1 landscape, -1 nothing selected.
    Orientation orientation() const;

    // Save ("Uložit"): the miniature into pdf.ini. A failed write shows the error; keys written
    // before it stay written.
    void Button1Click();
    // Reset ("Výchozí"): the Reset values into pdf.ini, then the show routine.
    void Button2Click();
    // Show routine: orientation, label positions and margin sizes from pdf.ini.
    void FormShow();
    // Orientation handler ("Orientace": "na výšku", "na šířku"): gives the window the shape of the
    // selected orientation and carries the labels and margins onto the turned miniature
    // (turn_miniature).
    void RadioGroup1Click();

    // Whether the miniature differs from what pdf.ini held when it was last shown, saved or reset.
    bool has_unsaved_changes() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Save; false when the write failed (the error was shown).
    bool save();
    // Shows `text` beside `beside` (window coordinates), wholly inside the client area.
    void show_readout(const QString& text, const QRect& beside);
    void Left_LabelMouseDown(QLabel* label, QPoint position);
    void Left_LabelMouseUp();
    void Left_LabelMouseMove(QLabel* label, QPoint position);
    void Margin_left_LabelMouseMove(QLabel* label, QPoint position);

    void select_orientation(int item);
    Miniature miniature() const;
    void place_labels(const Miniature& miniature);
    void move_free_labels(const Miniature& miniature);
    void align_margin_labels();
    bool is_margin_label(const QLabel* label) const;
    QLabel* free_label(FreeLabel which) const;

    std::unique_ptr<Ui::TForm1> ui_;
    QButtonGroup* orientation_group_;
    QLabel* readout_;  // the position of a label while it is dragged
    Miniature saved_;  // the miniature as pdf.ini holds it
    std::string pdf_ini_;
    char decimal_separator_;
    DragState& drag_;
    const Rounding& rounding_;
};

}  // namespace loxera
