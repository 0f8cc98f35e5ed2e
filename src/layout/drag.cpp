#include "layout/drag.h"

#include <algorithm>

namespace loxera {

void begin_drag(DragState& state, int x, int y, int control_width, int control_height) {
    state = {true, x, y, control_width, control_height};
}

void end_drag(DragState& state) {
    state.dragging = false;
}

namespace {

// One axis of a free label's move: follow the mouse, then keep the label within 0 .. client.
int moved(int position, int mouse, int press, int size, int client) {
    int result = position + (mouse - press);
    if (result < 0) {
        result = 0;
    }
    if (result + size > client) {
        result = client - size;
    }
    return result;
}

}  // namespace

Point dragged_label_position(const DragState& state, Point current, int label_width,
                             int label_height, Point mouse, int client_width, int client_height) {
    return {moved(current.x, mouse.x, state.press_x, label_width, client_width),
            moved(current.y, mouse.y, state.press_y, label_height, client_height)};
}

int dragged_margin_size(const DragState& state, MarginEdge edge, int current_size, int mouse) {
    switch (edge) {
        case MarginEdge::Left:
            return mouse + state.width_at_press - state.press_x;
        case MarginEdge::Right:
            return current_size + state.press_x - mouse;
        case MarginEdge::Top:
            return mouse + state.height_at_press - state.press_y;
        case MarginEdge::Bottom:
            return current_size + state.press_y - mouse;
    }
    return current_size;
}

int dragged_panel_width(const DragState& state, int x) {
    return std::max(1, x + state.width_at_press - state.press_x);
}

}  // namespace loxera
