// The pictures and language files delivered inside the program.
#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <QTest>

// Reads the files through their resource paths, so a file left out of the resources or stored
// under another name fails here. A slot ending in _data supplies the rows, and Qt Test runs the
// slot of the same name once for each row.
class TestAssets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawingsAreValid_data();
    void drawingsAreValid();
    void flagsAreRenderedInTheirColours_data();
    void flagsAreRenderedInTheirColours();
    void logoBitmapIsRendered();
    void languageFilesResolve();
};

void TestAssets::drawingsAreValid_data() {
    QTest::addColumn<QString>("path");
    for (const char *path : {":/assets/images/logo/tarvex_logo.svg", ":/assets/images/avatar/male.svg",
                             ":/assets/images/placeholder/workspace.svg", ":/assets/icon/no_data.svg",
                             ":/assets/icon/check_mark.svg"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

void TestAssets::drawingsAreValid() {
    QFETCH(QString, path);
    QSvgRenderer renderer(path);
    QVERIFY2(renderer.isValid(), qPrintable(path));
    // A valid drawing can still have no extent, and would then show nothing at its default size.
    QVERIFY(!renderer.defaultSize().isEmpty());
}

void TestAssets::flagsAreRenderedInTheirColours_data() {
    QTest::addColumn<QString>("code");
    // Fractions keep the rows independent of the picture's resolution. They must stay below 1, or
    // the computed pixel would lie outside the image.
    QTest::addColumn<QPointF>("at"); // as a fraction of the picture
    QTest::addColumn<QColor>("colour");
    QTest::newRow("en: blue corner") << "en" << QPointF(0.3, 0.1) << QColor(0x01, 0x21, 0x69);
    QTest::newRow("en: red cross") << "en" << QPointF(0.5, 0.9) << QColor(0xC8, 0x10, 0x2E);
    QTest::newRow("hi: saffron top") << "hi" << QPointF(0.5, 0.1) << QColor(0xFF, 0x99, 0x33);
    QTest::newRow("hi: green bottom") << "hi" << QPointF(0.5, 0.9) << QColor(0x13, 0x88, 0x08);
    QTest::newRow("es: yellow middle") << "es" << QPointF(0.75, 0.5) << QColor(0xF1, 0xBF, 0x00);
    QTest::newRow("es: red top") << "es" << QPointF(0.5, 0.1) << QColor(0xAA, 0x15, 0x1B);
    QTest::newRow("ar: red top") << "ar" << QPointF(0.2, 0.1) << QColor(0xCE, 0x11, 0x26);
    QTest::newRow("ar: black bottom") << "ar" << QPointF(0.2, 0.9) << QColor(0, 0, 0);
    QTest::newRow("fr: blue left") << "fr" << QPointF(0.1, 0.5) << QColor(0x00, 0x26, 0x54);
    QTest::newRow("fr: red right") << "fr" << QPointF(0.9, 0.5) << QColor(0xCE, 0x11, 0x26);
}

void TestAssets::flagsAreRenderedInTheirColours() {
    QFETCH(QString, code);
    QFETCH(QPointF, at);
    QFETCH(QColor, colour);
    const QImage flag(QStringLiteral(":/assets/lang/%1.jpg").arg(code));
    QVERIFY(!flag.isNull());
    // Checks for a 4:3 picture by cross-multiplying, which avoids the rounding of an integer
    // division: 640 by 480 gives 1920 on both sides.
    QCOMPARE(flag.width() * 3, flag.height() * 4);
    const QColor seen = flag.pixelColor(int(at.x() * flag.width()), int(at.y() * flag.height()));
    // JPEG shifts colours a little.
    const int distance = std::abs(seen.red() - colour.red()) + std::abs(seen.green() - colour.green()) +
                         std::abs(seen.blue() - colour.blue());
    // The distance adds up the differences of the three channels. For the red cross (200, 16, 46),
    // a seen colour of (205, 12, 50) gives 5 + 4 + 4 = 13 and passes.
    QVERIFY2(distance < 30, qPrintable(seen.name() + " instead of " + colour.name()));
}

void TestAssets::logoBitmapIsRendered() {
    const QImage logo(QStringLiteral(":/assets/images/logo/tarvex_logo.png"));
    QVERIFY(!logo.isNull());
    QVERIFY(logo.hasAlphaChannel());
    // Transparent outside the rounded corner, the brand colour inside.
    QCOMPARE(logo.pixelColor(0, 0).alpha(), 0);
    // PNG is lossless, so the colour must match exactly here. rgb() leaves the alpha out of the
    // comparison.
    QCOMPARE(logo.pixelColor(logo.width() / 8, logo.height() / 2).rgb(), QColor(0x00, 0x67, 0x84).rgb());
}

// Looks only for the presence of each file; the content is not parsed. The code doubles as the
// failure message.
void TestAssets::languageFilesResolve() {
    for (const char *code : {"en", "hi", "es", "ar", "fr"})
        QVERIFY2(QFile::exists(QStringLiteral(":/assets/lang/%1.json").arg(QLatin1String(code))), code);
}

// A core application without a window system is enough, as images and SVG files are read but no
// window is shown.
QTEST_GUILESS_MAIN(TestAssets)
#include "tst_assets.moc"
