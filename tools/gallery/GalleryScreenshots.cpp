#include "GalleryScreenshots.h"

#include "GalleryPage.h"

#include "helpers/theme/AdminTheme.h"
#include "helpers/theme/settings/ThemeCustomizer.h"
#include "widgets/KitColors.h"

#include <QApplication>
#include <QPalette>

void GalleryScreenshots::apply(const Appearance &appearance) {
    ThemeCustomizer::instance().theme = appearance.dark ? ThemeMode::dark : ThemeMode::light;
    AdminTheme::setTheme();
    QApplication::setLayoutDirection(appearance.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // The application theme sets the full palette; the gallery only needs the
    // colours that plain Qt widgets (fields, scroll areas) paint with.
    const auto &colors = AdminTheme::content();
    QPalette palette;
    palette.setColor(QPalette::Window, KitColors::pageBackground());
    palette.setColor(QPalette::WindowText, colors.onBackground);
    palette.setColor(QPalette::Base, KitColors::card());
    palette.setColor(QPalette::Text, colors.onBackground);
    palette.setColor(QPalette::Button, KitColors::card());
    palette.setColor(QPalette::ButtonText, colors.onBackground);
    palette.setColor(QPalette::PlaceholderText, colors.secondary);
    palette.setColor(QPalette::Highlight, colors.primary);
    QApplication::setPalette(palette);
}

QImage GalleryScreenshots::capture(const Appearance &appearance) {
    apply(appearance);
    GalleryPage page(appearance.rightToLeft);
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.resize(pageWidth, 100);
    page.show();
    // Nested layouts settle through posted layout requests.
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    page.resize(pageWidth, page.heightForWidth(pageWidth) > 0 ? page.heightForWidth(pageWidth)
                                                              : page.sizeHint().height());
    page.prepareForScreenshot();
    return page.grab().toImage();
}
