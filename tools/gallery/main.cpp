/*
 * Runs the gallery either as a scrollable window or as a one-shot renderer that writes an image
 * and quits. Both modes share one appearance built from the command line, and right-to-left also
 * selects the Arabic samples.
 */
#include "GalleryPage.h"
#include "GalleryScreenshots.h"

#include "ui/kit/MyScrollBehavior.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScrollArea>

// txp-gallery [--dark] [--rtl] [--screenshot FILE]
int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"dark", "Dark theme."});
    parser.addOption({"rtl", "Right-to-left layout with Arabic samples."});
    parser.addOption({"screenshot", "Write the whole page to FILE and exit.", "FILE"});
    parser.process(app);

    const GalleryScreenshots::Appearance appearance{QStringLiteral("gallery"), parser.isSet("dark"),
                                                    parser.isSet("rtl")};
    // This path never enters the event loop; the exit code is 1 when the image cannot be saved.
    if (parser.isSet("screenshot"))
        return GalleryScreenshots::capture(appearance).save(parser.value("screenshot")) ? 0 : 1;

    // The appearance is applied before the page is built, the same order as in capture.
    GalleryScreenshots::apply(appearance);
    QScrollArea window;
    window.setWindowTitle(QStringLiteral("TXP-ADMIN interface kit"));
    window.setWidgetResizable(true);
    MyScrollBehavior::apply(&window);
    // The scroll area takes ownership of the page.
    window.setWidget(new GalleryPage(appearance.rightToLeft));
    window.resize(GalleryScreenshots::pageWidth, 900);
    window.show();
    return app.exec();
}
