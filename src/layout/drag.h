#pragma once

namespace loxera {

// The one drag record of the program, owned by its windows and shared by the labels of the page
// layout settings window and the scale bar calibration panel: only one control is dragged at a
// time. Positions are in pixels relative to the pressed control.
struct DragState {
    bool dragging = false;
    int press_x = 0;
    int press_y = 0;
    int width_at_press = 0;
    int height_at_press = 0;
};

// Mouse down on a draggable control (any button).
void begin_drag(DragState& state, int x, int y, int control_width, int control_height);
// Mouse up.
void end_drag(DragState& state);

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// New top-left corner of a free label moved by the mouse at (x, y) within it: it follows the
// mouse and stays inside the client area (flush with an edge it is pushed past).
Point dragged_label_position(const DragState& state, Point current, int label_width,
                             int label_height, Point mouse, int client_width, int client_height);

// Margin labels grow from the page edge they are aligned to. The new size for the mouse at
// `mouse` (x for left/right, y for top/bottom) within the label; no bound is applied.
enum class MarginEdge { Left, Right, Top, Bottom };
int dragged_margin_size(const DragState& state, MarginEdge edge, int current_size, int mouse);

// Width of the scale bar calibration panel for the mouse at x within it: the left edge stays,
// the right edge follows the mouse, never narrower than 1 pixel so that it can still be grabbed.
int dragged_panel_width(const DragState& state, int x);

}  // namespace loxera
