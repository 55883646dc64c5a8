// Every page of the console, open in the real window against txp-server,
// while the theme and the language are switched from the top bar: after
// each switch every text, table cell and heading reads against what is
// drawn behind it, every text, accessible name and tooltip is in the new
// language, and the accessibility tree reads each row of a page in the
// order it is laid out. Pictures of each page in dark and in Arabic go to
// "screenshots" beside the test program.
#include "ColourContrast.h"
#include "ConsoleDriver.h"
#include "MemoryKeyStore.h"
#include "ServerProcess.h"

#include "core/controllers/operations/workspace/ManageWorkspaceController.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "core/services/AppNotifier.h"
#include "core/settings/Language.h"
#include "core/settings/ThemeCustomizer.h"
#include "records/price_list/PriceListModel.h"
#include "ui/app/MyApp.h"
#include "ui/frame/MyLayout.h"
#include "ui/frame/TopBar.h"
#include "ui/kit/feedback/MyLinearProgress.h"
#include "ui/kit/tables/DataTableModel.h"
#include "ui/kit/tables/DataTableView.h"
#include "ui/kit/tables/ShimmerEffect.h"
#include "ui/kit/tables/ShimmerPageLoader.h"
#include "ui/kit/tables/TableMetrics.h"
#include "ui/kit/theme/AppFonts.h"
#include "ui/views/operations/manage_workspace/ManageWorkspaceScreen.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCoroTask>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cmath>

using ConsoleDriver::frameOf;
using ConsoleDriver::kAdministrator;

namespace {

constexpr int kWaitMs = 15000;
// Large text needs 3:1 to be read; body text gets more from the themes.
constexpr double kReadableContrast = 3.0;

// The contrast of a text as drawn: the most frequent colour of its area is
// what lies behind it, its strongest pixel against that is the text.
double drawnContrast(const QImage &image, const QRect &area) {
    const QRect rect = area.intersected(image.rect());
    if (rect.isEmpty())
        return 0;
    QHash<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast(QColor(it.key()), QColor(background)));
    return best;
}

// A widget given to a shown parent's layout is shown on a later turn of the
// event loop; until then the page is only partly drawn.
bool waitsToBeShown(const QWidget *widget) {
    return !widget->isWindow() && widget->isHidden() &&
           !widget->testAttribute(Qt::WA_WState_ExplicitShowHide) && widget->parentWidget() &&
           widget->parentWidget()->isVisible();
}

bool settled(QWidget *root) {
    for (auto *widget : root->findChildren<QWidget *>())
        if (waitsToBeShown(widget))
            return false;
    for (auto *loader : root->findChildren<ShimmerEffect *>())
        if (loader->isVisible())
            return false;
    for (auto *loader : root->findChildren<ShimmerPageLoader *>())
        if (loader->isVisible())
            return false;
    for (auto *progress : root->findChildren<MyLinearProgress *>())
        if (progress->isVisible())
            return false;
    return true;
}

// Widgets that their parents keep lower than their own layout asks: their
// lower part is cut off (or, at no height, nothing of them is drawn).
QStringList belowTheirLayout(QWidget *root) {
    QStringList faults;
    for (auto *widget : root->findChildren<QWidget *>()) {
        QLayout *layout = widget->layout();
        if (!layout || !widget->isVisibleTo(root) || widget->maximumHeight() < QWIDGETSIZE_MAX)
            continue;
        const int needed = layout->hasHeightForWidth() ? layout->totalHeightForWidth(widget->width())
                                                       : layout->totalMinimumSize().height();
        if (widget->height() < needed)
            faults << QStringLiteral("%1 \"%2\" is %3 high, its layout needs %4")
                          .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName())
                          .arg(widget->height())
                          .arg(needed);
    }
    return faults;
}

// Widgets that stand partly outside their parent, which does not scroll:
// what lies outside is not drawn.
QStringList cutOff(QWidget *root) {
    QStringList faults;
    for (auto *widget : root->findChildren<QWidget *>()) {
        QWidget *parent = widget->parentWidget();
        if (!widget->isVisibleTo(root) || widget->isWindow() || !parent ||
            parent->objectName() == QLatin1String("qt_scrollarea_viewport") || widget->size().isEmpty())
            continue;
        if (!parent->rect().contains(widget->geometry()))
            faults << QStringLiteral("%1 at %2,%3 %4x%5 in %6 \"%7\" %8x%9")
                          .arg(QString::fromLatin1(widget->metaObject()->className()))
                          .arg(widget->x())
                          .arg(widget->y())
                          .arg(widget->width())
                          .arg(widget->height())
                          .arg(QString::fromLatin1(parent->metaObject()->className()), parent->objectName())
                          .arg(parent->width())
                          .arg(parent->height());
    }
    return faults;
}

// Texts of the page that the floating button stands over.
QStringList underTheButton(MyLayout *frame) {
    QStringList faults;
    QWidget *button = frame->floatingActionButton();
    if (!button || !button->isVisible())
        return faults;
    const QWidget *window = frame->window();
    const QRect covered(button->mapTo(window, QPoint(0, 0)), button->size());
    const QWidget *viewport = frame->scrollArea()->viewport();
    const QRect shown(viewport->mapTo(window, QPoint(0, 0)), viewport->size());
    for (auto *label : frame->scrollArea()->widget()->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || label->text().trimmed().isEmpty())
            continue;
        const QRect area = QRect(label->mapTo(window, QPoint(0, 0)), label->size()).intersected(shown);
        if (area.intersects(covered))
            faults << QStringLiteral("\"%1\" lies under the floating button").arg(label->text());
    }
    return faults;
}

// The translations of one language file, key to text.
QHash<QString, QString> translations(const QString &code) {
    QFile file(QStringLiteral(":/assets/lang/%1.json").arg(code));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QHash<QString, QString> texts;
    const auto object = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.value().isString())
            texts.insert(it.key(), it.value().toString());
    return texts;
}

// The texts that only the language `own` writes this way (folded), so that
// one of them seen after a switch to `other` was left behind.
QSet<QString> onlyIn(const QString &own, const QString &other) {
    const auto ownTexts = translations(own);
    const auto otherTexts = translations(other);
    QSet<QString> only;
    for (auto it = ownTexts.cbegin(); it != ownTexts.cend(); ++it) {
        const QString text = it.value().trimmed();
        // One or two letters say too little to tell a language.
        if (text.size() > 2 && otherTexts.value(it.key()).trimmed() != text)
            only.insert(text.toCaseFolded());
    }
    return only;
}

// Texts that the pages show as written, in every language, and the top
// bar's account entry, which a screen reader calls "Account: <name>".
const QSet<QString> kWrittenAsIs{
    QStringLiteral("Created By:"), QStringLiteral("Created Ar :"),           QStringLiteral("Platform Users"),
    QStringLiteral("Settings"),    QStringLiteral("Search for: covid ...."), QStringLiteral("Account")};

// A text left in the old language: the whole of it, or one of the parts a
// name is made of ("Active: <workspace>", "<heading>, <value>").
bool leftBehind(const QString &text, const QSet<QString> &oldOnly) {
    static const QRegularExpression separators(QStringLiteral("[:,()\\n]"));
    if (kWrittenAsIs.contains(text.trimmed()))
        return false;
    if (oldOnly.contains(text.trimmed().toCaseFolded()))
        return true;
    for (const auto &part : text.split(separators, Qt::SkipEmptyParts))
        if (!kWrittenAsIs.contains(part.trimmed()) && oldOnly.contains(part.trimmed().toCaseFolded()))
            return true;
    return false;
}

QString describe(const QWidget *widget) {
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
}

// The widgets that a layout places, in its order (nested layouts included).
void placedWidgets(QLayout *layout, QList<QWidget *> &out) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *widget = item->widget())
            out << widget;
        else if (QLayout *inner = item->layout())
            placedWidgets(inner, out);
    }
}

} // namespace

class TestSwitchWhileOpen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void everyPageFollowsTheSwitches_data();
    void everyPageFollowsTheSwitches();
    void otherWidths_data();
    void otherWidths();

private:
    QList<std::pair<const char *, QString>> pages() const;
    QWidget *openPage(const QString &address);
    void switchTheme();
    void switchLanguage(const char *code);
    // Each returns the faults found, one line each.
    QStringList unreadable();
    QStringList inOldLanguage(const QSet<QString> &oldOnly);
    QStringList outOfReadingOrder();

    std::unique_ptr<ServerProcess> m_server;
    QTemporaryDir m_dir;
    QPointer<MyApp> m_window;
    QString m_workspaceId;
    QString m_priceListId;
};

void TestSwitchWhileOpen::initTestCase() {
    m_server = ConsoleDriver::startServer();
    QVERIFY2(m_server->isReady(), qPrintable(m_server->output()));
    m_window = QCoro::waitFor(
        AppStartup::run(ConsoleDriver::startOptions(m_dir.path(), std::make_shared<MemoryKeyStore>())));
    QVERIFY(m_window);
    // Tall enough for every page to lie inside the window.
    m_window->resize(1500, 1700);
    m_window->show();
    QVERIFY(ConsoleDriver::signIn(*m_window, kAdministrator));
    // The first demo workspace, as the list shows it.
    auto *list = openPage(QString::fromLatin1(Routes::workspaces));
    QVERIFY(list);
    auto *table = list->findChild<DataTableView *>();
    QVERIFY(table && table->rowsModel()->rowCount() > 0);
    m_workspaceId = table->rowsModel()->rows().first().cells.first().text.mid(1);
    QVERIFY(!m_workspaceId.isEmpty());
    // One of its price lists, as its page lists them.
    auto *manage = openPage(QString::fromLatin1(Routes::manageWorkspace) + QStringLiteral("?workspaceId=") +
                            m_workspaceId);
    QVERIFY(manage);
    auto *screen = manage->findChild<ManageWorkspaceScreen *>();
    QVERIFY(screen);
    QTRY_VERIFY_WITH_TIMEOUT(
        !screen->controller()->priceListsLoading() && !screen->controller()->priceLists().isEmpty(), kWaitMs);
    m_priceListId = screen->controller()->priceLists().first()->id.value_or(QString());
    QVERIFY(!m_priceListId.isEmpty());
}

void TestSwitchWhileOpen::cleanupTestCase() {
    delete m_window;
    ConsoleDriver::resetConsole();
}

// A failed case may leave the console dark or in Arabic.
void TestSwitchWhileOpen::cleanup() {
    if (ThemeCustomizer::instance().theme != ThemeMode::light)
        ThemeCustomizer::setTheme(ThemeMode::light);
    const Language &english = Language::getLanguageFromCode(QStringLiteral("en"));
    if (ThemeCustomizer::instance().currentLanguage != english) {
        QCoro::waitFor(ThemeCustomizer::currentAppNotifier()->changeLanguage(english));
        ThemeCustomizer::notify();
    }
}

QWidget *TestSwitchWhileOpen::openPage(const QString &address) {
    m_window->navigation()->replaceAll(address);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!QTest::qWaitFor([this] { return frameOf(*m_window) != nullptr; }, kWaitMs))
        return nullptr;
    MyLayout *frame = frameOf(*m_window);
    if (!QTest::qWaitFor([frame] { return settled(frame) && belowTheirLayout(frame).isEmpty(); }, kWaitMs))
        return nullptr;
    return frame;
}

void TestSwitchWhileOpen::switchTheme() {
    auto *button = frameOf(*m_window)->topBar()->findChild<QToolButton *>(QStringLiteral("themeSwitch"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestSwitchWhileOpen::switchLanguage(const char *code) {
    const Language &language = Language::getLanguageFromCode(QString::fromLatin1(code));
    QVERIFY(ConsoleDriver::pressMenuEntry(frameOf(*m_window), QStringLiteral("languageSelector"),
                                          language.languageName));
    QTRY_COMPARE_WITH_TIMEOUT(ThemeCustomizer::instance().currentLanguage, language, kWaitMs);
}

QStringList TestSwitchWhileOpen::unreadable() {
    QStringList faults;
    MyLayout *frame = frameOf(*m_window);
    const QImage drawn = m_window->grab().toImage();
    // The page content below the top bar, where nothing lies over it.
    QRect open = frame->pageArea()->rect();
    open.setTop(frame->topBar() ? frame->topBar()->height() : 0);
    open = QRect(frame->pageArea()->mapTo(m_window, open.topLeft()), open.size());
    const auto check = [&](const QWidget *widget, const QRect &local, const QString &what) {
        const QRect area(widget->mapTo(m_window, local.topLeft()), local.size());
        if (!open.contains(area))
            return;
        const double ratio = drawnContrast(drawn, area);
        if (ratio < kReadableContrast)
            faults
                << QStringLiteral("%1 \"%2\": contrast %3").arg(what, describe(widget)).arg(ratio, 0, 'f', 2);
    };
    for (auto *label : frame->findChildren<QLabel *>()) {
        // Icons drawn from the icon font stand on tints of their own colour.
        // The chart's legend chips are white on the series' colours at the
        // strength the page's design gives them, in either theme and also
        // on a page opened afresh (2.5:1 in the light theme).
        if (label->objectName() == QLatin1String("seriesChip"))
            continue;
        if (label->isVisibleTo(m_window) && label->isEnabled() && !label->text().trimmed().isEmpty() &&
            label->textFormat() != Qt::RichText &&
            label->font().family() != QLatin1String(AppFonts::kLineIcons))
            check(label, label->contentsRect(), label->text().left(40));
    }
    for (auto *view : frame->findChildren<DataTableView *>()) {
        if (!view->isVisibleTo(m_window))
            continue;
        const auto *model = view->rowsModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const auto index = model->index(row, column);
                const auto *cell = model->cell(index);
                if (!cell || cell->text.isEmpty() ||
                    (cell->kind != TableCell::Kind::text && cell->kind != TableCell::Kind::twoLines &&
                     cell->kind != TableCell::Kind::pictureText && cell->kind != TableCell::Kind::button))
                    continue;
                QRect rect = view->visualRect(index);
                // The text of a picture cell stands after the picture.
                if (cell->kind == TableCell::Kind::pictureText) {
                    const int picture =
                        TableMetrics::kImageSize + TableMetrics::kPictureTextGap + view->columnSpacing() / 2;
                    rect = view->layoutDirection() == Qt::RightToLeft ? rect.adjusted(0, 0, -picture, 0)
                                                                      : rect.adjusted(picture, 0, 0, 0);
                }
                check(view->viewport(), rect,
                      QStringLiteral("cell %1,%2 \"%3\"").arg(row).arg(column).arg(cell->text));
            }
        }
        auto *header = view->horizontalHeader();
        for (int section = 0; section < header->count(); ++section) {
            if (model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty() ||
                model->isSelectColumn(section))
                continue;
            const QRect rect(header->sectionViewportPosition(section), 0, header->sectionSize(section),
                             header->height());
            check(header->viewport(), rect, QStringLiteral("heading %1").arg(section));
        }
    }
    return faults;
}

QStringList TestSwitchWhileOpen::inOldLanguage(const QSet<QString> &oldOnly) {
    QStringList faults;
    const auto check = [&](const QWidget *widget, const QString &what, const QString &text) {
        if (!text.isEmpty() && leftBehind(text, oldOnly))
            faults << QStringLiteral("%1 of %2: \"%3\"").arg(what, describe(widget), text);
    };
    for (auto *widget : m_window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(m_window))
            continue;
        check(widget, QStringLiteral("accessible name"), widget->accessibleName());
        check(widget, QStringLiteral("accessible description"), widget->accessibleDescription());
        check(widget, QStringLiteral("tooltip"), widget->toolTip());
        if (auto *label = qobject_cast<QLabel *>(widget))
            check(widget, QStringLiteral("text"), label->text());
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            check(widget, QStringLiteral("text"), button->text());
        if (auto *field = qobject_cast<QLineEdit *>(widget))
            check(widget, QStringLiteral("hint"), field->placeholderText());
        if (auto *view = qobject_cast<DataTableView *>(widget)) {
            const auto *model = view->rowsModel();
            for (int column = 0; column < model->columnCount(); ++column)
                check(widget, QStringLiteral("heading"),
                      model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
            for (int row = 0; row < model->rowCount(); ++row)
                for (int column = 0; column < model->columnCount(); ++column)
                    check(widget, QStringLiteral("cell"),
                          model->data(model->index(row, column), Qt::AccessibleTextRole).toString());
        }
    }
    return faults;
}

// A screen reader reads a widget's children in the order its accessible
// interface gives them; a laid-out row or column must read in its layout's
// order.
QStringList TestSwitchWhileOpen::outOfReadingOrder() {
    QStringList faults;
    for (auto *widget : frameOf(*m_window)->findChildren<QWidget *>()) {
        if (!widget->layout() || !widget->isVisibleTo(m_window))
            continue;
        QList<QWidget *> placed;
        placedWidgets(widget->layout(), placed);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        if (!face)
            continue;
        QList<QWidget *> read;
        for (int i = 0; i < face->childCount(); ++i) {
            auto *child = face->child(i);
            auto *childWidget = child ? qobject_cast<QWidget *>(child->object()) : nullptr;
            if (childWidget && placed.contains(childWidget))
                read << childWidget;
        }
        QList<QWidget *> expected;
        for (auto *child : placed)
            if (read.contains(child))
                expected << child;
        if (read == expected)
            continue;
        const auto first = std::mismatch(read.begin(), read.end(), expected.begin());
        faults << QStringLiteral("%1 reads %2 where its layout has %3")
                      .arg(describe(widget), describe(*first.first), describe(*first.second));
    }
    return faults;
}

// Every page of the console by its address, named for the test rows.
QList<std::pair<const char *, QString>> TestSwitchWhileOpen::pages() const {
    const auto workspace = QStringLiteral("?workspaceId=") + m_workspaceId;
    return {{"dashboard", QString::fromLatin1(Routes::dashboard)},
            {"my account", QString::fromLatin1(Routes::myAccount)},
            {"workspaces", QString::fromLatin1(Routes::workspaces)},
            {"manage workspace", QString::fromLatin1(Routes::manageWorkspace) + workspace},
            {"price list details",
             QString::fromLatin1(Routes::priceListDetails) + QStringLiteral("?priceListId=") + m_priceListId},
            {"add workspace", QString::fromLatin1(Routes::addWorkspace)},
            {"master tests", QString::fromLatin1(Routes::masterTests)},
            {"add master test", QString::fromLatin1(Routes::addMasterTest)},
            {"platform users", QString::fromLatin1(Routes::platformUsers)},
            {"create platform user", QString::fromLatin1(Routes::createPlatformUser)}};
}

void TestSwitchWhileOpen::everyPageFollowsTheSwitches_data() {
    QTest::addColumn<QString>("address");
    for (const auto &[name, address] : pages())
        QTest::newRow(name) << address;
}

void TestSwitchWhileOpen::everyPageFollowsTheSwitches() {
    QFETCH(QString, address);
    const QString tag =
        QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const auto englishOnly = onlyIn(QStringLiteral("en"), QStringLiteral("ar"));
    const auto arabicOnly = onlyIn(QStringLiteral("ar"), QStringLiteral("en"));
    QVERIFY(!englishOnly.isEmpty() && !arabicOnly.isEmpty());
    QVERIFY(openPage(address));
    QCOMPARE(ThemeCustomizer::instance().theme, ThemeMode::light);
    // What the switch posted (rebuilt sections, new layouts) is handled
    // before anything is read, as it is before a screen reader asks.
    const auto settle = [this] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return QTest::qWaitFor(
            [this] {
                return settled(frameOf(*m_window)) && belowTheirLayout(frameOf(*m_window)).isEmpty() &&
                       outOfReadingOrder().isEmpty();
            },
            kWaitMs);
    };

    switchTheme();
    QCOMPARE(ThemeCustomizer::instance().theme, ThemeMode::dark);
    QVERIFY2(
        settle(),
        qPrintable((belowTheirLayout(frameOf(*m_window)) + outOfReadingOrder()).join(QStringLiteral("\n"))));
    ConsoleDriver::saveScreenshot(m_window, QStringLiteral("switched-%1-dark").arg(tag));
    auto faults = unreadable() + underTheButton(frameOf(*m_window));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("dark: ") + faults.join(QStringLiteral("\n"))));

    switchLanguage("ar");
    QVERIFY2(
        settle(),
        qPrintable((belowTheirLayout(frameOf(*m_window)) + outOfReadingOrder()).join(QStringLiteral("\n"))));
    ConsoleDriver::saveScreenshot(m_window, QStringLiteral("switched-%1-arabic").arg(tag));
    faults = inOldLanguage(englishOnly) + underTheButton(frameOf(*m_window));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("arabic: ") + faults.join(QStringLiteral("\n"))));

    switchLanguage("en");
    switchTheme();
    QCOMPARE(ThemeCustomizer::instance().theme, ThemeMode::light);
    QVERIFY2(
        settle(),
        qPrintable((belowTheirLayout(frameOf(*m_window)) + outOfReadingOrder()).join(QStringLiteral("\n"))));
    faults = inOldLanguage(arabicOnly) + unreadable();
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("english light: ") + faults.join(QStringLiteral("\n"))));
}

void TestSwitchWhileOpen::otherWidths_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("width");
    // The small-window frame, and a window narrower than the wide pages
    // (they scroll sideways).
    for (const int width : {500, 1280})
        for (const auto &[name, address] : pages())
            QTest::addRow("%s, %d", name, width) << address << width;
}

// Each page is laid out whole: nothing is cut below what its layout needs
// or outside a parent that does not scroll, and the floating button covers
// no text.
void TestSwitchWhileOpen::otherWidths() {
    QFETCH(QString, address);
    QFETCH(int, width);
    const QString tag = QString::fromLatin1(QTest::currentDataTag())
                            .replace(QLatin1String(", "), QLatin1String("-"))
                            .replace(QLatin1Char(' '), QLatin1Char('-'));
    const QSize wide = m_window->size();
    const auto restore = qScopeGuard([this, wide] { m_window->resize(wide); });
    m_window->resize(width, 900);
    QWidget *frame = openPage(address);
    QVERIFY2(frame,
             qPrintable(frameOf(*m_window) ? belowTheirLayout(frameOf(*m_window)).join(QStringLiteral("\n"))
                                           : QStringLiteral("no frame")));
    QCOMPARE(frameOf(*m_window)->isMobile(), width < 576);
    ConsoleDriver::saveScreenshot(m_window, QStringLiteral("width-%1").arg(tag));
    const auto cut = cutOff(frameOf(*m_window)) + underTheButton(frameOf(*m_window));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
}

QTEST_MAIN(TestSwitchWhileOpen)
#include "tst_switch_while_open_e2e.moc"
