#include "layout/drag.h"

#include <gtest/gtest.h>

namespace loxera {
namespace {

TEST(LabelDrag, FreeLabelFollowsTheMouseAndStopsAtTheEdges) {
    DragState state;
    begin_drag(state, 5, 4, 20, 18);  // pressed 5 px from the label's left, 4 from its top
    struct Case {
        const char* name;
        Point mouse;
        Point expected;
    };
    const Point at{100, 200};
    for (const Case& c : {Case{"inside", {15, 14}, {110, 210}},
                          Case{"past the right and bottom", {400, 400}, {397, 497}},
                          Case{"past the left and top", {-200, -300}, {0, 0}}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dragged_label_position(state, at, 20, 18, c.mouse, 417, 515), c.expected);
    }
    EXPECT_TRUE(state.dragging);
    end_drag(state);
    EXPECT_FALSE(state.dragging);
}

TEST(LabelDrag, MarginLabelsGrowFromTheirEdgeWithoutBound) {
    DragState state;
    begin_drag(state, 8, 6, 20, 17);
    struct Case {
        MarginEdge edge;
        int current, mouse, expected;
    };
    for (const Case& c :
         {Case{MarginEdge::Left, 20, 30, 42}, Case{MarginEdge::Right, 20, 30, -2},
          Case{MarginEdge::Top, 17, 600, 611}, Case{MarginEdge::Bottom, 17, -10, 33}}) {
        EXPECT_EQ(dragged_margin_size(state, c.edge, c.current, c.mouse), c.expected)
            << static_cast<int>(c.edge);
    }
}

TEST(PanelDrag, RightEdgeFollowsTheMouseButKeepsOnePixel) {
    DragState state;
    begin_drag(state, 180, 9, 185, 19);
    EXPECT_EQ(dragged_panel_width(state, 250), 255);
    EXPECT_EQ(dragged_panel_width(state, 0), 5);
    EXPECT_EQ(dragged_panel_width(state, -5), 1);
    EXPECT_EQ(dragged_panel_width(state, -500), 1);
}

}  // namespace
}  // namespace loxera
