/*
 * Builds one sample data table from fixed data, with Arabic or English text chosen once by the
 * flag. The settings come first, because the table is constructed from them and the row loop still
 * reads a column title from them afterwards. Each sample record then becomes one row of six cells,
 * and the finished list is handed to the table in a single call. The table is created without a
 * parent, so the caller has to place it in a widget tree or delete it.
 */
#include "GalleryTableSections.h"

#include "ui/kit/feedback/PopUpImage.h"
#include "ui/kit/tables/PlainDataTable.h"

namespace GalleryTableSections {

QWidget *plainTable(bool arabicSamples) {
    const auto sample = [arabicSamples](const char *english, const QString &arabic) {
        return arabicSamples ? arabic : QString::fromUtf8(english);
    };
    PlainDataTable::Settings settings;
    settings.columns = {sample("Id", QStringLiteral("المعرف")),
                        sample("Name", QStringLiteral("الاسم")),
                        sample("Created at", QStringLiteral("تاريخ الإنشاء")),
                        sample("Active", QStringLiteral("نشط")),
                        sample("Verified", QStringLiteral("موثق")),
                        sample("Action", QStringLiteral("إجراء"))};
    // One width per column, in the same order as the titles. The fixed ones take 60 + 50 + 60 =
    // 170, and the stretching ones weigh 3:2:1 for name, date and action.
    settings.columnWidths = {TableColumnWidth::fixedAt(60),   TableColumnWidth::stretching(3),
                             TableColumnWidth::stretching(2), TableColumnWidth::fixedAt(50),
                             TableColumnWidth::fixedAt(60),   TableColumnWidth::stretching(1)};
    settings.minimumWidth = 800;
    settings.selectAll = [](bool, const QList<int> &) {};
    settings.accessibleName = sample("Workspaces found", QStringLiteral("مساحات العمل"));
    auto *table = new PlainDataTable(settings);

    struct Sample {
        const char *name;
        QString arabicName;
        QString picture;
        const char *date;
        const char *time;
        bool active;
        bool verified;
        bool busy;
    };
    // The records cover the edge cases: a very long name, an empty picture path, and a date of
    // dashes with an empty time.
    const QList<Sample> samples{
        {"Central Laboratory", QStringLiteral("المختبر المركزي"),
         QStringLiteral("assets/gallery/portrait.svg"), "05 Mar 2024", "2:05 PM", true, true, false},
        {"Northern District Laboratory of Clinical Chemistry and Blood Tests",
         QStringLiteral("مختبر المنطقة الشمالية للكيمياء السريرية وتحاليل الدم"),
         QStringLiteral("assets/gallery/landscape.svg"), "12 Apr 2024", "0:30 AM", true, false, true},
        {"Lab without a logo", QStringLiteral("مختبر بلا شعار"), QString(), "01 May 2024", "12:00 PM", true,
         true, false},
        {"Closed branch lab", QStringLiteral("مختبر مغلق"), QString(), "----", "", false, false, false},
    };
    QList<TableRow> rows;
    for (int index = 0; index < samples.size(); ++index) {
        const auto &entry = samples[index];
        const QString name = sample(entry.name, entry.arabicName);
        TableRow row;
        // Cells must follow the order of the column titles, and index 3 is the "Active" title, so
        // moving that column means changing the index too. Busy wins over active: the second
        // record is active but shows a spinner instead of a toggle. Ids run from #1040 to #1043.
        row.cells = {
            TableCell::label(QStringLiteral("#%1").arg(1040 + index)),
            TableCell::pictureText(entry.picture, name, PopUpImage::workspacePlaceholder),
            TableCell::twoLines(QString::fromLatin1(entry.date), QString::fromLatin1(entry.time)),
            entry.busy ? TableCell::spinner(settings.columns[3])
                       : TableCell::toggle(settings.columns[3], entry.active, [](bool) {}),
            TableCell::label(entry.verified ? QStringLiteral("✅") : QStringLiteral("🚫")),
            TableCell::button(sample("Manage", QStringLiteral("إدارة")), [] {}),
        };
        // Only the first row starts selected; its record is active, so it is also selectable.
        row.selected = index == 0;
        // An inactive workspace cannot be picked and is drawn faded.
        row.selectable = entry.active;
        row.dimmed = !entry.active;
        rows << row;
    }
    table->setRows(rows);
    return table;
}

} // namespace GalleryTableSections
