/*
 * Builds the pieces that the paged tables of the manage workspace page share: translated column
 * titles, a table with fixed page settings, and a painted eye icon. pagedTable passes its keys
 * through headings, so callers hand it translation keys and not finished titles. Nothing is
 * cached: each call builds its result anew.
 */
#include "ui/views/operations/manage_workspace/ManageWorkspaceTables.h"

#include "core/extensions/StringExtensions.h"
#include "core/services/Translator.h"
#include "ui/kit/tables/CustomPaginatedTable.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/LineIcons.h"
#include "ui/views/operations/manage_workspace/ManageWorkspaceMetrics.h"

#include <QPainter>
#include <QPainterPath>

namespace M = ManageWorkspaceMetrics;

QStringList ManageWorkspaceTables::headings(const QStringList &keys) {
    QStringList titles;
    for (const QString &key : keys)
        titles << StringExtensions::capitalizeWords(Translator::translate(key));
    return titles;
}

CustomPaginatedTable *ManageWorkspaceTables::pagedTable(const QStringList &keys, const QString &name,
                                                        std::function<void(int)> pageChanged) {
    CustomPaginatedTable::Settings settings;
    settings.columns = headings(keys);
    settings.initialRowsPerPage = M::rowsPerPage;
    settings.showRowsPerPageMenu = false;
    settings.columnSpacing = M::tableColumnSpacing;
    settings.pageChanged = std::move(pageChanged);
    settings.accessibleName = name;
    // No parent is given here, so the caller has to place the table in a layout or delete it.
    return new CustomPaginatedTable(settings);
}

QIcon ManageWorkspaceTables::viewIcon() {
    // The painting works in logical pixels from 0 to side. The pixmap holds twice as many real
    // ones for sharp edges: an icon size of 10 gives a side of 20 and a pixmap of 40 by 40.
    const int side = M::viewBoxIconSize * 2;
    QPixmap pixmap(side * 2, side * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = AdminTheme::content().primary;
    tint.setAlpha(M::tintAlpha);
    QPainterPath box;
    box.addRoundedRect(QRectF(0, 0, side, side), 4, 4);
    painter.fillPath(box, tint);
    painter.setPen(AdminTheme::primaryOnSurface());
    painter.setFont(LineIcons::font(M::viewBoxIconSize));
    painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, LineIcons::glyph(QStringLiteral("lni-eye")));
    // Ended by hand so that the pixmap is no longer being painted on when the icon takes it.
    painter.end();
    return QIcon(pixmap);
}
