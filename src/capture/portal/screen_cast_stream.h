#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "image/bitmap.h"

struct pw_thread_loop;
struct pw_context;
struct pw_core;
struct pw_stream;

namespace loxera::capture::portal {

// The frames of a screen cast over PipeWire: a stream of its own on the connection the portal
// gave, read on PipeWire's thread; the latest frame is kept, since a compositor sends a frame only
// when the screen changed.
class ScreenCastStream {
public:
    // Takes over `pipewire_fd` and connects to the stream `node`. Throws UserError 238 when
    // PipeWire refuses.
    ScreenCastStream(int pipewire_fd, std::uint32_t node);
    ~ScreenCastStream();
    ScreenCastStream(const ScreenCastStream&) = delete;
    ScreenCastStream& operator=(const ScreenCastStream&) = delete;

    // The w x h pixels at (x, y) of the latest frame, waiting for the first one. Throws UserError:
    // 239 when no frame came in time, 226 when the area is not inside the frame.
    Bitmap copy(int x, int y, int w, int h);

    // Called on PipeWire's thread.
    void on_format(std::uint32_t video_format, int width, int height);
    void on_frame(const std::uint8_t* pixels, int stride, std::size_t size);

private:
    void close();  // stops the stream and PipeWire's thread; used by the failed constructor too

    struct Listening;  // the stream's listener, which PipeWire holds while it runs
    std::unique_ptr<Listening> listening_;
    pw_thread_loop* loop_ = nullptr;
    pw_context* context_ = nullptr;
    pw_core* core_ = nullptr;
    pw_stream* stream_ = nullptr;

    std::mutex mutex_;
    std::condition_variable frame_arrived_;
    std::uint32_t format_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> frame_;  // width_ x height_ pixels of 4 bytes, rows packed
    bool have_frame_ = false;
};

}  // namespace loxera::capture::portal
