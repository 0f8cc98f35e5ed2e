#pragma once

#include <QWidget>

#include "app/gui/retranslatable.h"
#include "layout/grid_preview.h"

class QLabel;

namespace loxera {

// "Náhled": the merged map with the page grid drawn over it, shown while the PDF export asks for
// confirmation. The picture is stretched to the window without keeping its proportions. Given a
// parent, it is a dialog window of that parent: it opens above it, also when the parent is kept on
// top of other windows.
class TForm3 : public QWidget, public GridPreview, public Retranslatable {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);

    // Replaces the picture with the map's preview picture and its grid and shows the window
    // maximised; on a reduced picture the lines are scaled to match.
    void show_grid(const PreviewPicture& preview, const PageGrid& grid) override;
    void hide_preview() override;
    void retranslate() override;

private:
    QLabel* Image1;
};

}  // namespace loxera
