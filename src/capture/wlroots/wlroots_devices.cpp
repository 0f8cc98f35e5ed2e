#include "capture/wlroots/wlroots_devices.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "base/user_error.h"
#include "capture/stop_place.h"
#include "wlr-screencopy-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace loxera::capture::wlroots {

namespace {

// What the compositor says about one frame of the screen copy.
struct FrameEvents {
    std::uint32_t version = 1;
    bool shm_buffer_known = false;
    bool buffer_list_done = false;
    std::uint32_t format = 0;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool y_inverted = false;
    bool ready = false;
    bool failed = false;

    // Before version 3 the one shared-memory buffer event is the whole list.
    bool buffer_chosen() const { return version >= 3 ? buffer_list_done : shm_buffer_known; }
};

const zwlr_screencopy_frame_v1_listener kFrameListener = {
    .buffer =
        [](void* data, zwlr_screencopy_frame_v1*, std::uint32_t format, std::uint32_t width,
           std::uint32_t height, std::uint32_t stride) {
            auto* events = static_cast<FrameEvents*>(data);
            events->shm_buffer_known = true;
            events->format = format;
            events->width = static_cast<int>(width);
            events->height = static_cast<int>(height);
            events->stride = static_cast<int>(stride);
        },
    .flags =
        [](void* data, zwlr_screencopy_frame_v1*, std::uint32_t flags) {
            static_cast<FrameEvents*>(data)->y_inverted =
                (flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT) != 0;
        },
    .ready = [](void* data, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t,
                std::uint32_t) { static_cast<FrameEvents*>(data)->ready = true; },
    .failed = [](void* data,
                 zwlr_screencopy_frame_v1*) { static_cast<FrameEvents*>(data)->failed = true; },
    .damage = [](void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t,
                 std::uint32_t) {},
    .linux_dmabuf = [](void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t,
                       std::uint32_t) {},
    .buffer_done =
        [](void* data, zwlr_screencopy_frame_v1*) {
            static_cast<FrameEvents*>(data)->buffer_list_done = true;
        },
};

// A file descriptor closed with the object.
class OwnedFd {
public:
    explicit OwnedFd(int fd) : fd_(fd) {}
    ~OwnedFd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// A buffer in shared memory that the compositor writes a frame into; unmapped and destroyed
// with the object. The compositor maps its own copy of the memory file when the pool is made, so
// ours is closed once the mapping exists.
class SharedBuffer {
public:
    SharedBuffer(wl_shm* shm, const FrameEvents& frame)
        : size_(static_cast<std::size_t>(frame.stride) * static_cast<std::size_t>(frame.height)) {
        const OwnedFd memory(memfd_create("loxera-screen-copy", MFD_CLOEXEC));
        if (memory.get() < 0 || ftruncate(memory.get(), static_cast<off_t>(size_)) != 0) {
            throw std::bad_alloc();
        }
        void* pixels = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, memory.get(), 0);
        if (pixels == MAP_FAILED) {
            throw std::bad_alloc();
        }
        pixels_ = static_cast<std::uint8_t*>(pixels);
        wl_shm_pool* pool = wl_shm_create_pool(shm, memory.get(), static_cast<std::int32_t>(size_));
        buffer_ = wl_shm_pool_create_buffer(pool, 0, frame.width, frame.height, frame.stride,
                                            frame.format);
        wl_shm_pool_destroy(pool);  // the buffer keeps the memory
    }
    ~SharedBuffer() {
        wl_buffer_destroy(buffer_);
        munmap(pixels_, size_);
    }
    SharedBuffer(const SharedBuffer&) = delete;
    SharedBuffer& operator=(const SharedBuffer&) = delete;

    wl_buffer* buffer() const { return buffer_; }
    const std::uint8_t* pixels() const { return pixels_; }

private:
    std::size_t size_;
    std::uint8_t* pixels_ = nullptr;
    wl_buffer* buffer_ = nullptr;
};

// Where R, G and B sit in a 4-byte pixel of the shared-memory formats a compositor offers for
// screen copies (little-endian words, so XRGB8888 is B, G, R, X in memory).
struct ByteOrder {
    int red;
    int green;
    int blue;
};

bool byte_order_of(std::uint32_t format, ByteOrder& order) {
    switch (format) {
        case WL_SHM_FORMAT_XRGB8888:
        case WL_SHM_FORMAT_ARGB8888:
            order = {2, 1, 0};
            return true;
        case WL_SHM_FORMAT_XBGR8888:
        case WL_SHM_FORMAT_ABGR8888:
            order = {0, 1, 2};
            return true;
        default:
            return false;
    }
}

std::uint32_t event_time_ms() {
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    using std::chrono::steady_clock;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void motion_absolute(zwlr_virtual_pointer_v1* pointer, std::uint32_t time, int x, int y,
                     const OutputInfo& output) {
    zwlr_virtual_pointer_v1_motion_absolute(
        pointer, time, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
        static_cast<std::uint32_t>(output.width), static_cast<std::uint32_t>(output.height));
}

}  // namespace

capture::ScreenSize WlrootsScreen::primary_screen_size() {
    const OutputInfo& primary = connection_.outputs().front();
    return {primary.width, primary.height};
}

int WlrootsScreen::monitor_count() {
    return static_cast<int>(connection_.outputs().size());
}

int WlrootsScreen::logical_pixels_per_inch() {
    return 96 * connection_.outputs().front().scale;
}

Bitmap WlrootsScreen::copy(int x, int y, int w, int h) {
    using Frame = WaylandPtr<zwlr_screencopy_frame_v1, zwlr_screencopy_frame_v1_destroy>;
    const StopPlace stop = stop_window_place(Area{x, y, w, h}, primary_screen_size());
    pointer_.move_to(stop.left + kStopWindowWidth / 2, stop.top + kStopWindowHeight / 2);
    FrameEvents events;
    const Frame frame(zwlr_screencopy_manager_v1_capture_output(
        connection_.screencopy(), 0, connection_.outputs().front().output));
    events.version = zwlr_screencopy_frame_v1_get_version(frame.get());
    zwlr_screencopy_frame_v1_add_listener(frame.get(), &kFrameListener, &events);
    while (!events.buffer_chosen() && !events.failed) {
        connection_.dispatch();
    }
    ByteOrder order{};
    if (events.failed || !events.shm_buffer_known || !byte_order_of(events.format, order) ||
        x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > events.width || y + h > events.height) {
        throw screen_area_not_copied(x, y, w, h);
    }
    const SharedBuffer shared(connection_.shm(), events);
    zwlr_screencopy_frame_v1_copy(frame.get(), shared.buffer());
    while (!events.ready && !events.failed) {
        connection_.dispatch();
    }
    if (events.failed) {
        throw screen_area_not_copied(x, y, w, h);
    }
    Bitmap tile = Bitmap::for_decoding(w, h);
    for (int row = 0; row < h; ++row) {
        const int frame_row = events.y_inverted ? events.height - 1 - (y + row) : y + row;
        const std::uint8_t* source = shared.pixels() +
                                     static_cast<std::size_t>(frame_row) * events.stride +
                                     static_cast<std::size_t>(x) * 4;
        std::uint8_t* target = tile.row(row);
        for (int column = 0; column < w; ++column, source += 4, target += 3) {
            target[0] = source[order.red];
            target[1] = source[order.green];
            target[2] = source[order.blue];
        }
    }
    return tile;
}

VirtualPointer::VirtualPointer(WaylandConnection& connection)
    : connection_(connection),
      pointer_(connection.virtual_pointers_version() >= 2
                   ? zwlr_virtual_pointer_manager_v1_create_virtual_pointer_with_output(
                         connection.virtual_pointers(), connection.seat(),
                         connection.outputs().front().output)
                   : zwlr_virtual_pointer_manager_v1_create_virtual_pointer(
                         connection.virtual_pointers(), connection.seat())) {}

VirtualPointer::~VirtualPointer() {
    zwlr_virtual_pointer_v1_destroy(pointer_);
    wl_display_flush(connection_.display());
}

void VirtualPointer::mouse_event(unsigned flags, long normalised_x, long normalised_y) {
    const std::uint32_t time = event_time_ms();
    if ((flags & kMouseMove) != 0 && (flags & kMouseAbsolute) != 0) {
        const OutputInfo& primary = connection_.outputs().front();
        motion_absolute(pointer_, time, pixel_from_normalised(normalised_x, primary.width),
                        pixel_from_normalised(normalised_y, primary.height), primary);
    }
    if ((flags & kMouseLeftDown) != 0) {
        zwlr_virtual_pointer_v1_button(pointer_, time, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
    }
    if ((flags & kMouseLeftUp) != 0) {
        zwlr_virtual_pointer_v1_button(pointer_, time, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
    }
    zwlr_virtual_pointer_v1_frame(pointer_);
    // Handled by the compositor before the caller sleeps, as mouse_event's events are.
    connection_.roundtrip();
}

void VirtualPointer::move_to(int x, int y) {
    motion_absolute(pointer_, event_time_ms(), x, y, connection_.outputs().front());
    zwlr_virtual_pointer_v1_frame(pointer_);
    connection_.roundtrip();
}

}  // namespace loxera::capture::wlroots
