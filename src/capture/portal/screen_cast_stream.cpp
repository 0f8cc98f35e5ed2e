#include "capture/portal/screen_cast_stream.h"

#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "base/message_ids.h"
#include "base/user_error.h"
#include "capture/platform_interfaces.h"

namespace loxera::capture::portal {

namespace {

constexpr auto kFirstFrameTimeout = std::chrono::seconds(20);

UserError pipewire_failed(const std::string& why) {
    return UserError(msg::kPortalFailed,
                     "The desktop portal could not share the screen: " + why + ".", {why});
}

// The offsets of R, G and B in a 4-byte pixel of the formats this stream accepts; false for
// another format.
bool byte_order(std::uint32_t format, int& red, int& green, int& blue) {
    switch (format) {
        case SPA_VIDEO_FORMAT_BGRx:
        case SPA_VIDEO_FORMAT_BGRA:
            red = 2, green = 1, blue = 0;
            return true;
        case SPA_VIDEO_FORMAT_RGBx:
        case SPA_VIDEO_FORMAT_RGBA:
            red = 0, green = 1, blue = 2;
            return true;
        default:
            return false;
    }
}

void on_param_changed(void* data, std::uint32_t id, const spa_pod* param) {
    if (param == nullptr || id != SPA_PARAM_Format) {
        return;
    }
    spa_video_info_raw info{};
    if (spa_format_video_raw_parse(param, &info) >= 0) {
        static_cast<ScreenCastStream*>(data)->on_format(
            info.format, static_cast<int>(info.size.width), static_cast<int>(info.size.height));
    }
}

// The events of one stream; the stream is the listener's data, reached through its owner.
struct StreamListener {
    ScreenCastStream* owner;
    pw_stream* stream;
};

const pw_stream_events& stream_events() {
    static const pw_stream_events events = [] {
        pw_stream_events e{};
        e.version = PW_VERSION_STREAM_EVENTS;
        e.param_changed = [](void* data, std::uint32_t id, const spa_pod* param) {
            on_param_changed(static_cast<StreamListener*>(data)->owner, id, param);
        };
        e.process = [](void* data) {
            const auto* listener = static_cast<StreamListener*>(data);
            pw_buffer* buffer = pw_stream_dequeue_buffer(listener->stream);
            if (buffer == nullptr) {
                return;
            }
            const spa_data& plane = buffer->buffer->datas[0];
            if (plane.data != nullptr && plane.chunk != nullptr && plane.chunk->size > 0) {
                listener->owner->on_frame(
                    static_cast<const std::uint8_t*>(plane.data) + plane.chunk->offset,
                    plane.chunk->stride, plane.chunk->size);
            }
            pw_stream_queue_buffer(listener->stream, buffer);
        };
        return e;
    }();
    return events;
}

}  // namespace

struct ScreenCastStream::Listening {
    StreamListener listener;
    spa_hook hook{};
};

ScreenCastStream::ScreenCastStream(int pipewire_fd, std::uint32_t node) {
    pw_init(nullptr, nullptr);
    loop_ = pw_thread_loop_new("loxera-screen-cast", nullptr);
    context_ =
        loop_ != nullptr ? pw_context_new(pw_thread_loop_get_loop(loop_), nullptr, 0) : nullptr;
    if (context_ == nullptr || pw_thread_loop_start(loop_) != 0) {
        ::close(pipewire_fd);
        close();
        throw pipewire_failed("PipeWire cannot be started");
    }
    pw_thread_loop_lock(loop_);
    core_ = pw_context_connect_fd(context_, pipewire_fd, nullptr, 0);  // owns the fd from here
    if (core_ != nullptr) {
        stream_ = pw_stream_new(core_, "loxera-screen-cast",
                                pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY,
                                                  "Capture", PW_KEY_MEDIA_ROLE, "Screen", nullptr));
    }
    int connected = -1;
    if (stream_ != nullptr) {
        listening_ = std::make_unique<Listening>();
        listening_->listener = {this, stream_};
        pw_stream_add_listener(stream_, &listening_->hook, &stream_events(), &listening_->listener);
        std::uint8_t pod[1024];
        spa_pod_builder builder{};
        spa_pod_builder_init(&builder, pod, sizeof(pod));
        spa_rectangle size{1920, 1080};
        spa_rectangle least{1, 1};
        spa_rectangle most{16384, 16384};
        spa_fraction rate{30, 1};
        spa_fraction slowest{0, 1};
        spa_fraction fastest{1000, 1};
        const spa_pod* formats = static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &builder, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
            SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype,
            SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format,
            SPA_POD_CHOICE_ENUM_Id(5, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx,
                                   SPA_VIDEO_FORMAT_BGRA, SPA_VIDEO_FORMAT_RGBx,
                                   SPA_VIDEO_FORMAT_RGBA),
            SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&size, &least, &most),
            SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&rate, &slowest, &fastest)));
        connected = pw_stream_connect(
            stream_, PW_DIRECTION_INPUT, node,
            static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS),
            &formats, 1);
    }
    pw_thread_loop_unlock(loop_);
    if (connected != 0) {
        close();
        throw pipewire_failed("the screen's stream cannot be read");
    }
}

ScreenCastStream::~ScreenCastStream() {
    close();
}

void ScreenCastStream::close() {
    if (loop_ != nullptr) {
        pw_thread_loop_lock(loop_);
        if (stream_ != nullptr) {
            pw_stream_destroy(stream_);
            stream_ = nullptr;
        }
        if (core_ != nullptr) {
            pw_core_disconnect(core_);
            core_ = nullptr;
        }
        pw_thread_loop_unlock(loop_);
        pw_thread_loop_stop(loop_);
    }
    if (context_ != nullptr) {
        pw_context_destroy(context_);
        context_ = nullptr;
    }
    if (loop_ != nullptr) {
        pw_thread_loop_destroy(loop_);
        loop_ = nullptr;
    }
    listening_.reset();
    pw_deinit();
}

void ScreenCastStream::on_format(std::uint32_t video_format, int width, int height) {
    const std::lock_guard<std::mutex> lock(mutex_);
    format_ = video_format;
    width_ = width;
    height_ = height;
    have_frame_ = false;
}

void ScreenCastStream::on_frame(const std::uint8_t* pixels, int stride, std::size_t size) {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    if (width_ <= 0 || height_ <= 0 || stride < static_cast<int>(row) ||
        size < static_cast<std::size_t>(stride) * static_cast<std::size_t>(height_ - 1) + row) {
        return;  // not a whole frame of the negotiated size
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        frame_.resize(row * static_cast<std::size_t>(height_));
        for (int y = 0; y < height_; ++y) {
            std::memcpy(frame_.data() + row * static_cast<std::size_t>(y),
                        pixels + static_cast<std::size_t>(stride) * static_cast<std::size_t>(y),
                        row);
        }
        have_frame_ = true;
    }
    frame_arrived_.notify_all();
}

Bitmap ScreenCastStream::copy(int x, int y, int w, int h) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!frame_arrived_.wait_for(lock, kFirstFrameTimeout, [this] { return have_frame_; })) {
        throw UserError(msg::kNoPortalFrame,
                        "No picture of the screen came from the desktop portal.");
    }
    int red = 0;
    int green = 0;
    int blue = 0;
    if (!byte_order(format_, red, green, blue) || x < 0 || y < 0 || w <= 0 || h <= 0 ||
        x + w > width_ || y + h > height_) {
        throw screen_area_not_copied(x, y, w, h);
    }
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    Bitmap tile = Bitmap::for_decoding(w, h);
    for (int r = 0; r < h; ++r) {
        const std::uint8_t* source =
            frame_.data() + row * static_cast<std::size_t>(y + r) + static_cast<std::size_t>(x) * 4;
        std::uint8_t* target = tile.row(r);
        for (int c = 0; c < w; ++c, source += 4, target += 3) {
            target[0] = source[red];
            target[1] = source[green];
            target[2] = source[blue];
        }
    }
    return tile;
}

}  // namespace loxera::capture::portal
