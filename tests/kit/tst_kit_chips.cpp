/*
 * Checks single chips, the selectors built from them, their messages in a form and the sizes of
 * the branch tiles. Most tests tap or click chips and compare checkedStates with a list of flags.
 * Who keeps the selection differs: MyChipSelector, RoleSelector and BranchesSelector change it on
 * a tap and then report it, while UserTypeChips only reports. In the tests of SelectableBranchGrid
 * and BranchToggleButtons the owner keeps the picked ids and hands them back from inside the
 * callback.
 */
#include "core/services/Translator.h"
#include "core/utils/validators/MyFormValidator.h"
#include "records/user/UserTypeModel.h"
#include "ui/kit/chips/BranchToggleButtons.h"
#include "ui/kit/chips/BranchesSelector.h"
#include "ui/kit/chips/MyChip.h"
#include "ui/kit/chips/RoleSelector.h"
#include "ui/kit/chips/SelectableBranchGrid.h"
#include "ui/kit/chips/UserTypeChips.h"
#include "ui/kit/inputs/MyChipSelector.h"
#include "ui/kit/inputs/MyForm.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Each call makes a new record, so two calls with the same id give different pointers.
// branchesCompareById builds on that.
BranchModelPtr branch(const QString &id, const QString &name) {
    auto record = std::make_shared<BranchModel>();
    record->id = id;
    record->name = name;
    return record;
}

// The flags follow the order of chips(), so a place in the list is also the index of the chip to
// tap.
QList<bool> checkedStates(const MyChipSelectorField &field) {
    QList<bool> states;
    for (const auto *chip : field.chips())
        states.append(chip->isChecked());
    return states;
}

// Turns chip indices into the form that checkedStates returns: {0, 2} with a count of 3 becomes
// true, false, true. Each index must be below count.
QList<bool> statesOf(const QList<int> &selected, int count) {
    QList<bool> states(count, false);
    for (const int index : selected)
        states[index] = true;
    return states;
}

} // namespace

class TestKitChips : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chipIsReadAsItsLabelWithItsCheckedState() {
        MyChip chip(QStringLiteral("Technician"));
        chip.show();
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&chip);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Technician"));
        QVERIFY(accessible->state().checkable);
        QVERIFY(!accessible->state().checked);
        chip.click();
        // Asked for again after the click, because state() returns a copy that would not change
        // along with the chip.
        QVERIFY(accessible->state().checked);
        // StrongFocus accepts the focus by Tab as well as by click, so the chip can be reached
        // without a mouse.
        QCOMPARE(chip.focusPolicy(), Qt::StrongFocus);
    }

    void keyboardToggles_data() {
        // The key is carried as an int and turned back into a Qt::Key when it is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("toggles");
        QTest::newRow("space") << int(Qt::Key_Space) << true << true;
        QTest::newRow("return") << int(Qt::Key_Return) << true << true;
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << true << true;
        QTest::newRow("a letter") << int(Qt::Key_A) << true << false;
        QTest::newRow("space on a disabled chip") << int(Qt::Key_Space) << false << false;
    }
    void keyboardToggles() {
        QFETCH(int, key);
        QFETCH(bool, enabled);
        QFETCH(bool, toggles);
        MyChip chip(QStringLiteral("Maadi"));
        chip.setEnabled(enabled);
        chip.show();
        chip.setFocus();
        QTest::keyClick(&chip, Qt::Key(key));
        QCOMPARE(chip.isChecked(), toggles);
        // The second press undoes the first. Where the key has no effect the chip was never
        // checked, so both sorts of row end unchecked.
        QTest::keyClick(&chip, Qt::Key(key));
        QVERIFY(!chip.isChecked());
    }

    void keyboardTapsASelectorChip() {
        // Keys reach the selector's rules, not only the chip: Space on the
        // selected chip of a single choice keeps it selected.
        MyChipSelector<QString>::Settings settings;
        settings.options = {QStringLiteral("a"), QStringLiteral("b")};
        settings.label = [](const QString &text) { return text; };
        settings.initial = {QStringLiteral("b")};
        // No choice was set, so this test also relies on a single choice being the default.
        MyChipSelector<QString> selector(settings);
        QTest::keyClick(selector.chips().at(1), Qt::Key_Space);
        QCOMPARE(selector.selection(), QList<QString>{QStringLiteral("b")});
        QVERIFY(selector.chips().at(1)->isChecked());
        QTest::keyClick(selector.chips().at(0), Qt::Key_Return);
        QCOMPARE(selector.selection(), QList<QString>{QStringLiteral("a")});
        QCOMPARE(checkedStates(selector), (QList<bool>{true, false}));
    }

    // The taps are chip indices in the order they are clicked. One callback is expected for each
    // tap, even if the selection stays the same: {1, 1} in a single choice reports twice.
    void tapsFollowTheChoiceRules_data() {
        QTest::addColumn<bool>("multiple");
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("callbacks");
        QTest::newRow("single: a tap selects") << false << QList<int>{0} << QList<int>{0} << 1;
        QTest::newRow("single: the last tap wins") << false << QList<int>{0, 2} << QList<int>{2} << 2;
        QTest::newRow("single: the selected chip stays selected")
            << false << QList<int>{1, 1} << QList<int>{1} << 2;
        QTest::newRow("multiple: taps add") << true << QList<int>{0, 2} << QList<int>{0, 2} << 2;
        // After the taps on 0 and 2 both are selected; the second tap on 0 takes it out again and
        // leaves 2.
        QTest::newRow("multiple: a second tap removes") << true << QList<int>{0, 2, 0} << QList<int>{2} << 3;
        QTest::newRow("multiple: down to nothing") << true << QList<int>{1, 1} << QList<int>{} << 2;
    }
    void tapsFollowTheChoiceRules() {
        QFETCH(bool, multiple);
        QFETCH(QList<int>, taps);
        QFETCH(QList<int>, selected);
        QFETCH(int, callbacks);
        const QList<QString> options{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        QList<QList<QString>> reported;
        MyChipSelector<QString>::Settings settings;
        settings.options = options;
        // The label differs from the option, "A" for "a", so a selector that reported labels in
        // place of options would be noticed.
        settings.label = [](const QString &text) { return text.toUpper(); };
        settings.choice =
            multiple ? MyChipSelectorField::Choice::multiple : MyChipSelectorField::Choice::single;
        settings.onChanged = [&reported](const QList<QString> &selection) { reported.append(selection); };
        MyChipSelector<QString> selector(settings);
        selector.show();
        for (const int tap : taps)
            QTest::mouseClick(selector.chips().at(tap), Qt::LeftButton);

        QList<QString> expected;
        for (const int index : selected)
            expected.append(options.at(index));
        QCOMPARE(selector.selection(), expected);
        QCOMPARE(checkedStates(selector), statesOf(selected, 3));
        QCOMPARE(reported.size(), callbacks);
        // last() needs at least one report. The count above makes sure of it, since no row expects
        // zero callbacks.
        QCOMPARE(reported.last(), expected);
    }

    void rolesCompareByValue() {
        const RoleModel technician{QStringLiteral("r2"), QStringLiteral("Technician"), true};
        const QList<RoleModel> roles{{QStringLiteral("r1"), QStringLiteral("Manager"), true}, technician};
        // An equal copy is the same role; the same id with another name is not.
        RoleSelector equal(roles, RoleModel(technician), {});
        QCOMPARE(checkedStates(equal), (QList<bool>{false, true}));
        RoleSelector renamed(roles, RoleModel{QStringLiteral("r2"), QStringLiteral("Tech"), true}, {});
        QCOMPARE(checkedStates(renamed), (QList<bool>{false, false}));

        std::optional<RoleModel> passed;
        RoleSelector selector(roles, std::nullopt, [&passed](const RoleModel &role) { passed = role; });
        selector.chips().at(1)->click();
        // An empty optional is not equal to any value, so this also fails if the callback never
        // ran.
        QVERIFY(passed == technician);
        QVERIFY(selector.selectedRole() == technician);
    }

    void branchesCompareById() {
        const QList<BranchModelPtr> offered{branch("b1", "Maadi"), branch("b2", "Dokki"),
                                            branch("b3", "Giza")};
        // The page's selection holds other records of the same branches.
        const auto earlierDokki = branch("b2", "Dokki (old name)");
        // Keeps only the latest report, as each tap hands over the whole selection and not just
        // the change.
        QList<BranchModelPtr> reported;
        BranchesSelector selector(
            offered, {earlierDokki},
            [&reported](const QList<BranchModelPtr> &selection) { reported = selection; });
        QCOMPARE(checkedStates(selector), (QList<bool>{false, true, false}));

        selector.chips().at(2)->click();
        // Shared pointers compare by address, so the report must hold the very record that was
        // passed in for b2, not the offered one with the same id.
        QCOMPARE(reported, (QList<BranchModelPtr>{earlierDokki, offered.at(2)}));
        // The chip stands for the offered b2 while the selection holds the earlier one. Removing
        // it works only if the two are matched by id.
        selector.chips().at(1)->click();
        QCOMPARE(reported, QList<BranchModelPtr>{offered.at(2)});
        QCOMPARE(checkedStates(selector), (QList<bool>{false, false, true}));
    }

    void emptyChoiceShowsItsMessageOnSubmit_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("role") << "role"
                              << "Must pick role";
        QTest::newRow("branches") << "branches"
                                  << "Must pick at least one branch";
        QTest::newRow("user type") << "type" << Translator::translate(QStringLiteral("must_pick_type"));
    }
    // Follows a message through its life: hidden at first, shown by a failed validation, gone once
    // something is chosen. The reset then takes that choice back as well.
    void emptyChoiceShowsItsMessageOnSubmit() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        MyFormValidator validator;
        // The form is given a pointer to the validator, which is declared first and so is still
        // there when the form is destroyed.
        MyForm form(&validator);
        auto *layout = new QVBoxLayout(&form);
        MyChipSelectorField *field = nullptr;
        if (kind == "role") {
            field = new RoleSelector(
                QList<RoleModel>{RoleModel{QStringLiteral("r1"), QStringLiteral("Manager"), true}},
                std::nullopt, {});
        } else if (kind == "branches") {
            field = new BranchesSelector({branch("b1", "Maadi")}, {}, {});
        } else {
            auto *types = new UserTypeChips({UserTypeModel::admin()}, std::nullopt, {});
            field = types;
        }
        layout->addWidget(field);
        form.show();
        // Nothing shows before the form is submitted.
        QVERIFY(field->messageLabel()->isHidden());

        QVERIFY(!form.validate());
        QCOMPARE(field->message(), message);
        QCOMPARE(field->messageLabel()->text(), message);
        QVERIFY(field->messageLabel()->isVisible());

        // A click on a user type chip only reports and selects nothing, so here the type is set
        // from outside. The other two selectors take the click as a choice.
        if (auto *types = dynamic_cast<UserTypeChips *>(field))
            types->setSelectedType(UserTypeModel::admin());
        else
            field->chips().first()->click();
        QVERIFY(form.validate());
        QVERIFY(field->messageLabel()->isHidden());

        // A form reset puts back the starting (empty) choice and drops the message.
        validator.resetForm();
        QVERIFY(!field->chips().first()->isChecked());
        // Proves that the choice is really empty again, and brings the message back so that the
        // second reset has something to hide.
        QVERIFY(!form.validate());
        validator.resetForm();
        QVERIFY(field->messageLabel()->isHidden());
    }

    // An English message under a right-to-left form starts at the form's right edge.
    void messageSitsOnTheStartSide() {
        MyFormValidator validator;
        MyForm form(&validator);
        form.setLayoutDirection(Qt::RightToLeft);
        auto *layout = new QVBoxLayout(&form);
        auto *field = new BranchesSelector({branch("b1", "Maadi")}, {}, {});
        layout->addWidget(field);
        form.resize(400, 200);
        form.show();
        QVERIFY(!form.validate());
        QVERIFY(field->messageLabel()->alignment() & Qt::AlignRight);

        // Changed while the message is on show: the label has to follow a later change of
        // direction, not just the one it started with.
        form.setLayoutDirection(Qt::LeftToRight);
        QVERIFY(field->messageLabel()->alignment() & Qt::AlignLeft);
    }

    void userTypeTapOnlyReports() {
        const QList<UserTypeModel> types{UserTypeModel::admin(), UserTypeModel::delivery()};
        QList<UserTypeModel> tapped;
        UserTypeChips chips(types, UserTypeModel::admin(),
                            [&tapped](const UserTypeModel &type) { tapped.append(type); });
        chips.chips().at(1)->click();
        // The owner decides (a picker may be left without a result).
        QVERIFY(tapped == QList<UserTypeModel>{UserTypeModel::delivery()});
        // The click has not moved the check to the second chip, although a lone MyChip is checked
        // by its own click().
        QCOMPARE(checkedStates(chips), (QList<bool>{true, false}));
        chips.setSelectedType(UserTypeModel::delivery());
        QCOMPARE(checkedStates(chips), (QList<bool>{false, true}));
        chips.setSelectedType(std::nullopt);
        // Taking the type away leaves nothing chosen, which validation refuses just as if no type
        // had ever been set.
        QVERIFY(!chips.validate());
    }

    void branchGridHasFourColumnsOfTwoToOneCells() {
        // Six branches fill one row of four and begin a second, so the wrap to the next row can be
        // measured too.
        QList<BranchModelPtr> platform;
        for (int index = 0; index < 6; ++index)
            platform.append(branch(QStringLiteral("b%1").arg(index), QStringLiteral("Branch %1").arg(index)));
        // The owner keeps the picked ids and shows them from inside the tap,
        // as the branches picker does.
        QStringList toggled;
        QStringList picked{QStringLiteral("b4")};
        // The callback needs the grid whose constructor it is passed to. It goes through this
        // pointer, which is set right after construction and before the first tap.
        SelectableBranchGrid *shown = nullptr;
        SelectableBranchGrid grid(platform, picked, [&](const QString &id) {
            toggled.append(id);
            // removeOne() tells whether the id was there, so a picked id goes out and any other
            // comes in.
            if (!picked.removeOne(id))
                picked.append(id);
            shown->setSelectedIds(picked);
        });
        shown = &grid;
        // Four cells of 100 and three gaps of 10.
        grid.resize(430, grid.heightForWidth(430));
        grid.show();
        // Layout requests are posted and not carried out at once. Sending them here, for all
        // objects, places the chips before their geometry is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const auto chips = grid.chips();
        QCOMPARE(chips.at(0)->geometry(), QRect(0, 0, 100, 50));
        // The fourth column starts at 3 * (100 + 10) = 330. The fifth chip wraps to the left edge,
        // one cell and one gap down: 50 + 10 = 60.
        QCOMPARE(chips.at(3)->geometry(), QRect(330, 0, 100, 50));
        QCOMPARE(chips.at(4)->geometry(), QRect(0, 60, 100, 50));
        QVERIFY(!chips.first()->options().checkMark);
        QCOMPARE(checkedStates(grid), (QList<bool>{false, false, false, false, true, false}));

        chips.at(1)->click();
        QCOMPARE(checkedStates(grid), (QList<bool>{false, true, false, false, true, false}));
        // b4 was picked from the start, so this tap removes it, and the picked ids go from b4, b1
        // to b1 alone.
        chips.at(4)->click();
        QCOMPARE(toggled, (QStringList{QStringLiteral("b1"), QStringLiteral("b4")}));
        QCOMPARE(checkedStates(grid), (QList<bool>{false, true, false, false, false, false}));
        // Replaces the whole selection and adds nothing to it: b1 is unchecked although only b0 is
        // named.
        grid.setSelectedIds({QStringLiteral("b0")});
        QCOMPARE(checkedStates(grid), (QList<bool>{true, false, false, false, false, false}));
    }

    void branchToggleButtonsAreTilesAtMostTheCellSize() {
        const QList<BranchModelPtr> own{branch("b1", "Maadi"), branch("b2", "Dokki"), branch("b3", "Giza")};
        QStringList toggled;
        QStringList picked{QStringLiteral("b2")};
        // Set after construction for the same reason as in the grid test: the callback has to
        // reach the widget it is handed to.
        BranchToggleButtons *shown = nullptr;
        BranchToggleButtons buttons(own, picked, [&](const QString &id) {
            toggled.append(id);
            if (!picked.removeOne(id))
                picked.append(id);
            shown->setPickedIds(picked);
        });
        shown = &buttons;
        buttons.resize(900, buttons.heightForWidth(900));
        buttons.show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (const auto *chip : buttons.chips()) {
            QCOMPARE(chip->options().look, MyChipLook::tile);
            // The height is fixed but the width only has a limit. Three tiles stretched over the
            // 900 would each be up to 300 wide and fail here.
            QVERIFY(chip->width() <= 250);
            QCOMPARE(chip->height(), 150);
        }
        QCOMPARE(checkedStates(buttons), (QList<bool>{false, true, false}));
        buttons.chips().at(0)->click();
        QCOMPARE(toggled, QStringList{QStringLiteral("b1")});
        QCOMPARE(checkedStates(buttons), (QList<bool>{true, true, false}));
        // b2 was picked at the start, so its tap takes it out and leaves b1, which the tap before
        // had added.
        buttons.chips().at(1)->click();
        QCOMPARE(checkedStates(buttons), (QList<bool>{true, false, false}));
    }
};

QTEST_MAIN(TestKitChips)
#include "tst_kit_chips.moc"
