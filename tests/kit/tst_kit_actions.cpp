// Every kind of control of the kit driven as an assistive tool drives it:
// through the actions of its accessible interface. Each action must do what a
// pointer click on the same control does (the owner hears the same thing and
// the control shows the same state), or the control offers no action and an
// action asked for anyway changes nothing.
#include "records/branch/BranchModel.h"
#include "records/user/UserTypeModel.h"
#include "ui/kit/PressableAccessible.h"
#include "ui/kit/buttons/ButtonAccessible.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/chips/BranchToggleButtons.h"
#include "ui/kit/chips/MyChip.h"
#include "ui/kit/chips/UserTypeChips.h"
#include "ui/kit/containers/MyContainer.h"
#include "ui/kit/feedback/MySwitchButton.h"
#include "ui/kit/feedback/SwitchTrack.h"
#include "ui/kit/tables/DataTableModel.h"
#include "ui/kit/tables/DataTableView.h"

#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// build() handles the kinds made of a single control itself and passes those from cellButton on to
// buildTable() through its default case. A new kind without a case of its own therefore ends up as
// a table too, pointing at row 0 and column 0.
enum class Kind {
    switchButton,
    notAllowedSwitch,
    typeChip,
    branchBox,
    tab,
    radioButton,
    button,
    disabledButton,
    tappableBox,
    plainBox,
    cellButton,
    cellSwitch,
    busyCellSwitch,
    textCell,
    rowBox,
    unselectableRowBox,
    selectAll,
};

// Has nothing to wait for, so it is finished once it has logged. The log is taken by value, which
// lets the coroutine's frame keep the list alive.
QCoro::Task<void> noteTurn(std::shared_ptr<QStringList> log, bool value) {
    log->append(value ? QStringLiteral("turn on") : QStringLiteral("turn off"));
    co_return;
}

BranchModelPtr branch(const QString &id) {
    auto record = std::make_shared<BranchModel>();
    record->id = id;
    record->name = QStringLiteral("Branch ") + id;
    return record;
}

// Writes one digit per chip in their order: with only the second of two chips checked the text is
// "01".
QString states(const QList<MyChip *> &chips) {
    QString text;
    for (const auto *chip : chips)
        text += chip->isChecked() ? u'1' : u'0';
    return text;
}

// One control in its own shown window, what a click on it is, and what its
// owner saw so far.
struct Probe {
    // Held by pointer so that returning a Probe by value moves the pointer and not the widget. The
    // raw pointers inside accessible, click and shown stay valid that way.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // Shared with the callbacks given to the controls, which append to the very list that effect()
    // reads.
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    // Not owned, and not to be used once the window is gone.
    QAccessibleInterface *accessible = nullptr;
    std::function<void()> click;
    // The default serves controls without a state to compare, such as the buttons and boxes; for
    // them the log alone decides.
    std::function<QString()> shown = [] { return QString(); };

    // The one string by which two probes are compared: the log entries joined by ";", then "|",
    // then the state on show. An untouched switch gives "|0", and one that was turned on gives
    // "turn on|1".
    QString effect() const { return log->join(u';') + u'|' + shown(); }
};

// The rows of a small table whose owner rebuilds it after each action, as
// the pages do: a switch, a button, a busy switch and a text per record.
QList<TableRow> tableRows(DataTableView *view, const std::shared_ptr<QStringList> &log,
                          const std::shared_ptr<QList<bool>> &on) {
    QList<TableRow> rows;
    for (int index = 0; index < on->size(); ++index) {
        TableRow row;
        row.selected = false;
        // Only the first record may be selected. The second one is there for unselectableRowBox.
        row.selectable = index == 0;
        row.onSelectChanged = [log, index](bool selected) {
            log->append(QStringLiteral("select %1 %2").arg(index).arg(selected));
        };
        // The copies captured here are shared pointers of their own, so the callback can use log
        // and on long after this call has returned.
        row.cells << TableCell::toggle(QStringLiteral("Active"), on->at(index),
                                       [view, log, on, index](bool to) {
                                           // arg() writes a bool as 1 or 0, so turning on the
                                           // first record logs "switch 0 1".
                                           log->append(QStringLiteral("switch %1 %2").arg(index).arg(to));
                                           (*on)[index] = to;
                                           // Has to follow the assignment, because tableRows reads
                                           // on again to build the cells; the other way round the
                                           // table would show the old state. The new rows get
                                           // callbacks on the same log and on.
                                           view->setRows(tableRows(view, log, on));
                                       });
        row.cells << TableCell::button(QStringLiteral("Edit"),
                                       [log, index] { log->append(QStringLiteral("edit %1").arg(index)); });
        // The last argument makes the cell busy. Its callback still logs, so a busy switch that
        // acted all the same would show up in effect().
        row.cells << TableCell::toggle(
            QStringLiteral("Verified"), false, [log](bool) { log->append("busy"); }, true);
        row.cells << TableCell::label(QStringLiteral("Lab %1").arg(index));
        rows << row;
    }
    return rows;
}

// Turns the kind into a row and a column and takes both the accessible cell and the click position
// from them, so the two cannot mean different cells. Row -1 stands for the header. The window must
// already have its layout, which build() sets first.
void buildTable(Probe &probe, Kind kind) {
    auto *view = new DataTableView({QStringLiteral("Active"), QStringLiteral("Action"),
                                    QStringLiteral("Verified"), QStringLiteral("Name")});
    probe.window->layout()->addWidget(view);
    const auto log = probe.log;
    view->setSelectAll([log](bool selected, const QList<int> &rows) {
        log->append(QStringLiteral("select all %1 %2").arg(selected).arg(rows.size()));
    });
    // Shared because the switch callbacks change it after this function has returned. The first
    // record starts off and the second on, so the state on show begins as "01".
    const auto on = std::make_shared<QList<bool>>(QList<bool>{false, true});
    view->setRows(tableRows(view, log, on));
    probe.shown = [view] {
        QString text;
        // Reads the Active switch, the first cell of each record, from the model, and so sees what
        // the owner's rebuild has put there.
        for (const auto &row : view->rowsModel()->rows())
            text += row.cells.first().on ? u'1' : u'0';
        return text;
    };
    // Column 0 is the select column; the record's cells follow.
    int row = 0;
    int column = 0;
    switch (kind) {
    case Kind::cellSwitch:
        column = 1;
        break;
    case Kind::cellButton:
        column = 2;
        break;
    case Kind::busyCellSwitch:
        column = 3;
        break;
    case Kind::textCell:
        column = 4;
        break;
    case Kind::unselectableRowBox:
        row = 1;
        break;
    case Kind::selectAll:
        row = -1;
        break;
    // rowBox needs no case: it is the select box of the first record, at the starting row 0 and
    // column 0.
    default:
        break;
    }
    auto *table = QAccessible::queryAccessibleInterface(view);
    // cellAt() takes the position of a record's cell, so the header has to be reached as a child
    // of the table. For selectAll the column is still 0, which gives the first child.
    probe.accessible = row < 0 ? table->child(column) : table->tableInterface()->cellAt(row, column);
    probe.click = [view, row, column] {
        if (row < 0) {
            // A header receives its mouse events on the viewport. The section's position there is
            // its left edge, so half of its size is added to hit the middle.
            auto *header = view->horizontalHeader();
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                       header->height() / 2));
            return;
        }
        // Looked up at the time of the click and not when the table is built, because the window
        // gets its size and is laid out only later.
        const auto rect = view->visualRect(view->model()->index(row, column));
        // Switches and buttons start at the cell's leading edge; the box is
        // anywhere in its cell.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 8, rect.center().y()));
    };
}

// Makes one control, wires its callbacks to the probe's log and shows it. The test calls this
// twice with the same kind, to get two equal controls that share nothing.
Probe build(Kind kind) {
    Probe probe;
    // Created with the window as parent, the layout installs itself there. Widgets added to it
    // become children of the window and are deleted with it.
    new QVBoxLayout(probe.window.get());
    const auto log = probe.log;
    auto *layout = probe.window->layout();
    switch (kind) {
    case Kind::switchButton:
    case Kind::notAllowedSwitch: {
        auto *control = new MySwitchButton([log](bool value) { return noteTurn(log, value); }, false, 1,
                                           kind == Kind::notAllowedSwitch);
        layout->addWidget(control);
        // The track inside the switch is the part that is clicked, read and acted on, not the
        // widget around it.
        probe.accessible = QAccessible::queryAccessibleInterface(control->track());
        probe.click = [control] { QTest::mouseClick(control->track(), Qt::LeftButton); };
        // A switch that may not be used says so in a snack bar.
        probe.shown = [control] {
            // Searched for in the control's own window, so a bar raised by the other probe does
            // not count. A refused switch then reads "0 told".
            const bool told = control->window()->findChild<QWidget *>(QStringLiteral("SnackBarView"));
            return QString::number(control->track()->isChecked()) +
                   (told ? QStringLiteral(" told") : QString());
        };
        break;
    }
    case Kind::typeChip: {
        const QList<UserTypeModel> types{{QStringLiteral("1"), QStringLiteral("Admin")},
                                         {QStringLiteral("2"), QStringLiteral("Doctor")}};
        // The owner opens its picker and decides the selection itself.
        auto *chips = new UserTypeChips(types, std::nullopt, [log](const UserTypeModel &type) {
            log->append(QStringLiteral("picker for ") + type.type);
        });
        layout->addWidget(chips);
        // The second chip is Doctor: pressing it logs "picker for Doctor", and the states stay
        // "00" because this owner never sets a selection.
        probe.accessible = QAccessible::queryAccessibleInterface(chips->chips().at(1));
        probe.click = [chips] { QTest::mouseClick(chips->chips().at(1), Qt::LeftButton); };
        probe.shown = [chips] { return states(chips->chips()); };
        break;
    }
    case Kind::branchBox: {
        auto *boxes = new BranchToggleButtons(
            {branch("a"), branch("b")}, {QStringLiteral("b")},
            [log](const QString &id) { log->append(QStringLiteral("toggle ") + id); });
        layout->addWidget(boxes);
        // The box of "b", which starts out picked, so this case begins with a checked chip where
        // the others begin unchecked.
        probe.accessible = QAccessible::queryAccessibleInterface(boxes->chips().at(1));
        probe.click = [boxes] { QTest::mouseClick(boxes->chips().at(1), Qt::LeftButton); };
        probe.shown = [boxes] { return states(boxes->chips()); };
        break;
    }
    case Kind::tab:
    case Kind::radioButton: {
        // A tab, as the pages make them: a checkable tool button whose owner
        // shows its view on a click.
        QAbstractButton *control = nullptr;
        // Only the tool button has to be made checkable; a radio button is so from the start. The
        // rest of the wiring is the same for both.
        if (kind == Kind::tab) {
            auto *tab = new QToolButton;
            tab->setText(QStringLiteral("Orders"));
            tab->setCheckable(true);
            control = tab;
        } else {
            control = new QRadioButton(QStringLiteral("Female"));
        }
        auto *view = new QLabel(QStringLiteral("hidden"));
        // Listens to clicked and not to toggled. An accessible action that merely changed the
        // checked state would leave "1hidden", while a real click gives "1shown".
        QObject::connect(control, &QAbstractButton::clicked, view,
                         [view, log] { log->append(QStringLiteral("shown")), view->setText("shown"); });
        layout->addWidget(control);
        layout->addWidget(view);
        probe.accessible = QAccessible::queryAccessibleInterface(control);
        // On the mark and the start of the label, where a radio button
        // takes clicks.
        probe.click = [control] {
            QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
        };
        probe.shown = [control, view] { return QString::number(control->isChecked()) + view->text(); };
        break;
    }
    case Kind::button:
    case Kind::disabledButton: {
        // Stays empty for disabledButton, whose data row expects that no press is offered.
        std::function<void()> action;
        if (kind == Kind::button)
            action = [log] { log->append(QStringLiteral("pressed")); };
        auto *button = new MyButton(new QLabel(QStringLiteral("Save")), action);
        layout->addWidget(button);
        probe.accessible = QAccessible::queryAccessibleInterface(button);
        probe.click = [button] { QTest::mouseClick(button, Qt::LeftButton); };
        break;
    }
    case Kind::tappableBox:
    case Kind::plainBox: {
        MyContainer::Options options;
        options.tappable = kind == Kind::tappableBox;
        auto *box = new MyContainer(new QLabel(QStringLiteral("Mona")), options);
        box->setAccessibleName(QStringLiteral("Mona"));
        // Connected for the plain box as well, so that a tap it should not report would be seen in
        // the log.
        QObject::connect(box, &MyContainer::tapped, box, [log] { log->append(QStringLiteral("tapped")); });
        layout->addWidget(box);
        probe.accessible = QAccessible::queryAccessibleInterface(box);
        probe.click = [box] { QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center()); };
        break;
    }
    default:
        buildTable(probe, kind);
        break;
    }
    probe.window->resize(900, 400);
    probe.window->show();
    return probe;
}

} // namespace

// Lets Kind travel through addColumn and QFETCH as a meta type. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Kind)

class TestKitActions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void accessibleActionsDoWhatAClickDoes_data();
    void accessibleActionsDoWhatAClickDoes();
};

void TestKitActions::accessibleActionsDoWhatAClickDoes_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("action");
    // False: the control does not offer the action, and asked for anyway it
    // changes nothing.
    QTest::addColumn<bool>("acts");
    const QString press = QAccessibleActionInterface::pressAction();
    const QString toggle = QAccessibleActionInterface::toggleAction();
    QTest::newRow("switch, toggled") << Kind::switchButton << toggle << true;
    QTest::newRow("switch, pressed") << Kind::switchButton << press << true;
    // Expected to act although the switch does not turn: the snack bar is an effect too, and the
    // action has to bring it up just as a click does.
    QTest::newRow("switch not allowed") << Kind::notAllowedSwitch << toggle << true;
    QTest::newRow("type chip, toggled") << Kind::typeChip << toggle << true;
    QTest::newRow("type chip, pressed") << Kind::typeChip << press << true;
    QTest::newRow("branch box, toggled") << Kind::branchBox << toggle << true;
    QTest::newRow("tab, toggled") << Kind::tab << toggle << true;
    QTest::newRow("tab, pressed") << Kind::tab << press << true;
    QTest::newRow("radio button, toggled") << Kind::radioButton << toggle << true;
    QTest::newRow("button, pressed") << Kind::button << press << true;
    QTest::newRow("button without action") << Kind::disabledButton << press << false;
    QTest::newRow("tappable box") << Kind::tappableBox << press << true;
    QTest::newRow("box that takes no taps") << Kind::plainBox << press << false;
    QTest::newRow("table cell button") << Kind::cellButton << press << true;
    QTest::newRow("table cell switch") << Kind::cellSwitch << toggle << true;
    // A switch in a cell offers toggle alone, whereas the switch that stands by itself takes press
    // as well.
    QTest::newRow("table cell switch, pressed") << Kind::cellSwitch << press << false;
    QTest::newRow("busy table cell switch") << Kind::busyCellSwitch << toggle << false;
    QTest::newRow("text cell, toggled") << Kind::textCell << toggle << false;
    QTest::newRow("text cell, pressed") << Kind::textCell << press << false;
    QTest::newRow("row select box") << Kind::rowBox << toggle << true;
    QTest::newRow("select box of a row that may not be selected")
        << Kind::unselectableRowBox << toggle << false;
    QTest::newRow("select all") << Kind::selectAll << toggle << true;
}

// Works on two copies of one control. If the action is to act, one copy is clicked, the other gets
// the action, and both must end with the same effect. If not, the action must be missing from the
// list and must change nothing when it is asked for.
void TestKitActions::accessibleActionsDoWhatAClickDoes() {
    QFETCH(Kind, kind);
    QFETCH(QString, action);
    QFETCH(bool, acts);
    // Both come before build(), which already queries the interfaces. Qt keeps the interface it
    // first made for a widget, so a factory installed later would not be used for it.
    ButtonAccessible::install();
    PressableAccessible::install();
    const Probe clicked = build(kind);
    const Probe spoken = build(kind);
    QVERIFY(QTest::qWaitForWindowExposed(clicked.window.get()));
    QVERIFY(QTest::qWaitForWindowExposed(spoken.window.get()));
    QVERIFY(spoken.accessible && spoken.accessible->actionInterface());
    const QString before = spoken.effect();
    // Both copies must start alike, or equal effects at the end would prove nothing.
    QCOMPARE(clicked.effect(), before);
    auto *actions = spoken.accessible->actionInterface();

    if (acts) {
        QVERIFY2(actions->actionNames().contains(action), qPrintable(actions->actionNames().join(u',')));
        clicked.click();
        // Waits until the click has shown its effect. Without this step both copies could still be
        // in their first state, and the comparison below would pass with nothing done.
        QTRY_VERIFY(clicked.effect() != before);
        actions->doAction(action);
        QTRY_COMPARE(spoken.effect(), clicked.effect());
        return;
    }
    QVERIFY2(!actions->actionNames().contains(action), qPrintable(actions->actionNames().join(u',')));
    actions->doAction(action);
    // A press on a live button, queued after whatever the action queued:
    // once it has run, anything the action started has run too.
    bool done = false;
    MyButton sentinel(new QLabel(QStringLiteral("Done")), [&done] { done = true; });
    QAccessible::queryAccessibleInterface(&sentinel)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(done);
    QCOMPARE(spoken.effect(), before);
}

QTEST_MAIN(TestKitActions)
#include "tst_kit_actions.moc"
