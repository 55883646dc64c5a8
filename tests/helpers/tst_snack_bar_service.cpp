// Links only the core library: controllers reach the snack bar through the
// service without any widget.
#include "core/controllers/MyController.h"
#include "core/services/SnackBarService.h"

#include <QTest>

// Lets QVariant hold a Message, as the data column and QFETCH need. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(SnackBarService::Message)

namespace {
using Message = SnackBarService::Message;
using Kind = SnackBarService::Kind;

// A controller reporting the outcome of its operations, as the screens' controllers do.
class ReportingController : public MyController {
public:
    // The data rows choose a call by its number. A number outside 0 to 4 would show nothing, and
    // the size check in the test would then fail.
    void report(int call) {
        switch (call) {
        case 0:
            SnackBarService::showSuccess(QStringLiteral("Lab A is updated successfully"));
            break;
        case 1:
            SnackBarService::showError(QStringLiteral("Not allowed"));
            break;
        case 2:
            SnackBarService::showError(QStringLiteral("Test prices not imported"), 10);
            break;
        case 3:
            // Called without arguments to pin the defaults: the test expects the text
            // "session_expiry" and 4 seconds.
            SnackBarService::showInformation();
            break;
        case 4:
            SnackBarService::showInformation(QStringLiteral("Export started"), 2);
            break;
        }
    }
};
} // namespace

// The sink belongs to the service as a whole, not to a controller, so each test installs its own
// and cleanup() takes it away again.
class TestSnackBarService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test and row, also after a failed check. The sinks capture local lists by
    // reference, so one left installed would point at a list that is gone.
    void cleanup() { SnackBarService::setSink({}); }

    void controllerCallsReachTheSink_data() {
        QTest::addColumn<int>("call");
        QTest::addColumn<Message>("expected");
        QTest::newRow("success") << 0 << Message{Kind::success, "Lab A is updated successfully", 4};
        QTest::newRow("error") << 1 << Message{Kind::error, "Not allowed", 4};
        // The 10 given by the caller replaces the default of 4 seconds seen in the two rows above.
        QTest::newRow("error, longer") << 2 << Message{Kind::error, "Test prices not imported", 10};
        QTest::newRow("information") << 3 << Message{Kind::information, "session_expiry", 4};
        QTest::newRow("information, given") << 4 << Message{Kind::information, "Export started", 2};
    }
    void controllerCallsReachTheSink() {
        QFETCH(int, call);
        QFETCH(Message, expected);
        QList<Message> received;
        SnackBarService::setSink([&received](const Message &message) { received.append(message); });
        ReportingController controller;
        controller.report(call);
        // Checked before first(), which needs a non-empty list; it also catches a message
        // delivered twice.
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first().kind, expected.kind);
        QCOMPARE(received.first().text, expected.text);
        QCOMPARE(received.first().durationInSec, expected.durationInSec);
    }

    void onlyTheLatestSinkHearsAndNoneDropsQuietly() {
        QList<Message> first;
        QList<Message> second;
        SnackBarService::setSink([&first](const Message &message) { first.append(message); });
        // The second call replaces the first sink instead of adding to it, so the error below
        // lands in one list.
        SnackBarService::setSink([&second](const Message &message) { second.append(message); });
        SnackBarService::showError(QStringLiteral("Failed"));
        QVERIFY(first.isEmpty());
        QCOMPARE(second.size(), 1);

        // An empty function removes the sink. The message shown after it must vanish without a
        // crash, leaving the second list at one entry.
        SnackBarService::setSink({});
        QVERIFY(!SnackBarService::hasSink());
        SnackBarService::showSuccess(QStringLiteral("Saved"));
        QCOMPARE(second.size(), 1);
    }

    void aSinkMayReplaceItselfWhileShowing() {
        QList<Message> later;
        // The outer sink swallows "first" and installs the inner one while it is itself still
        // running, so the service must keep the running closure alive until it returns. Only
        // "second" reaches the list.
        SnackBarService::setSink([&later](const Message &) {
            SnackBarService::setSink([&later](const Message &message) { later.append(message); });
        });
        SnackBarService::showSuccess(QStringLiteral("first"));
        SnackBarService::showSuccess(QStringLiteral("second"));
        QCOMPARE(later.size(), 1);
        QCOMPARE(later.first().text, QStringLiteral("second"));
    }
};

QTEST_GUILESS_MAIN(TestSnackBarService)
#include "tst_snack_bar_service.moc"
