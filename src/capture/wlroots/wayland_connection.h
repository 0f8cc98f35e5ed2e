#pragma once

#include <cstdint>
#include <deque>
#include <memory>

struct wl_display;
struct wl_registry;
struct wl_output;
struct wl_seat;
struct wl_shm;
struct zwlr_screencopy_manager_v1;
struct zwlr_virtual_pointer_manager_v1;

namespace loxera::capture::wlroots {

// A Wayland object of ours, destroyed with the destructor its protocol gives it.
template <typename Object, void (*Destroy)(Object*)>
struct WaylandDeleter {
    void operator()(Object* object) const {
        if (object != nullptr) {
            Destroy(object);
        }
    }
};
template <typename Object, void (*Destroy)(Object*)>
using WaylandPtr = std::unique_ptr<Object, WaylandDeleter<Object, Destroy>>;

// One monitor as the compositor describes it: its current mode in pixels and its scale.
struct OutputInfo {
    wl_output* output = nullptr;
    int width = 0;
    int height = 0;
    int scale = 1;
};

// The protocols a capture on a wlroots compositor needs, by their interface names.
inline constexpr const char* kScreencopyInterface = "zwlr_screencopy_manager_v1";
inline constexpr const char* kVirtualPointerInterface = "zwlr_virtual_pointer_manager_v1";

// A connection of our own to the compositor named by $WAYLAND_DISPLAY, with the globals a capture
// uses bound: shared memory, the first seat, every output, the screen copy and the virtual pointer
// managers. Independent of the toolkit's connection; closed when the object goes.
class WaylandConnection {
public:
    // Throws UserError when there is no compositor, or it lacks one of the globals.
    WaylandConnection();
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    wl_display* display() const { return display_; }
    wl_shm* shm() const { return shm_; }
    wl_seat* seat() const { return seat_; }
    zwlr_screencopy_manager_v1* screencopy() const { return screencopy_; }
    zwlr_virtual_pointer_manager_v1* virtual_pointers() const { return virtual_pointers_; }
    std::uint32_t virtual_pointers_version() const { return virtual_pointers_version_; }
    // In the compositor's order; the first is the primary screen. Never empty.
    const std::deque<OutputInfo>& outputs() const { return outputs_; }

    // Sends every request made so far and waits until the compositor has handled them and sent
    // its answers. Throws UserError when the connection broke.
    void roundtrip();
    // Waits for the compositor's next events and handles them. Throws as roundtrip().
    void dispatch();

    // Called by the registry listener.
    void on_global(std::uint32_t name, const char* interface_name, std::uint32_t version);

private:
    void close();  // destroys what was bound and disconnects; used by the failed constructor too

    wl_display* display_;
    wl_registry* registry_ = nullptr;
    wl_shm* shm_ = nullptr;
    wl_seat* seat_ = nullptr;
    zwlr_screencopy_manager_v1* screencopy_ = nullptr;
    zwlr_virtual_pointer_manager_v1* virtual_pointers_ = nullptr;
    std::uint32_t virtual_pointers_version_ = 0;
    std::deque<OutputInfo> outputs_;  // a deque: the output listeners hold their entry's address
};

// Whether a compositor answers at $WAYLAND_DISPLAY and offers both wlroots capture protocols; a
// short connection of its own, for the back-end choice.
bool compositor_offers_wlroots_capture();

}  // namespace loxera::capture::wlroots
