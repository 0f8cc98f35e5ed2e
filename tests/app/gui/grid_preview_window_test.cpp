#include "app/gui/grid_preview_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QWindow>

#include "base/rounding.h"
#include "image/bitmap.h"
#include "image/row_reader.h"

namespace loxera {
namespace {

// Grids as the export cuts them, under the upward rule.
class TForm3Test : public ::testing::Test {
protected:
    static constexpr RoundingRule kUpward = RoundingRule::Upward;

    QImage picture() const { return form.findChild<QLabel*>("Image1")->pixmap().toImage(); }

    const GridSettings example{
        page_size_for_orientation(Orientation::Portrait), {1, 1, 1, 1}, 2, 1};
    TForm3 form;
};

// The preview picture of a map, made as the export makes it.
PreviewPicture preview_of(const Bitmap& map) {
    BitmapRows rows{Bitmap(map)};
    return make_preview_picture(&rows, map.width(), map.height());
}

Bitmap grey_map(int width, int height) {
    Bitmap map(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            map.set_pixel(x, y, {200, 200, 200});
        }
    }
    return map;
}

TEST_F(TForm3Test, DrawsTheGridOverACopyOfTheMap) {
    const Bitmap map = grey_map(3000, 2000);
    form.show_grid(preview_of(map), PageGrid(3000, 2000, example, kUpward));
    EXPECT_TRUE(form.isVisible());
    const QImage shown = picture();
    ASSERT_EQ(shown.size(), QSize(2048, 1365));  // 3000 x 2000 scaled to the preview's size
    const double scale = 2048.0 / 3000;
    const auto at = [&](double x, double y) {
        return shown.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale));
    };
    EXPECT_EQ(at(1020, 700), Qt::black);  // left edge of the second column
    EXPECT_EQ(at(700, 1514), Qt::black);  // top edge of the second row
    EXPECT_EQ(at(700, 700), QColor(200, 200, 200));
    EXPECT_EQ(map.pixel(1020, 700), (Rgb{200, 200, 200}));  // the map itself is unchanged
    form.hide_preview();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(TForm3Test, SmallMapKeepsItsSizeAndTenPixelLines) {
    const Bitmap map = grey_map(1200, 300);
    form.show_grid(preview_of(map), PageGrid(1200, 300, example, kUpward));
    const QImage shown = picture();
    ASSERT_EQ(shown.size(), QSize(1200, 300));
    EXPECT_EQ(shown.pixelColor(1024, 150), Qt::black);  // the line at 1020 reaches 1025
    EXPECT_EQ(shown.pixelColor(1026, 150), QColor(200, 200, 200));
    EXPECT_EQ(shown.pixelColor(500, 4), Qt::black);  // the map's top edge
}

TEST_F(TForm3Test, EmptyMapShowsAnEmptyPicture) {
    form.show_grid(make_preview_picture(nullptr, 0, 0), PageGrid(0, 0, example, kUpward));
    EXPECT_TRUE(picture().isNull());
}

// Given the main window as parent, the preview is a dialog of it that opens maximised: the window
// manager keeps it above that window, and it still offers to be maximised and closed.
TEST_F(TForm3Test, BelongsToItsParentWindow) {
    QWidget owner;
    owner.show();
    TForm3 owned(&owner);
    owned.show_grid(preview_of(grey_map(30, 20)), PageGrid(30, 20, example, kUpward));
    EXPECT_EQ(owned.windowType(), Qt::Dialog);
    EXPECT_TRUE(owned.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(owned.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    ASSERT_NE(owned.windowHandle(), nullptr);
    EXPECT_EQ(owned.windowHandle()->transientParent(), owner.windowHandle());
    EXPECT_TRUE(owned.isMaximized());
    EXPECT_FALSE(owned.isModal());
}

}  // namespace
}  // namespace loxera
