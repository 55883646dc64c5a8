#include "ui/app/FirstWindowShot.h"

#include "core/services/Translator.h"
#include "ui/kit/theme/AppFonts.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <utility>

FirstWindowShot::FirstWindowShot(QWidget *window, QString path)
    : QObject(window)
    , m_window(window)
    , m_path(std::move(path)) {
    window->installEventFilter(this);
}

bool FirstWindowShot::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Paint && !m_seen) {
        m_seen = true;
        // Once the paint event has been handled and the page has settled.
        QTimer::singleShot(0, this, [this] { report(); });
    }
    return QObject::eventFilter(watched, event);
}

void FirstWindowShot::report() {
    const QPixmap picture = m_window->grab();
    const bool saved = !picture.isNull() && picture.save(m_path, "PNG");
    const auto line = [](const QString &text) { std::printf("%s\n", qPrintable(text)); };
    line(QStringLiteral("window: %1x%2 saved %3: %4")
             .arg(picture.width())
             .arg(picture.height())
             .arg(saved ? QStringLiteral("to") : QStringLiteral("FAILED to"), m_path));
    const QString folder = AppFonts::loadedFolder();
    line(QStringLiteral("font folder: %1").arg(folder.isEmpty() ? QStringLiteral("(none)") : folder));
    line(QStringLiteral("font faces found: %1 of %2").arg(AppFonts::foundFaces()).arg(AppFonts::faceCount()));
    line(QStringLiteral("font families loaded: %1")
             .arg(AppFonts::registeredFamilies().join(QStringLiteral(", "))));
    line(QStringLiteral("window font: %1").arg(QFontInfo(m_window->font()).family()));
    // One text of the language file in use, to compare with the file.
    const QString key = QStringLiteral("my_account");
    line(QStringLiteral("language file loaded: %1, %2: %3")
             .arg(Translator::hasTranslations() ? QStringLiteral("yes") : QStringLiteral("no"), key,
                  Translator::translate(key)));
    std::fflush(stdout);
    QCoreApplication::exit(saved ? 0 : 1);
}
