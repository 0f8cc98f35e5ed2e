#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <cstdint>

namespace loxera::capture::portal {

// The stream of the shared monitor: its PipeWire node and its size in pixels.
struct SharedMonitor {
    std::uint32_t node = 0;
    int width = 0;
    int height = 0;
};

// One session of the desktop portal's RemoteDesktop with a screen cast of one monitor (GNOME, KDE):
// the user's consent is asked when it starts, and the session ends with the object. Pointer events
// go to the compositor in the shared monitor's pixels; each call returns once the portal has
// handled it.
class RemoteDesktopSession : public QObject {
    Q_OBJECT

public:
    // Asks the portal for a session with the pointer and one monitor without the cursor, and waits
    // for the user's answer. Throws UserError when there is no portal on the session bus (236),
    // when the user declined (237), or when the portal failed (238).
    RemoteDesktopSession();
    ~RemoteDesktopSession() override;
    RemoteDesktopSession(const RemoteDesktopSession&) = delete;
    RemoteDesktopSession& operator=(const RemoteDesktopSession&) = delete;

    const SharedMonitor& monitor() const { return monitor_; }
    // A new connection to PipeWire that shows the shared monitor's stream; the caller owns it.
    int open_pipewire_remote();

    void move_pointer(double x, double y);
    void press_left_button(bool pressed);

private slots:
    void on_response(uint code, const QVariantMap& results);

private:
    // Calls a portal method whose answer comes later as a Request's Response signal, and waits
    // for that answer; gives its results. `options` gets the handle token.
    QVariantMap request(const QString& interface, const QString& method, QVariantList arguments,
                        QVariantMap options);

    QDBusConnection bus_;
    QString session_;
    SharedMonitor monitor_;
    unsigned token_counter_ = 0;
    // The answer of the request being waited for.
    bool answered_ = false;
    uint response_code_ = 0;
    QVariantMap response_results_;
};

}  // namespace loxera::capture::portal
