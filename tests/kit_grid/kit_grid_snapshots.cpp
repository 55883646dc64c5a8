// Renders the grid, form, table and skeleton widgets offscreen into PNG files
// so that they can be looked at: kit_grid_snapshots <folder>.
#include "core/settings/ThemeCustomizer.h"
#include "core/utils/validators/MyFormValidator.h"
#include "core/utils/validators/MyLengthValidator.h"
#include "core/utils/validators/MyNumValidator.h"
#include "ui/kit/inputs/MyForm.h"
#include "ui/kit/inputs/MyTextFormField.h"
#include "ui/kit/layout/MyFlex.h"
#include "ui/kit/tables/CustomPaginatedTable.h"
#include "ui/kit/tables/EmptyTableWidget.h"
#include "ui/kit/tables/PlainDataTable.h"
#include "ui/kit/tables/ShimmerDataTableLoader.h"
#include "ui/kit/tables/ShimmerGridViewLoader.h"
#include "ui/kit/tables/ShimmerPageLoader.h"
#include "ui/kit/tables/TintedSvgPicture.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTemporaryFile>
#include <QVBoxLayout>

namespace {

// Resizes before showing, lets the event loop settle the layout, then renders the window into a
// pixmap and writes it in the format that the ending of the path asks for. Hiding the window at
// the end leaves it reusable, so main can save one window twice, at two sizes or in two states.
void save(QWidget &window, QSize size, const QString &path) {
    window.resize(size);
    window.show();
    QApplication::processEvents();
    // The second pass gives work queued during the first, such as another layout round, a chance
    // to finish before the grab.
    QApplication::processEvents();
    window.grab().save(path);
    window.hide();
}

// The white diagonal runs from the bottom left to the top right corner, so scaling or cropping of
// the flat picture can be seen.
QPixmap avatar(QColor color) {
    QPixmap picture(64, 64);
    picture.fill(color);
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.drawLine(0, 64, 64, 0);
    return picture;
}

CustomPaginatedTable *table(QWidget *parent, bool selectable) {
    CustomPaginatedTable::Settings settings;
    settings.columns = {"Picture", "Name", "Phone", "Active", "Action"};
    settings.rowsPerPageOptions = {10, 15, 20, 30, 50, 100};
    if (selectable)
        settings.selectAll = [](bool, const QList<int> &) {};
    auto *widget = new CustomPaginatedTable(settings, parent);
    // The table gets a function instead of a ready list, so a row has to follow from its index
    // alone.
    widget->setRows(25, 240, [](int index) {
        TableRow row;
        // The index mixes the states: rows 0, 3 and 6 get a null pixmap, the others a hue of index
        // * 37 % 360, which is 10 for row 10. Even rows have their switch on, and row 4 alone
        // passes true as the last toggle argument.
        row.cells = {
            TableCell::picture(QStringLiteral("Lab %1").arg(index + 1),
                               index % 3 ? avatar(QColor::fromHsv(index * 37 % 360, 120, 200)) : QPixmap()),
            TableCell::label(QStringLiteral("Central laboratory number %1").arg(index + 1)),
            TableCell::label(QStringLiteral("+20 10%1").arg(23456700 + index)),
            TableCell::toggle(
                "Active", index % 2 == 0, [](bool) {}, index == 4),
            TableCell::button("Edit", [] {})};
        row.selected = index % 4 == 0;
        return row;
    });
    return widget;
}

// A search-results table: 80% of the window and at least 800 wide.
PlainDataTable *plainTable(QWidget *parent) {
    PlainDataTable::Settings settings;
    settings.columns = {"Id", "Name", "Created at", "Active", "Action"};
    // Two columns are fixed and the others share what is left as 3 : 2 : 1, so 600 spare pixels
    // would split into 300, 200 and 100.
    settings.columnWidths = {TableColumnWidth::fixedAt(60), TableColumnWidth::stretching(3),
                             TableColumnWidth::stretching(2), TableColumnWidth::fixedAt(40),
                             TableColumnWidth::stretching(1)};
    // In a window 600 wide the share is 480 and the minimum of 800 takes over; at 1400 the share
    // of 1120 applies. Both widths are saved by main.
    settings.windowWidthShare = 0.8;
    settings.minimumWidth = 800;
    settings.selectAll = [](bool, const QList<int> &) {};
    auto *widget = new PlainDataTable(settings, parent);
    QList<TableRow> rows;
    for (int index = 0; index < 4; ++index) {
        TableRow row;
        row.cells = {TableCell::label(QStringLiteral("#%1").arg(100 + index)),
                     TableCell::pictureText(
                         {}, QStringLiteral("Laboratory with a rather long name number %1").arg(index + 1),
                         "assets/images/placeholder/workspace.svg"),
                     TableCell::twoLines("05 Mar 2024", "2:05 PM"),
                     index == 2 ? TableCell::spinner("Active")
                                : TableCell::toggle("Active", index % 2 == 0, [](bool) {}),
                     TableCell::button("Manage", [] {})};
        row.selectable = index != 3;
        row.dimmed = index == 3;
        rows << row;
    }
    widget->setRows(rows);
    return widget;
}

} // namespace

// Each block builds its window on the stack, so the closing brace destroys it together with its
// child widgets before the next one starts. The theme is shared by the whole process and is not
// set back, so a block added after the dark one would come out dark too.
int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    // The path "." relative to the folder is the folder itself, so this creates it along with any
    // missing parents.
    folder.mkpath(QStringLiteral("."));

    {
        QWidget window;
        auto *flex = new MyFlex(&window);
        for (int index = 0; index < 4; ++index) {
            auto *label = new QLabel(QStringLiteral("xl-3 lg-6 sm-12 #%1").arg(index + 1));
            label->setAlignment(Qt::AlignCenter);
            label->setFixedHeight(60);
            label->setStyleSheet(QStringLiteral("background: #cde3ea; border: 1px solid #006784;"));
            flex->addWidget(label, QStringLiteral("xl-3 lg-6 sm-12"));
        }
        save(window, {1300, 160}, folder.filePath("grid_lg.png"));
        // The same window is saved again at a greater width, so this picture also shows that the
        // grid lays itself out anew.
        save(window, {1500, 160}, folder.filePath("grid_xl.png"));
    }
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(table(&window, true));
        layout->addStretch();
        save(window, {1100, 820}, folder.filePath("table_wide.png"));
    }
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(table(&window, true));
        layout->addStretch();
        save(window, {500, 820}, folder.filePath("table_narrow.png"));
    }
    {
        QWidget window;
        // Child widgets inherit the layout direction, so setting it on the window is enough for
        // the table.
        window.setLayoutDirection(Qt::RightToLeft);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(table(&window, false));
        layout->addStretch();
        save(window, {1000, 820}, folder.filePath("table_rtl.png"));
    }
    for (const int width : {600, 1400}) {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(plainTable(&window));
        layout->addStretch();
        save(window, {width, 420}, folder.filePath(QStringLiteral("plain_table_%1.png").arg(width)));
    }
    {
        // Declared before the window and therefore destroyed after it, because the form and its
        // fields keep working with a pointer to this validator.
        MyFormValidator validator;
        // The three values differ in kind: "123" has three characters against a length of 6, 0.4
        // lies between 0 and 1, and price starts out empty.
        validator.addField<QString>("otp", std::make_shared<TextController>("123"), true, QString("otp code"),
                                    {std::make_shared<MyLengthValidator>(6, 6)});
        validator.addField<QString>("fees", std::make_shared<TextController>("0.4"), true, std::nullopt,
                                    {std::make_shared<MyNumValidator>(0, 1)});
        validator.addField<QString>("price", std::make_shared<TextController>(), true);
        QWidget window;
        auto *outer = new QVBoxLayout(&window);
        auto *form = new MyForm(&validator);
        auto *layout = new QVBoxLayout(form);
        // The fields are made without a parent; adding them to the layout of the form hands them
        // over to it, and the form in turn goes to the window below.
        layout->addWidget(new MyTextFormField(&validator, "otp", "otp"));
        layout->addWidget(new MyTextFormField(&validator, "fees", "service_fees_percent"));
        layout->addWidget(new MyTextFormField(&validator, "price", "price"));
        outer->addWidget(form);
        outer->addStretch();
        save(window, {420, 300}, folder.filePath("form_before_submit.png"));
        // Validation runs between the two saves, so the pair of pictures differs by just what it
        // changes.
        form->validate();
        save(window, {420, 300}, folder.filePath("form_after_submit.png"));
    }
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new ShimmerDataTableLoader(6, 3));
        layout->addWidget(new ShimmerGridViewLoader(8, 0.6));
        layout->addStretch();
        save(window, {900, 820}, folder.filePath("skeletons.png"));
    }
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new ShimmerPageLoader);
        save(window, {1300, 800}, folder.filePath("page_skeleton.png"));
    }
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(
            new EmptyTableWidget([] {}, {new QLabel("No workspace with this name found")}, 310));
        save(window, {600, 330}, folder.filePath("empty_table.png"));
    }
    {
        // The empty-state picture ships with the theme's assets; a stand-in
        // drawing shows the tint.
        QTemporaryFile svg(folder.filePath("XXXXXX.svg"));
        svg.open();
        svg.write(
            "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 100'>"
            "<rect x='2' y='30' width='36' height='50' rx='4' fill='none' stroke='black' stroke-width='3'/>"
            "<path d='M8 45h24M8 55h24M8 65h16' stroke='black' stroke-width='3' opacity='0.5'/></svg>");
        // Closing flushes the text to disk before the picture is given the file name. The file
        // itself stays until svg goes out of scope, after the window that shows it.
        svg.close();
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *picture = new TintedSvgPicture(svg.fileName(), AdminTheme::content().primary);
        // 62 by 155 keeps the 40 to 100 proportion of the viewBox, as both come to 0.4.
        picture->setFixedSize(62, 155);
        layout->addWidget(picture, 0, Qt::AlignCenter);
        save(window, {200, 200}, folder.filePath("tinted_picture.png"));
    }
    {
        ThemeCustomizer::instance().theme = ThemeMode::dark;
        // The theme is applied before any widget of this block is made and before its background
        // colour is read below.
        AdminTheme::setTheme();
        QWidget window;
        auto palette = window.palette();
        palette.setColor(QPalette::Window, AdminTheme::content().background);
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(table(&window, true));
        layout->addWidget(new ShimmerDataTableLoader(4, 1));
        layout->addStretch();
        save(window, {1000, 1000}, folder.filePath("table_dark.png"));
    }
    return 0;
}
