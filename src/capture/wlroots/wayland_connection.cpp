#include "capture/wlroots/wayland_connection.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "base/message_ids.h"
#include "base/user_error.h"
#include "wlr-screencopy-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace loxera::capture::wlroots {

namespace {

// The versions this client speaks; a compositor offering less is bound at its own version.
constexpr std::uint32_t kOutputVersion = 2;  // the scale event
constexpr std::uint32_t kScreencopyVersion = 3;
constexpr std::uint32_t kVirtualPointerVersion = 2;  // a pointer bound to one output

UserError no_compositor() {
    return UserError(msg::kNoWaylandCompositor,
                     "Cannot connect to the Wayland compositor (WAYLAND_DISPLAY is not set or the "
                     "compositor is not running); capturing needs a screen.");
}

UserError connection_lost() {
    return UserError(msg::kWaylandConnectionLost,
                     "The connection to the Wayland compositor was lost.");
}

template <typename Proxy>
Proxy* bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface,
            std::uint32_t offered, std::uint32_t wanted) {
    return static_cast<Proxy*>(
        wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

void on_output_mode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
                    std::int32_t height, std::int32_t) {
    if ((flags & WL_OUTPUT_MODE_CURRENT) != 0) {
        auto* info = static_cast<OutputInfo*>(data);
        info->width = width;
        info->height = height;
    }
}

void on_output_scale(void* data, wl_output*, std::int32_t factor) {
    static_cast<OutputInfo*>(data)->scale = factor;
}

const wl_output_listener kOutputListener = {
    .geometry = [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   std::int32_t, const char*, const char*, std::int32_t) {},
    .mode = on_output_mode,
    .done = [](void*, wl_output*) {},
    .scale = on_output_scale,
    .name = [](void*, wl_output*, const char*) {},
    .description = [](void*, wl_output*, const char*) {},
};

const wl_registry_listener kRegistryListener = {
    .global =
        [](void* data, wl_registry*, std::uint32_t name, const char* interface_name,
           std::uint32_t version) {
            static_cast<WaylandConnection*>(data)->on_global(name, interface_name, version);
        },
    .global_remove = [](void*, wl_registry*, std::uint32_t) {},
};

}  // namespace

WaylandConnection::WaylandConnection() : display_(wl_display_connect(nullptr)) {
    if (display_ == nullptr) {
        throw no_compositor();
    }
    try {
        registry_ = wl_display_get_registry(display_);
        wl_registry_add_listener(registry_, &kRegistryListener, this);
        roundtrip();  // the globals
        roundtrip();  // the outputs' modes and scales
        const auto require = [](const void* global, const char* interface_name) {
            if (global == nullptr) {
                throw UserError(msg::kMissingWaylandProtocol,
                                std::string("The Wayland compositor does not offer ") +
                                    interface_name +
                                    "; without it the screen cannot be copied or the map cannot be "
                                    "panned. On GNOME or KDE choose the portal back end.",
                                {interface_name});
            }
        };
        require(shm_, "wl_shm");
        require(seat_, "wl_seat");
        require(outputs_.empty() ? nullptr : outputs_.front().output, "wl_output");
        require(screencopy_, kScreencopyInterface);
        require(virtual_pointers_, kVirtualPointerInterface);
    } catch (...) {
        close();
        throw;
    }
}

WaylandConnection::~WaylandConnection() {
    close();
}

void WaylandConnection::close() {
    if (virtual_pointers_ != nullptr) {
        zwlr_virtual_pointer_manager_v1_destroy(virtual_pointers_);
    }
    if (screencopy_ != nullptr) {
        zwlr_screencopy_manager_v1_destroy(screencopy_);
    }
    for (const OutputInfo& info : outputs_) {
        wl_output_destroy(info.output);
    }
    outputs_.clear();
    if (seat_ != nullptr) {
        wl_seat_destroy(seat_);
    }
    if (shm_ != nullptr) {
        wl_shm_destroy(shm_);
    }
    if (registry_ != nullptr) {
        wl_registry_destroy(registry_);
    }
    virtual_pointers_ = nullptr;
    screencopy_ = nullptr;
    seat_ = nullptr;
    shm_ = nullptr;
    registry_ = nullptr;
    if (display_ != nullptr) {
        wl_display_disconnect(display_);
        display_ = nullptr;
    }
}

void WaylandConnection::roundtrip() {
    if (wl_display_roundtrip(display_) < 0) {
        throw connection_lost();
    }
}

void WaylandConnection::dispatch() {
    if (wl_display_dispatch(display_) < 0) {
        throw connection_lost();
    }
}

void WaylandConnection::on_global(std::uint32_t name, const char* interface_name,
                                  std::uint32_t version) {
    const auto is = [interface_name](const wl_interface& interface) {
        return std::strcmp(interface_name, interface.name) == 0;
    };
    if (is(wl_shm_interface) && shm_ == nullptr) {
        shm_ = bind<wl_shm>(registry_, name, wl_shm_interface, version, 1);
    } else if (is(wl_seat_interface) && seat_ == nullptr) {
        seat_ = bind<wl_seat>(registry_, name, wl_seat_interface, version, 1);
    } else if (is(wl_output_interface)) {
        OutputInfo& info = outputs_.emplace_back();
        info.output =
            bind<wl_output>(registry_, name, wl_output_interface, version, kOutputVersion);
        wl_output_add_listener(info.output, &kOutputListener, &info);
    } else if (is(zwlr_screencopy_manager_v1_interface) && screencopy_ == nullptr) {
        screencopy_ = bind<zwlr_screencopy_manager_v1>(
            registry_, name, zwlr_screencopy_manager_v1_interface, version, kScreencopyVersion);
    } else if (is(zwlr_virtual_pointer_manager_v1_interface) && virtual_pointers_ == nullptr) {
        virtual_pointers_version_ = std::min(version, kVirtualPointerVersion);
        virtual_pointers_ = bind<zwlr_virtual_pointer_manager_v1>(
            registry_, name, zwlr_virtual_pointer_manager_v1_interface, version,
            kVirtualPointerVersion);
    }
}

bool compositor_offers_wlroots_capture() {
    try {
        const WaylandConnection connection;
        return true;
    } catch (const UserError&) {
        return false;
    }
}

}  // namespace loxera::capture::wlroots
