// The time rules of sign-in, on a clock the test moves: codes and waiting
// tokens expire after ten minutes, sessions after their validity, and the
// sending limit frees up as its window slides.
#include "sessions/OtpService.h"
#include "sessions/SessionStore.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

// A clock that only moves when the test says so.
struct ManualClock {
    // Starts a day after the clock's epoch, so that subtracting a window of minutes does not reach
    // back before it.
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::time_point() + 24h;
    // The returned function reads the member through this, so moving now takes effect at once. The
    // clock must stay in place and outlive whatever holds the reader.
    std::function<std::chrono::steady_clock::time_point()> reader() {
        return [this] { return now; };
    }
};

} // namespace

// Each test builds its own clock and service, so no codes, tokens or time carry over. The clock is
// declared first and therefore outlives the object that reads it.
class TestServerSessions : public QObject {
    Q_OBJECT

private slots:
    void aCodeExpiresAfterTenMinutes_data() {
        QTest::addColumn<int>("waitSeconds");
        QTest::addColumn<int>("outcome");
        QTest::newRow("just in time") << 599 << int(OtpService::Outcome::accepted);
        // The limit itself is already too late: 599 seconds pass and 600 do not.
        QTest::newRow("ten minutes") << 600 << int(OtpService::Outcome::expired);
    }
    void aCodeExpiresAfterTenMinutes() {
        QFETCH(int, waitSeconds);
        QFETCH(int, outcome);
        ManualClock clock;
        OtpService codes(std::string("123456"), clock.reader());
        QVERIFY(codes.issue("1000000001", "token"));
        clock.now += std::chrono::seconds(waitSeconds);
        QCOMPARE(int(codes.check("1000000001", "123456").outcome), outcome);
    }

    void aNewCodeReplacesTheOldOneAndItsToken() {
        ManualClock clock;
        OtpService codes(std::nullopt, clock.reader());
        const auto first = codes.issue("1000000001", "first-token");
        const auto second = codes.issue("1000000001", "second-token");
        QVERIFY(first && second);
        // Codes are not fixed here, so the two may coincide by chance, and then the first would
        // rightly be accepted. The wrong attempt also shows that one miss does not use up the
        // valid code.
        if (*first != *second)
            QCOMPARE(int(codes.check("1000000001", *first).outcome), int(OtpService::Outcome::wrong));
        const auto verdict = codes.check("1000000001", *second);
        QCOMPARE(int(verdict.outcome), int(OtpService::Outcome::accepted));
        QCOMPARE(verdict.token, std::string("second-token"));
        QCOMPARE(first->size(), size_t(6));
    }

    void theSendingLimitSlidesWithItsWindow() {
        ManualClock clock;
        OtpService codes(std::string("1"), clock.reader());
        // With a limit of five, sends fall at minutes 0 to 4 and the sixth is refused at minute 5.
        // Five minutes later the first is ten minutes old and drops out, while the second is only
        // nine.
        for (int send = 0; send < OtpService::kMaxSends; ++send) {
            QVERIFY(codes.issue("1000000001", "t"));
            clock.now += 1min;
        }
        QVERIFY(!codes.issue("1000000001", "t"));
        QVERIFY(codes.issue("1000000002", "t")); // other numbers are not held up
        clock.now += 5min;                       // the first send leaves the ten-minute window
        QVERIFY(codes.issue("1000000001", "t"));
        // Only one place became free, and the send just before took it.
        QVERIFY(!codes.issue("1000000001", "t"));
    }

    void aWaitingTokenExpiresAndASessionLastsItsValidity() {
        ManualClock clock;
        SessionStore sessions(12h, clock.reader());
        const std::string late = sessions.open("user");
        clock.now += 10min;
        QVERIFY(!sessions.latestPending("user"));
        QVERIFY(!sessions.verify(late));

        const std::string token = sessions.open("user");
        QCOMPARE(sessions.latestPending("user"), std::optional<std::string>(token));
        QVERIFY(!sessions.userOf(token)); // waiting tokens open nothing
        clock.now += 9min;
        QVERIFY(sessions.verify(token));
        QCOMPARE(sessions.userOf(token), std::optional<std::string>("user"));
        // Validity counts from verify(), not from open(). The token is already nine minutes old
        // here, so counting from open() would have ended the session before this point.
        clock.now += 12h - 1s;
        QVERIFY(sessions.userOf(token));
        clock.now += 1s;
        QVERIFY(!sessions.userOf(token));
    }

    void onlyTheNewestWaitingTokensAreKept() {
        ManualClock clock;
        SessionStore sessions(12h, clock.reader());
        std::vector<std::string> tokens;
        // Opens one token more than the limit, a second apart so that their order of age is clear.
        // The oldest must give way.
        for (size_t i = 0; i <= SessionStore::kMaxPendingPerUser; ++i) {
            tokens.push_back(sessions.open("user"));
            clock.now += 1s;
        }
        QVERIFY(!sessions.verify(tokens.front()));
        // Verifying one token must leave the user's other waiting tokens usable.
        for (size_t i = 1; i < tokens.size(); ++i)
            QVERIFY(sessions.verify(tokens[i]));
    }
};

QTEST_GUILESS_MAIN(TestServerSessions)
#include "tst_server_sessions.moc"
