#include "GalleryScreenshots.h"

#include "GalleryPage.h"

#include "core/settings/ThemeCustomizer.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppStyle.h"
#include "ui/kit/theme/AppTheme.h"

#include <QCoreApplication>

void GalleryScreenshots::apply(const Appearance &appearance) {
    // The same steps as a theme or language change in the application: the
    // content colour sets, the full application appearance, the direction.
    // Fonts and shared constants as at start-up (the fonts load once).
    AppStyle::initMyStyle();
    ThemeCustomizer::instance().theme = appearance.dark ? ThemeMode::dark : ThemeMode::light;
    AdminTheme::setTheme();
    AppTheme::updateTheme();
    AppTheme::setTextDirection(appearance.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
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
