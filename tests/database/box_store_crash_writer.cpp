// Writes keys FIRST..LAST-1 of the crash test, one committed write each,
// and prints each key on its own line once its write has returned.
//
// Usage: box_store_crash_writer FOLDER FIRST LAST

#include "BoxStoreTestSupport.h"

#include "core/database/BoxStoreClient.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FOLDER FIRST LAST\n", argv[0]);
        return 2;
    }
    const int first = QByteArray(argv[2]).toInt();
    const int last = QByteArray(argv[3]).toInt();

    BoxStoreClient::Options options;
    options.folder = QString::fromLocal8Bit(argv[1]);
    options.keyStore = std::make_shared<boxtest::FakeKeyStore>();
    BoxStoreClient store(std::make_shared<ConsoleLogger>(), options);

    for (int i = first; i < last; ++i) {
        const QString key = QStringLiteral("k%1").arg(i, 4, 10, QLatin1Char('0'));
        const auto written = boxtest::run(
            store.writeData<QString>(QStringLiteral("crash_box"), QStringLiteral("value-%1").arg(i), key));
        if (!written.ok) {
            std::fprintf(stderr, "write of %s failed: %s\n", qPrintable(key), qPrintable(written.error));
            return 1;
        }
        std::printf("%s\n", qPrintable(key));
        std::fflush(stdout);
    }
    std::printf("DONE\n");
    std::fflush(stdout);
    return 0;
}
