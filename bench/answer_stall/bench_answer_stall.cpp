// Measures the longest stall of the interface thread while a 50 MB sign-in
// answer is received, parsed and stored through the real HTTP module and
// sign-in repository: the worst lateness of a 5 ms precise timer. Three
// shapes of answer: one long text in a key the console does not read, many
// small records in such a key, and a long user name (which is stored).
// Prints the worst of the shapes' medians as its last line.
#include "LoopbackAnswerServer.h"
#include "Median.h"
#include "MemoryKeyStore.h"
#include "StallClock.h"

#include "core/config/di/ConfigureDependencies.h"
#include "core/config/di/ServiceLocator.h"
#include "core/config/env/Env.h"
#include "core/data/sign_in/repositories/SignInRepository.h"
#include "core/memory/AllocatorTuning.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

// The long text and the long name hold exactly this many filler characters, so those two bodies
// end up slightly above 50 MB once the user fields and braces are added.
constexpr qsizetype kAnswerBytes = 50LL * 1024 * 1024;
constexpr int kRuns = 3;

// Returns the fields without the enclosing braces, so that each shape can append its own key
// before it closes the object. The name is pasted in unescaped and so must hold no quote,
// backslash or control character.
std::string userFields(const std::string &name) {
    return R"("id":"b23cd07a-29d7-4e84-9ed2-e579d98330b0","username":")" + name +
           R"(","phoneNumber":"01000000001","enabled":true,"countryCode":"20",)"
           R"("types":[{"id":"02c8670f-fee2-11ee-89fe-00163e2afad7","type":"SUPER_ADMIN"}],)"
           R"("lang":"EN","gender":"M","isUserActivePlatformUser":1,"responsibilities":[])";
}

QByteArray longText() {
    return QByteArray::fromStdString("{" + userFields("Demo Administrator") + R"(,"note":")" +
                                     std::string(kAnswerBytes, 'a') + "\"}");
}

QByteArray manyRecords() {
    std::string body = "{" + userFields("Demo Administrator") + R"(,"history":[)";
    // The spare 256 bytes cover the record that crosses the limit and the closing brackets, so the
    // string never has to grow and copy itself while the loop appends.
    body.reserve(kAnswerBytes + 256);
    for (int i = 0; body.size() < size_t(kAnswerBytes); ++i) {
        if (i > 0)
            body += ',';
        body += R"({"id":)" + std::to_string(i) + R"(,"ok":true,"at":"2024-05-01T14:05:09"})";
    }
    return QByteArray::fromStdString(body + "]}");
}

QByteArray longName() {
    return QByteArray::fromStdString("{" + userFields(std::string(kAnswerBytes, 'n')) + "}");
}

} // namespace

int main(int argc, char **argv) {
    // As the console sets it at start-up.
    AllocatorTuning::keepFreesFromStallingLaterAllocations();
    QCoreApplication app(argc, argv);

    LoopbackAnswerServer server;
    // The addresses are set before configureDependencies(), so whatever reads them during the
    // set-up already gets the loopback server's.
    Env::overrideBaseUrl(server.url());
    Env::overrideAssetUrl(server.url());

    QTemporaryDir dir;
    DependencyOverrides overrides;
    overrides.preferences =
        std::make_shared<QSettings>(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    overrides.database.folder = dir.filePath(QStringLiteral("store"));
    overrides.database.keyStore = std::make_shared<MemoryKeyStore>();
    // Runs the event loop until the set-up has finished; the repository is fetched only after
    // that.
    QCoro::waitFor(configureDependencies(serviceLocator(), overrides));
    const auto repository = serviceLocator().get<SignInRepository>();

    struct Shape {
        const char *name;
        QByteArray body;
    };
    // The bodies are built before the first run, so generating about 150 MB of text falls outside
    // the measured spans.
    const Shape shapes[] = {
        {"one long text", longText()}, {"many small records", manyRecords()}, {"long user name", longName()}};
    const QVariantMap request{{QStringLiteral("phoneNumber"), QStringLiteral("1000000001")},
                              {QStringLiteral("countryCode"), QStringLiteral("20")}};

    double worstMedian = 0;
    for (const Shape &shape : shapes) {
        server.setAnswer({"application/json", {{"authorization", "bench-token"}}, shape.body});
        QList<double> stalls;
        for (int run = 0; run < kRuns; ++run) {
            // The continuation writes to both variables by reference. They outlive it because the
            // wait below ends only once it has set done.
            bool done = false;
            QString failure;
            StallClock stall;
            // Started ahead of signIn(), so whatever that call does before it first gives control
            // back counts as a stall too.
            stall.start();
            auto signingIn = repository->signIn(request).then([&](const Result<UserModel> &result) {
                if (result.isFailure())
                    failure = result.failure().message;
                done = true;
            });
            StallClock::spinUntil([&] { return done; });
            stall.stop();
            if (!failure.isEmpty()) {
                std::fprintf(stderr, "%s: sign-in failed: %s\n", shape.name, qPrintable(failure));
                return 1;
            }
            std::printf("%s, run %d: %.0f ms for %lld bytes, worst lateness %.2f ms at %.0f ms\n", shape.name,
                        run + 1, stall.elapsedMs(), static_cast<long long>(shape.body.size()),
                        stall.worstMs(), stall.worstAtMs());
            std::fflush(stdout);
            stalls << stall.worstMs();
        }
        // The median drops a single outlier within a shape, and the maximum then picks the worst
        // shape. Lateness of 4, 30 and 6 ms gives 6; shape medians of 6, 9 and 3 give 9.
        worstMedian = std::max(worstMedian, median(stalls));
    }
    std::printf("Longest interface stall while a 50 MB sign-in answer is received and parsed: %.2f ms "
                "(worst shape's median of %d), target <= 20 ms\n",
                worstMedian, kRuns);
    return 0;
}
