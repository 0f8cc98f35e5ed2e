#include "capture/win32/win32_input.h"

#include <windows.h>

#include "capture/win32/send_input_coordinates.h"

namespace loxera::capture::win32 {

namespace {

using capture::kMouseAbsolute;
using capture::kMouseLeftDown;
using capture::kMouseLeftUp;
using capture::kMouseMove;
using capture::pixel_from_normalised;

constexpr int kEscapeHotKeyId = 1;
constexpr wchar_t kWatchClassName[] = L"LoxeraEscapeKeyWatch";

// Marks the watch's flag (the window's user data) at each press of its hot key.
LRESULT CALLBACK watch_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_HOTKEY && wparam == kEscapeHotKeyId) {
        if (auto* pressed = reinterpret_cast<bool*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
            *pressed = true;
        }
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// The window class of the watches, registered once for the process and gone with it.
class WatchClass {
public:
    WatchClass() {
        WNDCLASSEXW description{};
        description.cbSize = sizeof(description);
        description.lpfnWndProc = watch_procedure;
        description.hInstance = GetModuleHandleW(nullptr);
        description.lpszClassName = kWatchClassName;
        registered_ = RegisterClassExW(&description) != 0;
    }
    ~WatchClass() {
        if (registered_) {
            UnregisterClassW(kWatchClassName, GetModuleHandleW(nullptr));
        }
    }
    WatchClass(const WatchClass&) = delete;
    WatchClass& operator=(const WatchClass&) = delete;
    bool registered() const { return registered_; }

private:
    bool registered_ = false;
};

bool watch_class_registered() {
    static const WatchClass watch_class;
    return watch_class.registered();
}

}  // namespace

void SendInputMouse::mouse_event(unsigned flags, long normalised_x, long normalised_y) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    if ((flags & kMouseMove) != 0 && (flags & kMouseAbsolute) != 0) {
        const capture::ScreenSize size = primary_.primary_screen_size();
        input.mi.dx =
            send_input_coordinate(pixel_from_normalised(normalised_x, size.width), size.width);
        input.mi.dy =
            send_input_coordinate(pixel_from_normalised(normalised_y, size.height), size.height);
        input.mi.dwFlags |= MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    }
    if ((flags & kMouseLeftDown) != 0) {
        input.mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    }
    if ((flags & kMouseLeftUp) != 0) {
        input.mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    }
    if (input.mi.dwFlags == 0) {
        return;
    }
    // A press the system refuses (the map's program runs with higher rights) leaves the map where
    // it is, which the run sees in the tiles and tells as a map that did not move.
    SendInput(1, &input, sizeof(input));
}

EscapeHotKey::EscapeHotKey() {
    if (!watch_class_registered()) {
        return;
    }
    window_ = CreateWindowExW(0, kWatchClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (window_ == nullptr) {
        return;
    }
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&pressed_));
    registered_ = RegisterHotKey(window_, kEscapeHotKeyId, 0, VK_ESCAPE) != 0;
}

EscapeHotKey::~EscapeHotKey() {
    if (registered_) {
        UnregisterHotKey(window_, kEscapeHotKeyId);
    }
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

bool EscapeHotKey::pressed() {
    if (window_ == nullptr) {
        return false;
    }
    // Presses not yet delivered to the window; the procedure marks them.
    MSG message;
    while (PeekMessageW(&message, window_, WM_HOTKEY, WM_HOTKEY, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
    const bool pressed = pressed_;
    pressed_ = false;
    return pressed;
}

}  // namespace loxera::capture::win32
