/*
 * Checks how a picture widget chooses its source, loads, caches, falls back and enlarges. The
 * network tests run a scripted HTTP server inside the process: its handler answers each request
 * and its request list shows how often the widgets really asked. Pictures share one
 * NetworkImageCache, which init() empties before every test and row, so that a stored picture
 * cannot hide a download that should have happened. Loading is asynchronous, so a test builds its
 * widget, checks the loading state and then waits for the finished signal, whose argument tells
 * success from failure.
 */
#include "ScriptedHttpServer.h"
#include "TestImages.h"

#include "core/services/Translator.h"
#include "ui/kit/feedback/EnlargedImageDialog.h"
#include "ui/kit/feedback/MyLottieLoader.h"
#include "ui/kit/feedback/NetworkImageCache.h"
#include "ui/kit/feedback/PopUpImage.h"

#include <QBuffer>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString fixtureAvatar = QStringLiteral("assets/kit_fixtures/avatar.svg");

// Reads the middle pixel of the widget as it looks on screen, visible children included. While the
// loading animation is still fading it would mix into the colour, so callers wait for it to go.
QColor centreOf(PopUpImage &image) {
    return image.grab().toImage().pixelColor(image.width() / 2, image.height() / 2);
}
} // namespace

class TestPopUpImage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { NetworkImageCache::clear(); }

    void sourceFollowsTheAddress_data() {
        QTest::addColumn<std::optional<QString>>("address");
        QTest::addColumn<PopUpImage::Source>("source");
        QTest::newRow("web") << std::optional<QString>("https://example.invalid/a.png")
                             << PopUpImage::Source::network;
        QTest::newRow("asset") << std::optional<QString>("assets/images/logo.png")
                               << PopUpImage::Source::asset;
        // An empty address and an absent one are different inputs, the first being an optional
        // that holds a string, but both mean that there is no picture to load.
        QTest::newRow("empty") << std::optional<QString>("") << PopUpImage::Source::placeholder;
        QTest::newRow("absent") << std::optional<QString>() << PopUpImage::Source::placeholder;
        // A relative path that is not under assets/ is not tried as a file; it is treated like a
        // missing address.
        QTest::newRow("relative path")
            << std::optional<QString>("images/a.png") << PopUpImage::Source::placeholder;
    }
    void sourceFollowsTheAddress() {
        QFETCH(std::optional<QString>, address);
        QFETCH(PopUpImage::Source, source);
        QCOMPARE(PopUpImage::sourceOf(address), source);
    }

    void networkPictureLoadsOnceAndIsServedFromTheCache() {
        ScriptedHttpServer server([](const ScriptedHttpServer::Request &) {
            ScriptedHttpServer::Reply reply;
            reply.body = pngOf(QSize(40, 20), Qt::red);
            reply.contentType = "image/png";
            // Holding the reply back leaves time to see the widget in its loading state.
            reply.delayMs = 50;
            return reply;
        });
        const QString address = server.url() + QStringLiteral("/pictures/lab.png");
        PopUpImage first(address, 48);
        first.show();
        QVERIFY(first.isLoading());
        QVERIFY(first.loader()->isVisible());
        // The reply is handled by the event loop, which runs in wait() below, so a spy attached
        // after show() still catches the signal.
        QSignalSpy finished(&first, &PopUpImage::finished);
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.first().first().toBool(), true);
        QCOMPARE(first.image().size(), QSize(40, 20));
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().path(), QByteArray("/pictures/lab.png"));
        // The loading animation fades out over the picture, then goes.
        QTRY_VERIFY_WITH_TIMEOUT(!first.loader()->isVisible(), 2 * PopUpImage::fadeMs + 1000);
        QVERIFY(!first.loader()->isAnimating());
        QCOMPARE(centreOf(first), QColor(Qt::red));

        PopUpImage second(address, 48);
        // The second widget is neither shown nor waited for: with the picture in the cache it has
        // to be complete as soon as it is built.
        QVERIFY(!second.isLoading());
        QCOMPARE(second.image().size(), QSize(40, 20));
        // Gives a stray second request time to arrive before the list is counted again; it would
        // reach the server well within this wait.
        QTest::qWait(100);
        QCOMPARE(server.requests().size(), 1);
    }

    void failedPictureShowsThePlaceholder_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Loading can fail in two ways: the server answers with an error, or it answers 200 with a
        // body that cannot be decoded as a picture. Both have to end in finished(false).
        QTest::newRow("not found") << 404 << QByteArray("missing");
        QTest::newRow("not a picture") << 200 << QByteArray("<html>");
    }
    void failedPictureShowsThePlaceholder() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        ScriptedHttpServer server([status, body](const ScriptedHttpServer::Request &) {
            return ScriptedHttpServer::Reply::text(body, status);
        });
        const QString address = server.url() + QStringLiteral("/pictures/gone.png");
        PopUpImage image(address, 64, fixtureAvatar);
        image.show();
        QSignalSpy finished(&image, &PopUpImage::finished);
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.first().first().toBool(), false);
        QVERIFY(image.hasFailed());
        // The placeholder comes from the compiled-in resources, whose paths start with ":/".
        // QImage compares contents, so this checks the picture itself and not just its name.
        QCOMPARE(image.image(), QImage(QStringLiteral(":/") + fixtureAvatar));
        QVERIFY(!image.loader()->isAnimating());
        // Nothing is stored for a failed address, so the cache cannot hand the failure on to a
        // later picture.
        QVERIFY(!NetworkImageCache::find(address));
    }

    void emptyAddressNeverTouchesTheNetwork() {
        ScriptedHttpServer server(
            [](const ScriptedHttpServer::Request &) { return ScriptedHttpServer::Reply{}; });
        // A null QString still fills the optional, unlike std::nullopt further down. Either way
        // the placeholder has to be there at once, without a loading phase.
        PopUpImage image(QString(), 64, fixtureAvatar);
        QVERIFY(!image.isLoading());
        QVERIFY(!image.image().isNull());
        QCOMPARE(image.placeholderAsset(), fixtureAvatar);
        // Without a placeholder the theme's avatar is drawn, so it must ship.
        PopUpImage fallback(std::nullopt, 64);
        QCOMPARE(fallback.placeholderAsset(), QStringLiteral("assets/images/avatar/male.svg"));
        QVERIFY(!fallback.image().isNull());
        PopUpImage workspace(QString(), 64, PopUpImage::workspacePlaceholder);
        QVERIFY(!workspace.image().isNull());
        QTest::qWait(50);
        QVERIFY(server.requests().isEmpty());
    }

    void picturesOfOneAddressShareOneDownload() {
        ScriptedHttpServer server([](const ScriptedHttpServer::Request &) {
            ScriptedHttpServer::Reply reply;
            reply.body = pngOf(QSize(10, 10), Qt::green);
            reply.contentType = "image/png";
            reply.delayMs = 100;
            return reply;
        });
        const QString address = server.url() + QStringLiteral("/shared.png");
        PopUpImage first(address, 32);
        PopUpImage second(address, 32);
        // Both widgets ask while the reply is held back for 100 ms, so the second cannot be served
        // from the cache and has to join the running download. Only its signal is awaited, and the
        // first picture must be there by then too.
        QSignalSpy secondFinished(&second, &PopUpImage::finished);
        QVERIFY(secondFinished.wait(5000));
        QCOMPARE(first.image().size(), QSize(10, 10));
        QCOMPARE(second.image().size(), QSize(10, 10));
        QCOMPARE(server.requests().size(), 1);
    }

    void tapOpensTheWholePictureOnlyWhenEnlarging() {
        QWidget window;
        auto *enlarging = new PopUpImage(fixtureAvatar, 32, std::nullopt, true, &window);
        auto *fixed = new PopUpImage(fixtureAvatar, 32, std::nullopt, false, &window);
        fixed->move(40, 0);
        window.show();
        // The picture that does not enlarge is clicked first, while no dialog can exist yet, so
        // the empty list is a verdict on this click alone.
        QTest::mouseClick(fixed, Qt::LeftButton);
        QVERIFY(window.findChildren<EnlargedImageDialog *>().isEmpty());
        QTest::mouseClick(enlarging, Qt::LeftButton);
        const auto dialogs = window.findChildren<EnlargedImageDialog *>();
        QCOMPARE(dialogs.size(), 1);
        // The whole picture, not the 32 x 32 circle.
        QCOMPARE(dialogs.first()->view()->scene()->itemsBoundingRect().size().toSize(), QSize(64, 64));
        QCOMPARE(enlarging->accessibleName(), Translator::translate(QStringLiteral("enlarge_picture")));
    }

    void closedWhileRequestRuns() {
        ScriptedHttpServer server([](const ScriptedHttpServer::Request &) {
            ScriptedHttpServer::Reply reply;
            reply.body = pngOf(QSize(8, 8), Qt::blue);
            reply.contentType = "image/png";
            reply.delayMs = 100;
            return reply;
        });
        const QString address = server.url() + QStringLiteral("/slow.png");
        auto *image = new PopUpImage(address, 48);
        QVERIFY(image->isLoading());
        // Destroys the widget while the server still holds the reply back. The download must
        // neither end with the widget nor call back into it afterwards.
        delete image;
        // The reply still completes and fills the cache for the next picture.
        QTRY_VERIFY_WITH_TIMEOUT(NetworkImageCache::find(address).has_value(), 5000);
    }
};

QTEST_MAIN(TestPopUpImage)
#include "tst_popup_image.moc"
