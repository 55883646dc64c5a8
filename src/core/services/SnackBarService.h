#pragma once

#include <QString>

#include <functional>

// How controllers report an outcome without knowing about widgets: they call
// one of the show functions, and the interface's installed sink puts the
// snack bar on screen. With no sink installed (no window yet, or a test
// without one) the message is dropped.
class SnackBarService {
public:
    enum class Kind { success, error, information };

    struct Message {
        Kind kind = Kind::success;
        QString text;
        int durationInSec = 4;

        bool operator==(const Message &) const = default;
    };

    using Sink = std::function<void(const Message &message)>;

    static constexpr int defaultDurationInSec = 4;
    // The text of the information message shown when the sign-in has expired.
    static inline const QString sessionExpiry = QStringLiteral("session_expiry");

    static void showSuccess(const QString &message, int durationInSec = defaultDurationInSec);
    static void showError(const QString &message, int durationInSec = defaultDurationInSec);
    static void showInformation(const QString &message = sessionExpiry,
                                int durationInSec = defaultDurationInSec);

    // Replaces the sink; an empty one drops every later message.
    static void setSink(Sink sink);
    static bool hasSink();

private:
    static void show(Message message);
    static Sink &sink();
};
