/*
 * Drives a MyFieldEditor through reading, editing, saving and deletion, with a save action that
 * hangs until the test lets it go. Fixture puts one editor into a shown window; its default action
 * goes to waitAtGate, which logs the text in gate.calls and then suspends. A test can so count the
 * sends and look at the busy state before it calls open() and checks how the editor comes out of
 * the save.
 */
#include "AsyncGate.h"

#include "core/utils/validators/MyLengthValidator.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/inputs/HintLineEdit.h"
#include "ui/kit/inputs/MyFieldEditor.h"
#include "ui/kit/text/MyText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace {
// Fails only on resuming after open(), so the exception is kept in the task and reaches whoever
// awaits it, not the code that started the save.
QCoro::Task<void> failAfterGate(AsyncGate *gate, QString text) {
    co_await waitAtGate(gate, text);
    throw std::runtime_error("save failed");
}

struct Fixture {
    // Declared before window so that it is destroyed after it: members go in reverse order, and
    // window deletes the editor as its child.
    AsyncGate gate;
    QWidget window;
    // Turns null by itself when the editor is deleted; closedWhileRequestRuns depends on that.
    QPointer<MyFieldEditor> editor;

    explicit Fixture(MyFieldEditor::SubmitAction action = {}) {
        // The default is a plain lambda that only returns the task of waitAtGate, so gate and text
        // live in the coroutine's own frame.
        if (!action)
            action = [this](QString text) { return waitAtGate(&gate, text); };
        // With the limits 1 and 3 the text "12345" is too long, while "12", "7" and "9" pass.
        editor = new MyFieldEditor(QStringLiteral("Minimum fees"), QStringLiteral("25"),
                                   QStringLiteral("minimum_fees"), std::nullopt, action,
                                   {std::make_shared<MyLengthValidator>(1, 3)}, &window);
        window.resize(500, 120);
        window.show();
    }
};
} // namespace

class TestFieldEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheValueUntilEditing() {
        Fixture f;
        QVERIFY(!f.editor->isEditing());
        QVERIFY(f.editor->valueText()->isVisible());
        QCOMPARE(f.editor->valueText()->text(), QStringLiteral("25"));
        QCOMPARE(f.editor->editButton()->accessibleName(), QStringLiteral("Edit Minimum fees"));
        QTest::mouseClick(f.editor->editButton(), Qt::LeftButton);
        QVERIFY(f.editor->isEditing());
        QVERIFY(f.editor->field()->isVisible());
        auto *hinted = qobject_cast<HintLineEdit *>(f.editor->field());
        QVERIFY(hinted);
        QCOMPARE(hinted->hint(), QStringLiteral("10"));
        QVERIFY(f.editor->saveButton()->isVisible());
        QVERIFY(f.editor->closeButton()->isVisible());
        QTest::mouseClick(f.editor->closeButton(), Qt::LeftButton);
        QVERIFY(!f.editor->isEditing());

        // An empty value hides the value text even though the editor is out of editing.
        f.editor->setValue(QString());
        QVERIFY(!f.editor->valueText()->isVisible());
    }

    void invalidTextShowsItsMessageAndSendsNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "Minimum fees is required";
        QTest::newRow("rule") << "12345"
                              << "Lesser than 3 characters";
    }
    void invalidTextShowsItsMessageAndSendsNothing() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        Fixture f;
        f.editor->toggleEdit();
        f.editor->field()->setText(text);
        QTest::mouseClick(f.editor->saveButton(), Qt::LeftButton);
        // The gate logs a call before it suspends, so even a save that was started and never
        // finished would leave an entry here.
        QVERIFY(f.gate.calls.isEmpty());
        QVERIFY(f.editor->message()->isVisible());
        QCOMPARE(f.editor->message()->text(), message);
        QVERIFY(f.editor->isEditing());
        QVERIFY(!f.editor->isSaving());
    }

    void savingShowsProgressThenThePlainLine_data() {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("save button") << false;
        QTest::newRow("Enter") << true;
    }
    void savingShowsProgressThenThePlainLine() {
        QFETCH(bool, byEnter);
        Fixture f;
        f.editor->toggleEdit();
        QTest::keyClicks(f.editor->field(), QStringLiteral("12"));
        if (byEnter)
            QTest::keyClick(f.editor->field(), Qt::Key_Return);
        else
            QTest::mouseClick(f.editor->saveButton(), Qt::LeftButton);
        // This check does not wait, so the action must have run as far as its co_await inside the
        // submitting event. The text is "12" and not "2512": the typed keys do not follow the old
        // value.
        QCOMPARE(f.gate.calls, QList<QString>{"12"});
        QVERIFY(f.editor->isSaving());
        QVERIFY(f.editor->progress()->isVisible());
        QVERIFY(!f.editor->saveButton()->isVisible());
        QVERIFY(!f.editor->closeButton()->isVisible());
        // A second Enter while saving sends nothing more.
        QTest::keyClick(f.editor->field(), Qt::Key_Return);
        QCOMPARE(f.gate.calls.size(), 1);

        f.gate.open();
        QVERIFY(!f.editor->isSaving());
        QVERIFY(!f.editor->isEditing());
        QVERIFY(!f.editor->field()->isVisible());
        QVERIFY(!f.editor->progress()->isVisible());
    }

    void failedSaveStillLeavesEditMode() {
        // A gate of its own, because the given action replaces the default one that uses f.gate.
        // It is declared before the fixture, so it outlives the editor.
        AsyncGate gate;
        Fixture f([&gate](QString text) { return failAfterGate(&gate, text); });
        f.editor->toggleEdit();
        f.editor->field()->setText(QStringLiteral("7"));
        QTest::keyClick(f.editor->field(), Qt::Key_Return);
        QVERIFY(f.editor->isSaving());
        gate.open();
        QVERIFY(!f.editor->isSaving());
        QVERIFY(!f.editor->isEditing());
    }

    void closedWhileRequestRuns() {
        Fixture f;
        f.editor->toggleEdit();
        f.editor->field()->setText(QStringLiteral("9"));
        QTest::keyClick(f.editor->field(), Qt::Key_Return);
        QVERIFY(f.editor->isSaving());
        // The save is still suspended at f.gate, which stays alive, so open() below does resume
        // it.
        delete f.editor;
        // The action completes after the editor is gone: nothing may touch it.
        f.gate.open();
        QVERIFY(f.editor.isNull());
        QCOMPARE(f.gate.calls, QList<QString>{"9"});
    }
};

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(TestFieldEditor)
#include "tst_field_editor.moc"
