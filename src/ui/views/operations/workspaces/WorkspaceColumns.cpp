/*
 * Turns the fields of a workspace into table cells and takes the matching column widths from
 * WorkspacesMetrics. The functions keep no state, and texts are translated when a cell is built,
 * so a new language shows once the caller builds its rows and headings again. The search field is
 * what lives on after its call: its two callbacks share one guarded pointer to the search and look
 * it up each time they run.
 */
#include "ui/views/operations/workspaces/WorkspaceColumns.h"

#include "core/async/Detached.h"
#include "core/controllers/operations/workspaces/WorkspaceSearch.h"
#include "core/extensions/StringExtensions.h"
#include "core/services/Translator.h"
#include "core/utils/Utils.h"
#include "ui/kit/KitIcons.h"
#include "ui/kit/feedback/PopUpImage.h"
#include "ui/kit/inputs/MySearchField.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/views/operations/workspaces/WorkspacesMetrics.h"

#include <QPointer>

namespace WorkspaceColumns {

QString heading(const QString &key) {
    return StringExtensions::capitalizeWords(Translator::translate(key));
}

// A workspace without an id shows a bare "#".
TableCell id(const WorkspaceModel &workspace) {
    return TableCell::label(QStringLiteral("#") + workspace.id.value_or(QString()));
}

TableColumnWidth idWidth() {
    return TableColumnWidth::fixedAt(WorkspacesMetrics::idColumnWidth);
}

TableCell name(const WorkspaceModel &workspace) {
    return TableCell::pictureText(workspace.imageUrl.value_or(QString()), workspace.name,
                                  PopUpImage::workspacePlaceholder);
}

TableColumnWidth nameWidth() {
    return TableColumnWidth::stretching(WorkspacesMetrics::nameColumnStretch);
}

TableCell dateTime(const std::optional<QDateTime> &value) {
    if (!value)
        return TableCell::label(QStringLiteral("----"));
    return TableCell::twoLines(Utils::getDateStringFromDateTime(*value),
                               Utils::getTimeStringFromDateTime(*value));
}

TableColumnWidth dateTimeWidth() {
    return TableColumnWidth::stretching(WorkspacesMetrics::dateColumnStretch);
}

TableCell mark(bool on) {
    return TableCell::label(on ? QStringLiteral("✅") : QStringLiteral("🚫"));
}

TableColumnWidth markWidth() {
    return TableColumnWidth::fixedAt(WorkspacesMetrics::markColumnWidth);
}

TableCell open(std::function<void()> onPressed) {
    return TableCell::button(Translator::translate(QStringLiteral("manage")), std::move(onPressed),
                             KitIcons::icon(KitIcons::Kind::chevronRight, AdminTheme::primaryOnSurface(),
                                            WorkspacesMetrics::openIconSize));
}

TableColumnWidth openWidth() {
    return TableColumnWidth::fixedAt(WorkspacesMetrics::openColumnWidth);
}

bool isActive(const WorkspaceModel &workspace) {
    return workspace.active == 1;
}

bool isVerified(const WorkspaceModel &workspace) {
    return workspace.verified == 1;
}

MySearchField *searchField(WorkspaceSearch *search, QWidget *parent) {
    auto *field = new MySearchField(QString(), parent);
    field->translateWith(QStringLiteral("search_workspace_hint"), QStringLiteral("search_workspaces"));
    // QPointer turns null when the search is destroyed, so the field may outlive it; a raw pointer
    // in the callbacks would dangle.
    const QPointer<WorkspaceSearch> guarded(search);
    // A search that is gone counts as having no results.
    field->setHasResults([guarded] {
        auto *live = guarded.data();
        return live && !live->results().isEmpty();
    });
    // The field is also the context object, so the connection ends with it.
    QObject::connect(field, &MySearchField::searchRequested, field, [guarded](const QString &text) {
        if (!guarded)
            return;
        // search() returns a task that this slot cannot await, so it is started detached, with a
        // name to tell it by.
        startDetached(guarded->search(text), QStringLiteral("Workspace search"));
    });
    return field;
}

} // namespace WorkspaceColumns
