// Counts the timer events that reach any object while a page built from the
// grid, form and table widgets sits idle after its loading has ended.
#include "core/utils/validators/MyFormValidator.h"
#include "core/utils/validators/MyLengthValidator.h"
#include "ui/kit/inputs/MyForm.h"
#include "ui/kit/inputs/MyTextFormField.h"
#include "ui/kit/layout/MyFlex.h"
#include "ui/kit/tables/CustomPaginatedTable.h"
#include "ui/kit/tables/EmptyTableWidget.h"
#include "ui/kit/tables/ShimmerDataTableLoader.h"
#include "ui/kit/tables/ShimmerPageLoader.h"

#include <QApplication>
#include <QMap>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// The three spans follow one another: loading ends at about 600 ms, counting starts at about 1100
// ms and stops at about 3100 ms.
constexpr int kLoadingMs = 600;
constexpr int kSettleMs = 500;
constexpr int kIdleMs = 2000;

// Installed on the application object, the filter sees events for the main thread's objects before
// their receivers do.
class TimerCounter : public QObject {
public:
    bool counting = false;
    // The timer that ends the measurement is not idle work.
    QObject *ignored = nullptr;
    // Keyed by class name, so several objects of one class add up in a single entry.
    QMap<QString, int> byReceiver;
    int total = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (counting && watched != ignored &&
            (event->type() == QEvent::Timer || event->type() == QEvent::ZeroTimerEvent)) {
            ++total;
            ++byReceiver[QString::fromLatin1(watched->metaObject()->className())];
        }
        // False passes the event on. Returning true would swallow it, and no timer, including the
        // one that ends the measurement, would ever fire.
        return false;
    }
};

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TimerCounter counter;
    app.installEventFilter(&counter);
    // A named timer, because the filter recognises it by its address and leaves it out of the
    // count.
    QTimer stop;
    stop.setSingleShot(true);
    counter.ignored = &stop;
    // Counting ends before the loop is told to quit, so events handled while it winds down don't
    // add to the total.
    QObject::connect(&stop, &QTimer::timeout, &app, [&] {
        counter.counting = false;
        app.quit();
    });

    QWidget window;
    auto *column = new QVBoxLayout(&window);
    // While loading: the page and table skeletons sweep.
    auto *pageSkeleton = new ShimmerPageLoader;
    auto *tableSkeleton = new ShimmerDataTableLoader(6, 6);
    column->addWidget(pageSkeleton);
    column->addWidget(tableSkeleton);

    MyFormValidator validator;
    // The key "name" registered here is the one the text field below is built with.
    validator.addField<QString>("name", std::make_shared<TextController>(), true, std::nullopt,
                                {std::make_shared<MyLengthValidator>(3, 15)});
    auto *content = new QWidget;
    auto *grid = new MyFlex(content);
    auto *form = new MyForm(&validator);
    (new QVBoxLayout(form))->addWidget(new MyTextFormField(&validator, "name", "workspace_name"));
    grid->addWidget(form, "lg-3 md-12");
    CustomPaginatedTable::Settings settings;
    settings.columns = {"Name", "Active", "Action"};
    auto *table = new CustomPaginatedTable(settings);
    grid->addWidget(table, "lg-9 md-12");
    grid->addWidget(new EmptyTableWidget([] {}, {}, 300), "lg-6");
    column->addWidget(content);
    // Built up front but hidden, so that the end of loading is a switch from skeletons to content,
    // as on a page that waits for its records.
    content->hide();

    window.resize(1300, 1400);
    window.show();

    QTimer::singleShot(kLoadingMs, &window, [&] {
        // Loading ends: the records arrive and the skeletons give way.
        table->setRows(200, 200, [](int index) {
            return TableRow{{TableCell::label(QStringLiteral("Laboratory %1").arg(index)),
                             TableCell::toggle("Active", index % 2 == 0, [](bool) {}),
                             TableCell::button("Edit", [] {})}};
        });
        pageSkeleton->hide();
        tableSkeleton->hide();
        content->show();
        // Nested in the first callback, so the settling time starts only after the rows are set
        // and the content is shown, however long that took.
        QTimer::singleShot(kSettleMs, &window, [&] {
            counter.counting = true;
            stop.start(kIdleMs);
        });
    });
    app.exec();

    // The total equals the sum of the lines printed below, since both counters grow together. With
    // no timer events the loop prints nothing and the total is 0.
    const int idleTimers = counter.total;
    for (auto it = counter.byReceiver.cbegin(); it != counter.byReceiver.cend(); ++it)
        std::printf("  %s: %d\n", qPrintable(it.key()), it.value());
    std::printf("timers fired while idle for %d ms: %d\n", kIdleMs, idleTimers);
    return 0;
}
