// Not a test: renders the login page in its stages, themes, languages and
// screen sizes to PNG files for a look (login_snapshots <folder>).
#include "LoginHarness.h"

#include "core/services/Translator.h"
#include "core/settings/Language.h"
#include "core/settings/ThemeCustomizer.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppStyle.h"
#include "ui/kit/theme/AppTheme.h"

#include <QApplication>
#include <QDir>

using namespace login;

namespace {

// Grabs the window after 100 ms of running the event loop, so that pending layout and paint events
// are handled before the picture is taken.
void save(QWidget &window, const QString &path) {
    QTest::qWait(100);
    window.grab().save(path);
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("login_snapshots"));
    folder.mkpath(QStringLiteral("."));
    AppStyle::init();

    struct Look {
        const char *name;
        ThemeMode theme;
        const char *language;
    };
    // Three looks, two widths and two stages give twelve pictures, with names such as
    // light_1100_phone_required.png.
    for (const Look &look : {Look{"light", ThemeMode::light, "en"}, Look{"dark", ThemeMode::dark, "en"},
                             Look{"arabic", ThemeMode::light, "ar"}}) {
        ThemeCustomizer::instance().theme = look.theme;
        AdminTheme::setTheme();
        AppTheme::updateTheme();
        const auto &language = Language::getLanguageFromCode(QString::fromLatin1(look.language));
        QCoro::waitFor(Translator::changeLanguage(language));
        AppTheme::setTextDirection(language.isRTL ? Qt::RightToLeft : Qt::LeftToRight);

        for (const QSize size : {QSize(1100, 760), QSize(460, 760)}) {
            const auto prefix =
                QStringLiteral("%1_%2_").arg(QString::fromLatin1(look.name)).arg(size.width());
            // Built inside the loop, after theme, language and text direction are set, so that the
            // page is constructed with them.
            Harness harness(size);
            // Submitting the empty field brings up the required message. The page stays in the
            // phone stage, so reachCodeStage() can go on from here.
            harness.press(harness.page->submitButton());
            save(*harness.window, folder.filePath(prefix + QStringLiteral("phone_required.png")));
            harness.reachCodeStage();
            // Two of six digits show filled and empty cells side by side; a sixth digit would
            // start the check and leave this stage.
            harness.typeCode(QStringLiteral("12"));
            save(*harness.window, folder.filePath(prefix + QStringLiteral("code_stage.png")));
        }
    }
    return 0;
}
