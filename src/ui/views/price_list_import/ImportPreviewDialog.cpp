/*
 * Previews a price list import in a modal dialog and reports whether the user wants to go on.
 * confirm calls make, which nests a controller in a view, the view in a box and the box in a
 * dialog, then waits for the dialog's answer. The view starts the controller's load and, on each
 * refreshed signal, swaps its body for one that fits the controller's state: loader, comparison or
 * message. The same step decides whether the import button is enabled.
 */
#include "ui/views/price_list_import/ImportPreviewDialog.h"

#include "core/async/Detached.h"
#include "core/controllers/price_list_import/ImportPreviewController.h"
#include "core/services/Translator.h"
#include "ui/kit/MySpacing.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/dialogs/MyDialogBox.h"
#include "ui/kit/dialogs/MyModalDialog.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/text/MyText.h"
#include "ui/views/price_list_import/ImportPreviewMetrics.h"
#include "ui/views/price_list_import/ImportPreviewModel.h"

#include <QEvent>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString translated(const char *key) {
    return Translator::translate(QString::fromLatin1(key));
}

// Only the missing column text takes values, the sheet and the column. Kinds without a text of
// their own leave the switch and get the general unreadable message.
QString refusalText(const ImportPreviewController::Refusal &refusal) {
    switch (refusal.kind) {
    case WorkbookError::Kind::notWorkbook:
        return translated("import_preview_not_workbook");
    case WorkbookError::Kind::compoundFile:
        return translated("import_preview_compound_file");
    case WorkbookError::Kind::missingColumn:
        // Both values go into one arg call, so a sheet name that itself contains "%2" is not
        // mistaken for the column's place.
        return translated("import_preview_missing_column").arg(refusal.sheet, refusal.column);
    case WorkbookError::Kind::emptySheet:
        return translated("import_preview_empty_sheet");
    case WorkbookError::Kind::tooLarge:
        return translated("import_preview_too_large");
    case WorkbookError::Kind::unreadable:
    case WorkbookError::Kind::badRow:
        break;
    }
    return translated("import_preview_unreadable");
}

MyText *countText(const char *key, size_t count, const QString &name) {
    auto *text = MyText::titleSmall(translated(key).arg(count));
    text->setObjectName(name);
    text->setAccessibleName(text->text());
    return text;
}

// The guarded pointer is taken by value, so the coroutine keeps its own copy after the caller has
// returned. If the controller is gone before the load begins, the task ends without doing
// anything.
QCoro::Task<void> loadAgain(QPointer<ImportPreviewController> controller) {
    if (controller)
        co_await controller->load();
}

} // namespace

ImportPreviewView::ImportPreviewView(ImportPreviewController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller) {
    using namespace ImportPreviewMetrics;
    setObjectName(QStringLiteral("importPreview"));
    // The controller must not be null: it is used here and below without a check. As a child of
    // the view it is destroyed along with it.
    controller->setParent(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);

    MyText::Overrides muted;
    muted.muted = true;
    m_file = MyText::bodyMedium(QFileInfo(controller->workbookPath()).fileName(), muted);
    m_file->setObjectName(QStringLiteral("workbookName"));
    m_file->setAccessibleName(m_file->text());
    column->addWidget(m_file);

    // This layout holds only the body that rebuild swaps. Its stretch of 1 gives it the spare
    // height, which keeps the file name at the top and the buttons at the bottom.
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_body, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancel =
        MyButton::outlined(MyText::labelLarge(translated("cancel")), [this] { Q_EMIT cancelPressed(); });
    m_cancel->setObjectName(QStringLiteral("cancel"));
    MyText::Overrides white;
    white.color = Qt::white;
    m_import = MyButton::rounded(
        MyText::labelLarge(translated("import_preview_import"), white),
        [this] {
            // The callback checks the button's state itself, so importPressed is not emitted while
            // rebuild has import switched off.
            if (m_import->isEnabled())
                Q_EMIT importPressed();
        },
        MySpacing::xy(24, 12));
    m_import->setObjectName(QStringLiteral("import"));
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_import);
    column->addLayout(buttons);

    // The order matters: rebuild sets the state of both buttons, so they must exist by now, and
    // the signal is connected before the load starts so that no refresh is missed. The direct call
    // to rebuild shows the first state without waiting for a signal.
    connect(controller, &MyController::refreshed, this, [this] { rebuild(); });
    rebuild();
    startDetached(loadAgain(m_controller), QStringLiteral("Previewing a price list import"));
}

ImportPreviewController *ImportPreviewView::controller() const {
    return m_controller.data();
}

void ImportPreviewView::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    // Rebuilding makes the body's texts again from the controller's current state; it does not
    // start another load.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange)
        rebuild();
}

// The table comes back without a model or a parent; the caller sets the model and adds it to a
// layout.
QTableView *ImportPreviewView::table(const QString &name, const QString &accessibleName) {
    auto *view = new QTableView;
    view->setObjectName(name);
    view->setAccessibleName(accessibleName);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->hide();
    // Fixed row heights: the view never measures its rows, whatever their number.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(ImportPreviewMetrics::kRowHeight);
    view->horizontalHeader()->setHighlightSections(false);
    return view;
}

// The stretches above and below keep the message in the middle of the free height.
QWidget *ImportPreviewView::buildMessage(const QString &text, bool withRetry) {
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->addStretch();
    MyText::Overrides centred;
    centred.alignment = Qt::AlignCenter;
    auto *message = MyText::bodyLarge(text, centred);
    message->setWordWrap(true);
    message->setObjectName(QStringLiteral("message"));
    message->setAccessibleName(text);
    column->addWidget(message);
    if (withRetry) {
        // The callback holds the guarded controller instead of the view, and loadAgain checks it
        // once more before loading.
        const QPointer<ImportPreviewController> controller = m_controller;
        auto *retry =
            MyButton::outlined(MyText::labelLarge(translated("import_preview_retry")), [controller] {
                startDetached(loadAgain(controller), QStringLiteral("Previewing a price list import again"));
            });
        retry->setObjectName(QStringLiteral("retry"));
        column->addWidget(retry, 0, Qt::AlignCenter);
    }
    column->addStretch();
    return holder;
}

// Meant for the ready state only, since the comparison is used without a check. Without a
// controller an empty widget is returned, so the caller still has something to place.
QWidget *ImportPreviewView::buildReady() {
    using namespace ImportPreviewMetrics;
    auto *controller = m_controller.data();
    if (!controller)
        return new QWidget;
    const auto comparison = controller->comparison();
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);

    auto *counts = new QHBoxLayout;
    counts->setSpacing(kCountSpacing);
    counts->addWidget(
        countText("import_preview_added", comparison->added.size(), QStringLiteral("countAdded")));
    counts->addWidget(
        countText("import_preview_changed", comparison->changed.size(), QStringLiteral("countChanged")));
    counts->addWidget(countText("import_preview_switched_off", comparison->switchedOff.size(),
                                QStringLiteral("countSwitchedOff")));
    counts->addWidget(countText("import_preview_not_in_sheet", comparison->notInSheet.size(),
                                QStringLiteral("countNotInSheet")));
    // Unlike its neighbours, unchanged is already a number and not a list to be measured.
    counts->addWidget(
        countText("import_preview_unchanged", comparison->unchanged, QStringLiteral("countUnchanged")));
    counts->addWidget(
        countText("import_preview_problems", comparison->problems.size(), QStringLiteral("countProblems")));
    counts->addStretch();
    column->addLayout(counts);

    // Problems take precedence: with two refused rows and no changes, the note tells of the
    // refusal and not that nothing would change. With changes and no problems there is no note at
    // all.
    QString note;
    if (!comparison->problems.empty())
        note = translated("import_preview_refuses");
    else if (comparison->changesNothing())
        note = translated("import_preview_nothing");
    if (!note.isEmpty()) {
        auto *text = MyText::bodyMedium(note);
        text->setWordWrap(true);
        text->setObjectName(QStringLiteral("note"));
        text->setAccessibleName(note);
        column->addWidget(text);
    }

    if (!comparison->problems.empty()) {
        auto *problems = table(QStringLiteral("problemsTable"), translated("import_preview_problems_table"));
        // The table is the model's parent, so the model goes when the body is replaced.
        problems->setModel(new ImportProblemsModel(comparison, problems));
        // Widths from the headings only, as below: any number of rows may be refused.
        problems->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        problems->horizontalHeader()->setStretchLastSection(true);
        for (const int section : {int(ImportProblemsModel::row), int(ImportProblemsModel::column)})
            problems->horizontalHeader()->resizeSection(
                section, std::max(kMinColumnWidth, problems->horizontalHeader()->sectionSizeHint(section)));
        // The height is the heading, the shown rows and the frame's two edges. Three problems
        // under the limit give exactly three rows; above the limit the height stops growing and
        // the table scrolls. At least one row is shown, as the list is not empty here.
        const int shown = std::min<int>(static_cast<int>(comparison->problems.size()), kProblemRowsShown);
        problems->setFixedHeight(problems->horizontalHeader()->sizeHint().height() + shown * kRowHeight +
                                 2 * problems->frameWidth());
        column->addWidget(problems);
    }

    auto *changes = table(QStringLiteral("changesTable"), translated("import_preview_changes_table"));
    changes->setModel(new ImportPreviewModel(comparison, changes));
    // Widths from the headings only: measuring the cells would read every row.
    changes->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Has to follow the call above, which sets the mode of every section and would undo the
    // stretch. The loop skips this section because the header itself works out a stretched width.
    changes->horizontalHeader()->setSectionResizeMode(ImportPreviewModel::test, QHeaderView::Stretch);
    for (int section = 0; section < ImportPreviewModel::count; ++section) {
        if (section != ImportPreviewModel::test)
            changes->horizontalHeader()->resizeSection(
                section, std::max(kMinColumnWidth, changes->horizontalHeader()->sectionSizeHint(section)));
    }
    column->addWidget(changes, 1);
    return holder;
}

// If the controller is gone, the body and the buttons stay as they were.
void ImportPreviewView::rebuild() {
    auto *controller = m_controller.data();
    if (!controller)
        return;
    using State = ImportPreviewController::State;
    // Each case must set next, which is used below without a check. Import stays off unless a case
    // allows it, so loading and a refused workbook leave it disabled.
    QWidget *next = nullptr;
    bool canImport = false;
    switch (controller->state()) {
    case State::loading: {
        next = new QWidget;
        auto *column = new QVBoxLayout(next);
        column->addStretch();
        auto *loader = new MyCircleLoader(ImportPreviewMetrics::kLoaderSize);
        loader->setAccessibleName(translated("import_preview_loading"));
        column->addWidget(loader, 0, Qt::AlignCenter);
        MyText::Overrides centred;
        centred.alignment = Qt::AlignCenter;
        column->addWidget(MyText::bodyMedium(translated("import_preview_loading"), centred));
        column->addStretch();
        next->setObjectName(QStringLiteral("loading"));
        break;
    }
    case State::ready:
        next = buildReady();
        // Only problems block the import; a comparison that changes nothing still allows it.
        canImport = controller->comparison()->problems.empty();
        break;
    case State::exportFailed:
        // Here the user has both ways on: retry the export, or import without a preview.
        next =
            buildMessage(translated("import_preview_export_failed").arg(controller->exportFailure()), true);
        canImport = true;
        break;
    case State::workbookRefused:
        // This state relies on the controller having a refusal set, as it is dereferenced
        // directly. There is no retry button.
        next = buildMessage(refusalText(*controller->refusal()), false);
        break;
    }
    // The old body may hold the retry button whose click led here, so it is deleted only once
    // control is back in the event loop. On the first call there is no old body.
    if (m_shown) {
        m_body->removeWidget(m_shown);
        m_shown->deleteLater();
    }
    m_shown = next;
    m_body->addWidget(next, 1);
    m_import->setEnabled(canImport);
    m_import->setAccessibleName(translated("import_preview_import"));
    m_cancel->setAccessibleName(translated("cancel"));
}

std::shared_ptr<MyModalDialog> ImportPreviewDialog::make(QWidget *host, const QString &priceListId,
                                                         const QString &priceListName,
                                                         const QString &workbookPath,
                                                         std::shared_ptr<ExcelHelper> excelHelper) {
    // The view's constructor starts the load, so it is making the dialog that sets the export
    // going, not showing it.
    auto *controller = new ImportPreviewController(priceListId, workbookPath, std::move(excelHelper));
    auto *view = new ImportPreviewView(controller);
    auto *box = new MyDialogBox(view, translated("import_preview_title").arg(priceListName));
    box->setObjectName(QStringLiteral("importPreviewBox"));
    auto dialog = MyModalDialog::make(box, MyModalDialog::fixedSize(ImportPreviewMetrics::kBoxSize), host);
    dialog->setObjectName(QStringLiteral("importPreviewDialog"));
    dialog->setAccessibleName(box->title() ? translated("import_preview_title").arg(priceListName)
                                           : QString());
    // These two connections turn the view's buttons into the dialog's result, which confirm then
    // waits for.
    QObject::connect(view, &ImportPreviewView::importPressed, dialog.get(), &QDialog::accept);
    QObject::connect(view, &ImportPreviewView::cancelPressed, dialog.get(), &QDialog::reject);
    return dialog;
}

// Gives null when the box's content is not an import preview.
ImportPreviewView *ImportPreviewDialog::viewOf(const MyModalDialog &dialog) {
    return qobject_cast<ImportPreviewView *>(dialog.box()->content());
}

QCoro::Task<bool> ImportPreviewDialog::confirm(QWidget *parent, PriceListModelPtr list,
                                               QString workbookPath) {
    // A missing list, or one without an id, gives an empty id and the dialog still opens.
    const QString id = list && list->id ? *list->id : QString();
    const QString name = list ? list->name : QString();
    // The parent is used only before the wait, so it may be destroyed while the dialog is open
    // without being touched here.
    QWidget *host = parent ? parent->window() : nullptr;
    // The coroutine holds this shared pointer across the wait, which keeps the dialog alive until
    // the answer is in.
    const auto dialog = make(host, id, name, workbookPath);
    const bool accepted = co_await MyModalDialog::showAndWait(dialog);
    co_return accepted;
}
