/*
 * Builds gallery samples of kit widgets in chosen states, so that they can be compared side by
 * side. Each section function creates its widgets, sets them up through their own methods,
 * captions them with labelled and joins them with stack into one column. Sample texts go through
 * pick, and branch data comes from branches, whose generated ids the grid samples rely on. The
 * column returned has no parent until the caller adds it to a layout.
 */
#include "GalleryKitSections.h"

#include "records/user/UserTypeModel.h"
#include "ui/kit/KitIcons.h"
#include "ui/kit/chips/BranchToggleButtons.h"
#include "ui/kit/chips/BranchesSelector.h"
#include "ui/kit/chips/MyChip.h"
#include "ui/kit/chips/RoleSelector.h"
#include "ui/kit/chips/SelectableBranchGrid.h"
#include "ui/kit/chips/UserTypeChips.h"
#include "ui/kit/containers/MyCardGridLayout.h"
#include "ui/kit/containers/MyContainer.h"
#include "ui/kit/containers/MyFormCard.h"
#include "ui/kit/containers/MyPageHeader.h"
#include "ui/kit/containers/MyWrapLayout.h"
#include "ui/kit/feedback/MyCountBadge.h"
#include "ui/kit/feedback/MyLinearProgress.h"
#include "ui/kit/inputs/MySearchField.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int spacing = 12;

// The literals are decoded as UTF-8 because the Arabic ones hold characters outside Latin-1. Only
// the chosen one is converted.
QString pick(bool arabic, const char *english, const char *arabicText) {
    return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
}

MyText *caption(const QString &text) {
    MyText::Overrides overrides;
    overrides.muted = true;
    return MyText::labelSmall(text, overrides);
}

// Adding a widget to the layout makes it a child of the new box, so deleting the outermost box
// deletes everything stacked in it. The margins are zero so that nested stacks do not indent their
// content further at each level.
QWidget *stack(std::initializer_list<QWidget *> widgets, int gap = spacing) {
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(gap);
    for (auto *widget : widgets)
        layout->addWidget(widget);
    return box;
}

// The gap of 6 is half the usual spacing, which ties a caption to the widget below it rather than
// to the sample above.
QWidget *labelled(const QString &text, QWidget *widget) {
    return stack({caption(text), widget}, 6);
}

QList<BranchModelPtr> branches(bool arabic, int count) {
    // Both arrays must keep the same order and length: one index names the same branch in either
    // language, and the modulo below relies on eight entries in each.
    static const char *const english[] = {"Nasr City", "Heliopolis", "Maadi",
                                          "Dokki",     "Zamalek",    "New Cairo Fifth Settlement",
                                          "Giza",      "Alexandria"};
    static const char *const arabicNames[] = {"مدينة نصر", "مصر الجديدة", "المعادي",
                                              "الدقي",     "الزمالك",     "القاهرة الجديدة التجمع الخامس",
                                              "الجيزة",    "الإسكندرية"};
    QList<BranchModelPtr> list;
    for (int index = 0; index < count; ++index) {
        auto branch = std::make_shared<BranchModel>();
        // Names repeat after eight branches while the ids stay distinct: index 9 would give
        // "Heliopolis" again, but with the id "branch-9".
        branch->name = QString::fromUtf8(arabic ? arabicNames[index % 8] : english[index % 8]);
        branch->id = QStringLiteral("branch-%1").arg(index);
        list.append(branch);
    }
    return list;
}

} // namespace

namespace GalleryKitSections {

QWidget *chips(bool arabic) {
    auto *row = new QWidget;
    auto *wrap = new MyWrapLayout(row, 8, 8);
    // The options are passed to the constructor, while the checked and enabled states are set
    // afterwards. That lets a chip be both checked and disabled, a state that no click could reach
    // on a disabled chip.
    const auto add = [&](const QString &label, bool checked, bool enabled, MyChipOptions options = {}) {
        auto *chip = new MyChip(label, options);
        chip->setChecked(checked);
        chip->setEnabled(enabled);
        wrap->addWidget(chip);
    };
    add(pick(arabic, "Unselected", "غير محدد"), false, true);
    add(pick(arabic, "Selected", "محدد"), true, true);
    MyChipOptions noCheck;
    noCheck.checkMark = false;
    add(pick(arabic, "Selected, no check", "محدد بلا علامة"), true, true, noCheck);
    add(pick(arabic, "Disabled", "معطل"), false, false);
    add(pick(arabic, "Disabled selected", "معطل محدد"), true, false);
    MyChipOptions tile;
    tile.look = MyChipLook::tile;
    auto *narrow = new QWidget;
    // The fixed width is meant to be too small for the five chips in one line, so that the
    // wrapping can be seen.
    narrow->setFixedWidth(260);
    auto *narrowWrap = new MyWrapLayout(narrow, 8, 8);
    for (const char *name : {"Hematology", "Chemistry", "Microbiology", "Hormones", "Genetics"})
        narrowWrap->addWidget(new MyChip(pick(arabic, name, "تحليل")));
    // In a row, the chips' height is asked at their own width.
    auto *narrowBox = new QWidget;
    auto *narrowRow = new QHBoxLayout(narrowBox);
    narrowRow->setContentsMargins(0, 0, 0, 0);
    narrowRow->addWidget(narrow);
    // The stretch takes the width that is left, so the 260 px widget stays at the leading edge of
    // the row.
    narrowRow->addStretch();
    return stack({row, labelled(pick(arabic, "wrapping in 260 px", "التفاف في 260"), narrowBox)});
}

QWidget *chipSelectors(bool arabic) {
    const QList<RoleModel> roles{{QStringLiteral("r1"), pick(arabic, "Lab manager", "مدير المختبر"), true},
                                 {QStringLiteral("r2"), pick(arabic, "Technician", "فني"), true},
                                 {QStringLiteral("r3"), pick(arabic, "Receptionist", "موظف استقبال"), true}};
    // Starts with the second role, the technician, selected. The samples without a selection get
    // std::nullopt or an empty list instead.
    auto *role = new RoleSelector(roles, roles.at(1), {});
    auto *noRole = new RoleSelector(roles, std::nullopt, {});
    // Validating here has the effect of a submit without a choice, so the error state shows
    // without a click. The same call is made on the empty samples of the other two selectors.
    noRole->validate();

    const auto offered = branches(arabic, 5);
    // The selection reuses entries of the offered list, here Nasr City and Maadi, so both lists
    // share the same BranchModel objects and do not merely hold equal ones.
    auto *someBranches = new BranchesSelector(offered, {offered.at(0), offered.at(2)}, {});
    auto *noBranch = new BranchesSelector(offered, {}, {});
    noBranch->validate();

    const QList<UserTypeModel> types{UserTypeModel::superAdmin(), UserTypeModel::admin(),
                                     UserTypeModel::sortingAgent(), UserTypeModel::delivery()};
    auto *userTypes = new UserTypeChips(types, UserTypeModel::admin(), {});
    auto *noType = new UserTypeChips(types, std::nullopt, {});
    noType->validate();

    return stack({labelled(QStringLiteral("RoleSelector"), role),
                  labelled(QStringLiteral("RoleSelector, submitted empty"), noRole),
                  labelled(QStringLiteral("BranchesSelector"), someBranches),
                  labelled(QStringLiteral("BranchesSelector, submitted empty"), noBranch),
                  labelled(QStringLiteral("UserTypeChips"), userTypes),
                  labelled(QStringLiteral("UserTypeChips, submitted empty"), noType)});
}

QWidget *branchGrids(bool arabic) {
    const auto platform = branches(arabic, 8);
    // The selection is given as ids, not as models, and must match the "branch-%1" pattern made by
    // branches. Here it marks Heliopolis and New Cairo Fifth Settlement, the longest English name,
    // so a selected tile with long text is shown too. Eight branches fill two rows of the four
    // columns.
    auto *grid =
        new SelectableBranchGrid(platform, {QStringLiteral("branch-1"), QStringLiteral("branch-5")}, {});
    const auto own = branches(arabic, 6);
    // Ids 0 and 3 are Nasr City and Dokki. An id of 6 or more would match none of the six branches
    // made above.
    auto *toggles =
        new BranchToggleButtons(own, {QStringLiteral("branch-0"), QStringLiteral("branch-3")}, {});
    return stack({labelled(QStringLiteral("SelectableBranchGrid (4 columns, 2:1)"), grid),
                  labelled(QStringLiteral("BranchToggleButtons (max 250 x 150)"), toggles)});
}

QWidget *searchFields(bool arabic) {
    const QString hint = pick(arabic, "Search ex: Alpha Lab ....", "ابحث مثال: مختبر ألفا ....");
    auto *empty = new MySearchField(hint);
    auto *typed = new MySearchField(hint);
    typed->setText(pick(arabic, "Alpha", "ألفا"));
    // The third field stays empty like the first one, and differs from it in its hint and in the
    // shortcut tip.
    auto *tipped = new MySearchField(pick(arabic, "Search by name, phone ", "ابحث بالاسم أو الهاتف"));
    tipped->setShortcutTip(true);
    return stack({labelled(QStringLiteral("hint"), empty),
                  labelled(QStringLiteral("with text: clear button"), typed),
                  labelled(QStringLiteral("tooltip CTRL+F, Ctrl+F focuses"), tipped)});
}

QWidget *badgesAndProgress(bool arabic) {
    auto *badges = new QWidget;
    auto *row = new QHBoxLayout(badges);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    // The counts cover one digit, two digits, a number shortened to 99+ and zero. The caption
    // prints the real count, so the cell for 0 still shows something although its badge is hidden.
    for (const int count : {1, 7, 42, 120, 0}) {
        auto *badge = new MyCountBadge(count);
        badge->setLabel(pick(arabic, "Running downloads", "تنزيلات جارية"));
        auto *cell = stack({badge, caption(QString::number(count))}, 4);
        row->addWidget(cell);
    }
    row->addStretch();
    // Created without a fraction, which is how GalleryPage::prepareForScreenshot tells a moving
    // bar from the 0.3 and 0.75 bars when it sets a phase for the picture.
    auto *indeterminate = new MyLinearProgress;
    indeterminate->setObjectName(QStringLiteral("galleryIndeterminate"));
    return stack({labelled(QStringLiteral("count badge: 1, 7, 42, 120 (99+), 0 (hidden)"), badges),
                  labelled(QStringLiteral("linear progress 0.3"), new MyLinearProgress(0.3)),
                  labelled(QStringLiteral("linear progress 0.75"), new MyLinearProgress(0.75)),
                  labelled(QStringLiteral("linear progress, indeterminate"), indeterminate)});
}

QWidget *headerAndFormCard(bool arabic) {
    // The first item carries a path to go to. The last one stands for the current page: it has no
    // path and its flag is true. Both headers share this trail, so the width is the only
    // difference between them.
    const QList<MyBreadcrumbItem> trail{
        {pick(arabic, "Workspaces", "مساحات العمل"), QStringLiteral("/operations/workspaces"), false, {}},
        {pick(arabic, "Create User", "إنشاء مستخدم"), {}, true, {}}};
    auto *wide = new MyPageHeader(pick(arabic, "Create User", "إنشاء مستخدم"), trail);
    auto *narrowHeader = new MyPageHeader(pick(arabic, "Create User", "إنشاء مستخدم"), trail);
    narrowHeader->setFixedWidth(300);
    // In a row, the header's height is asked at its own width.
    auto *narrow = new QWidget;
    auto *narrowRow = new QHBoxLayout(narrow);
    narrowRow->setContentsMargins(0, 0, 0, 0);
    narrowRow->addWidget(narrowHeader);
    narrowRow->addStretch();
    // The form card takes a single body widget, so the text and the field are stacked first.
    auto *body = stack({MyText::bodyMedium(pick(arabic, "The form goes here.", "النموذج هنا.")),
                        new MySearchField(pick(arabic, "A field", "حقل"))});
    auto *card = new MyFormCard(pick(arabic, "General", "عام"), body,
                                KitIcons::icon(KitIcons::Kind::edit, Qt::black, 16));
    return stack({labelled(QStringLiteral("page header"), wide),
                  labelled(QStringLiteral("page header, 300 wide: the trail wraps"), narrow),
                  labelled(QStringLiteral("form card"), card)});
}

QWidget *cardGrid(bool arabic) {
    auto *box = new QWidget;
    MyCardGridOptions options;
    options.maxItemWidth = 200;
    options.itemHeight = 70;
    options.horizontalSpacing = 20;
    options.verticalSpacing = 20;
    auto *grid = new MyCardGridLayout(options, box);
    // Seven cards leave the last row partly filled for any column count from two to six, for
    // example 4 and 3 with four columns. This shows how the grid treats a row that is not full.
    for (int index = 0; index < 7; ++index) {
        MyContainer::Options bordered;
        // The border makes the edges visible, so that the card size and the gaps of 20 can be
        // judged.
        bordered.bordered = true;
        grid->addWidget(new MyContainer(
            MyText::bodySmall(pick(arabic, "Card", "بطاقة") + QStringLiteral(" %1").arg(index + 1)),
            bordered));
    }
    return labelled(QStringLiteral("cards at most 200 wide, 70 high, 20 apart"), box);
}

} // namespace GalleryKitSections
