#include "capture/portal/remote_desktop_session.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <linux/input-event-codes.h>
#include <unistd.h>

#include <string>

#include "base/message_ids.h"
#include "base/user_error.h"

namespace loxera::capture::portal {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kRemoteDesktop = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString kScreenCast = QStringLiteral("org.freedesktop.portal.ScreenCast");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

// The portal's values of SelectDevices' types, SelectSources' types and cursor_mode.
constexpr uint kPointerDevice = 2;
constexpr uint kMonitorSource = 1;
constexpr uint kHiddenCursor = 1;
// A Response code: 0 granted, 1 the user cancelled, 2 another failure.
constexpr uint kUserCancelled = 1;

// How long the portal may take for a request that asks nothing of the user, and for the consent.
constexpr int kRequestTimeoutMs = 60 * 1000;
constexpr int kConsentTimeoutMs = 15 * 60 * 1000;

UserError no_portal() {
    return UserError(msg::kNoPortal,
                     "The desktop portal (xdg-desktop-portal with RemoteDesktop and ScreenCast) is "
                     "not available on the session bus; capturing on this desktop needs it.");
}

UserError portal_failed(const QString& why) {
    const std::string reason = why.toStdString();
    return UserError(msg::kPortalFailed,
                     "The desktop portal could not share the screen: " + reason + ".", {reason});
}

// Throws the portal's failure when a call was refused.
QDBusMessage checked(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage) {
        if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
            reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownInterface") ||
            reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")) {
            throw no_portal();
        }
        throw portal_failed(reply.errorMessage());
    }
    return reply;
}

// The first stream of Start's results: a(ua{sv}) with the stream's size as (ii).
SharedMonitor first_stream(const QVariantMap& results) {
    SharedMonitor monitor;
    const QDBusArgument streams = results.value(QStringLiteral("streams")).value<QDBusArgument>();
    streams.beginArray();
    if (!streams.atEnd()) {
        uint node = 0;
        QVariantMap properties;
        streams.beginStructure();
        streams >> node >> properties;
        streams.endStructure();
        monitor.node = node;
        const QDBusArgument size = properties.value(QStringLiteral("size")).value<QDBusArgument>();
        size.beginStructure();
        size >> monitor.width >> monitor.height;
        size.endStructure();
    }
    streams.endArray();
    if (monitor.node == 0 || monitor.width <= 0 || monitor.height <= 0) {
        throw portal_failed(QStringLiteral("no monitor was shared"));
    }
    return monitor;
}

}  // namespace

RemoteDesktopSession::RemoteDesktopSession() : bus_(QDBusConnection::sessionBus()) {
    if (!bus_.isConnected()) {
        throw no_portal();
    }
    const QVariantMap created =
        request(kRemoteDesktop, QStringLiteral("CreateSession"), {},
                {{QStringLiteral("session_handle_token"), QStringLiteral("loxera")}});
    session_ = created.value(QStringLiteral("session_handle")).toString();
    if (session_.isEmpty()) {
        throw portal_failed(QStringLiteral("no session was created"));
    }
    const QVariant session = QVariant::fromValue(QDBusObjectPath(session_));
    request(kRemoteDesktop, QStringLiteral("SelectDevices"), {session},
            {{QStringLiteral("types"), kPointerDevice}});
    request(kScreenCast, QStringLiteral("SelectSources"), {session},
            {{QStringLiteral("types"), kMonitorSource},
             {QStringLiteral("multiple"), false},
             {QStringLiteral("cursor_mode"), kHiddenCursor}});
    // The portal shows its consent dialog here.
    monitor_ =
        first_stream(request(kRemoteDesktop, QStringLiteral("Start"), {session, QString()}, {}));
}

RemoteDesktopSession::~RemoteDesktopSession() {
    if (!session_.isEmpty()) {
        bus_.call(QDBusMessage::createMethodCall(kService, session_,
                                                 QStringLiteral("org.freedesktop.portal.Session"),
                                                 QStringLiteral("Close")));
    }
}

int RemoteDesktopSession::open_pipewire_remote() {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kScreenCast,
                                                       QStringLiteral("OpenPipeWireRemote"));
    call.setArguments({QVariant::fromValue(QDBusObjectPath(session_)), QVariantMap()});
    const QDBusMessage reply = checked(bus_.call(call, QDBus::Block, kRequestTimeoutMs));
    const auto remote = reply.arguments().value(0).value<QDBusUnixFileDescriptor>();
    const int fd = remote.isValid() ? ::dup(remote.fileDescriptor()) : -1;
    if (fd < 0) {
        throw portal_failed(QStringLiteral("no PipeWire connection was given"));
    }
    return fd;
}

void RemoteDesktopSession::move_pointer(double x, double y) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, kRemoteDesktop, QStringLiteral("NotifyPointerMotionAbsolute"));
    call.setArguments(
        {QVariant::fromValue(QDBusObjectPath(session_)), QVariantMap(), monitor_.node, x, y});
    checked(bus_.call(call, QDBus::Block, kRequestTimeoutMs));
}

void RemoteDesktopSession::press_left_button(bool pressed) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kRemoteDesktop,
                                                       QStringLiteral("NotifyPointerButton"));
    call.setArguments({QVariant::fromValue(QDBusObjectPath(session_)), QVariantMap(),
                       static_cast<int>(BTN_LEFT), static_cast<uint>(pressed ? 1 : 0)});
    checked(bus_.call(call, QDBus::Block, kRequestTimeoutMs));
}

void RemoteDesktopSession::on_response(uint code, const QVariantMap& results) {
    answered_ = true;
    response_code_ = code;
    response_results_ = results;
}

QVariantMap RemoteDesktopSession::request(const QString& interface, const QString& method,
                                          QVariantList arguments, QVariantMap options) {
    const QString token = QStringLiteral("loxera%1").arg(++token_counter_);
    options.insert(QStringLiteral("handle_token"), token);
    // The Request object's path is known before the call, so its answer cannot be missed.
    const QString sender = bus_.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path = kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
    answered_ = false;
    bus_.connect(kService, path, kRequest, QStringLiteral("Response"), this,
                 SLOT(on_response(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, interface, method);
    arguments.append(options);
    call.setArguments(arguments);
    const bool asks_the_user = method == QLatin1String("Start");
    try {
        checked(bus_.call(call, QDBus::Block, kRequestTimeoutMs));
        const QDeadlineTimer deadline(asks_the_user ? kConsentTimeoutMs : kRequestTimeoutMs);
        while (!answered_ && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        }
    } catch (...) {
        bus_.disconnect(kService, path, kRequest, QStringLiteral("Response"), this,
                        SLOT(on_response(uint, QVariantMap)));
        throw;
    }
    bus_.disconnect(kService, path, kRequest, QStringLiteral("Response"), this,
                    SLOT(on_response(uint, QVariantMap)));
    if (!answered_) {
        throw portal_failed(method + QStringLiteral(" was not answered"));
    }
    if (response_code_ == kUserCancelled && asks_the_user) {
        throw UserError(msg::kScreenShareDeclined,
                        "Sharing the screen was not allowed, so the capture did not start. Start "
                        "it again and share the screen with \"Allow remote interaction\" on.");
    }
    if (response_code_ != 0) {
        throw portal_failed(method + QStringLiteral(" was refused"));
    }
    return response_results_;
}

}  // namespace loxera::capture::portal
