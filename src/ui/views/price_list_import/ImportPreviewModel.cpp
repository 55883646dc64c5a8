/*
 * Feeds two read-only tables from one shared price list comparison: the tests that are added,
 * switched off, changed or left out of the sheet, and the rows with problems. The preview lays the
 * comparison's four lists end to end, so a table row is turned back into a list and an offset
 * whenever a cell is asked for. Both data() methods check for a missing comparison before anything
 * dereferences it. No model-change signals are sent here, so the comparison must stay as it is
 * while a view shows it.
 */
#include "ui/views/price_list_import/ImportPreviewModel.h"

#include "core/services/Translator.h"

#include <QGuiApplication>

namespace {

QString translated(const char *key) {
    return Translator::translate(QString::fromLatin1(key));
}

QString utf8(const std::string &text) {
    return QString::fromStdString(text);
}

// "new (was old)" when the value changes, the value alone otherwise.
QString valueChange(double before, double after, bool showBefore) {
    const QString now = ImportPreviewModel::number(after);
    // The raw values are compared, not their texts. showBefore is false for an added test, which
    // has no old value to show.
    if (!showBefore || before == after)
        return now;
    // The pattern takes the new value first and the old one second: for 7 becoming 5 it gets "5",
    // then "7".
    return translated("import_preview_was").arg(now, ImportPreviewModel::number(before));
}

} // namespace

// Shares ownership, so the comparison lives at least as long as the model. A null pointer is
// accepted and gives an empty table.
ImportPreviewModel::ImportPreviewModel(std::shared_ptr<const PriceListComparison> comparison, QObject *parent)
    : QAbstractTableModel(parent)
    , m_comparison(std::move(comparison)) {}

// Must sum the same four lists that kindAt() and cellText() walk, otherwise rows would be missing
// or looked up past the end of a list. A valid parent gives 0 because the cells of a flat table
// have no children.
int ImportPreviewModel::rowCount(const QModelIndex &parent) const {
    if (parent.isValid() || !m_comparison)
        return 0;
    const auto &c = *m_comparison;
    return static_cast<int>(c.added.size() + c.switchedOff.size() + c.changed.size() + c.notInSheet.size());
}

int ImportPreviewModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : Column::count;
}

// Finds the list a row falls in by subtracting the size of each list it has passed. With 2 added,
// 1 switched off and 3 changed tests, row 4 becomes 2, then 1, which is below 3, so it is a
// changed test. The order must match the offsets in cellText(), and the comparison must not be
// null.
ImportPreviewModel::Kind ImportPreviewModel::kindAt(int rowIndex) const {
    const auto &c = *m_comparison;
    auto index = static_cast<size_t>(rowIndex);
    if (index < c.added.size())
        return Kind::added;
    index -= c.added.size();
    if (index < c.switchedOff.size())
        return Kind::switchedOff;
    index -= c.switchedOff.size();
    if (index < c.changed.size())
        return Kind::changed;
    // The last list is not range-checked: a row past the end would also land here, so callers must
    // pass a row below rowCount().
    return Kind::notInSheet;
}

QString ImportPreviewModel::number(double value) {
    QString text = QString::number(value, 'f', 2);
    // Zeros are cut only while a decimal point is left, so "12.50" ends as "12.5" and "100.00" as
    // "100", not "1". The point itself goes last.
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    // A small negative value such as -0.001 is formatted as "-0.00" and trimmed to "-0"; the minus
    // sign is dropped here.
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QString ImportPreviewModel::percent(const std::optional<double> &change) {
    if (!change)
        return {};
    // Only the plus sign is added by hand, as number() already writes the minus: 12.5 gives
    // "+12.5%" and -40 gives "-40%".
    const QString sign = *change > 0 ? QStringLiteral("+") : QString();
    // A left-to-right mark keeps the sign before the number in a
    // right-to-left layout ("-0.84%", not "0.84%-").
    const QString mark =
        QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("\u200E") : QString();
    return mark + sign + number(*change) + u'%';
}

QString ImportPreviewModel::kindText(Kind kind) {
    switch (kind) {
    case Kind::added:
        return translated("import_preview_kind_added");
    case Kind::switchedOff:
        return translated("import_preview_kind_switched_off");
    case Kind::changed:
        return translated("import_preview_kind_changed");
    // Leaves the switch for the return below it, so every path returns a text while the compiler
    // can still warn about a kind without a case.
    case Kind::notInSheet:
        break;
    }
    return translated("import_preview_kind_kept");
}

QString ImportPreviewModel::cellText(int rowIndex, int column) const {
    const auto &c = *m_comparison;
    const Kind kind = kindAt(rowIndex);
    // Tests left out of the sheet have one set of values instead of a before and an after, so they
    // are handled apart from the other three kinds.
    if (kind == Kind::notInSheet) {
        const size_t index =
            static_cast<size_t>(rowIndex) - c.added.size() - c.switchedOff.size() - c.changed.size();
        const auto &kept = c.notInSheet[index];
        switch (column) {
        case Column::change:
            return kindText(kind);
        case Column::test:
            return kept.name.empty() ? utf8(kept.testId) : utf8(kept.name);
        // Both price columns show the same price, since the import keeps it.
        case Column::oldPrice:
        case Column::newPrice:
            return number(kept.values.price);
        case Column::duration:
            return number(kept.values.duration);
        case Column::commission:
            return number(kept.values.commission);
        case Column::fixedFees:
            return number(kept.values.fixedFees);
        case Column::active:
            return QString::number(kept.values.active);
        // The row number and price change columns end up here and stay blank: the test has no row
        // in the sheet and its price does not move.
        default:
            return {};
        }
    }
    // From here on, the row is an offset into one of three lists that share an element type. With
    // 2 added and 1 switched off test, row 4 is element 1 of the changed ones.
    size_t index = static_cast<size_t>(rowIndex);
    const PriceListComparison::Change *shown = nullptr;
    if (kind == Kind::added) {
        shown = &c.added[index];
    } else if (kind == Kind::switchedOff) {
        shown = &c.switchedOff[index - c.added.size()];
    } else {
        shown = &c.changed[index - c.added.size() - c.switchedOff.size()];
    }
    // An added test has no old side, so its old price and price change stay blank and its other
    // values appear without the "was" part.
    const bool known = kind != Kind::added;
    const auto &before = shown->before;
    const auto &after = shown->after;
    switch (column) {
    case Column::change:
        return kindText(kind);
    case Column::row:
        return QString::number(shown->rowNumber);
    case Column::test:
        return shown->name.empty() ? utf8(shown->testId) : utf8(shown->name);
    case Column::oldPrice:
        return known ? number(before.price) : QString();
    case Column::newPrice:
        return number(after.price);
    case Column::priceChange:
        return known ? percent(shown->pricePercent()) : QString();
    case Column::duration:
        return valueChange(before.duration, after.duration, known);
    case Column::commission:
        return valueChange(before.commission, after.commission, known);
    case Column::fixedFees:
        return valueChange(before.fixedFees, after.fixedFees, known);
    case Column::active:
        return valueChange(before.active, after.active, known);
    default:
        return {};
    }
}

QVariant ImportPreviewModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || !m_comparison)
        return {};
    // The tooltip repeats the cell's text, so a value cut off by a narrow column can still be read
    // in full.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
        return cellText(index.row(), index.column());
    // Leading rather than left, so that the text follows the layout direction.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeading | Qt::AlignVCenter));
    return {};
}

// Titles exist for the horizontal header alone; the vertical one gets no text from here.
QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    switch (section) {
    case Column::change:
        return translated("import_preview_col_change");
    case Column::row:
        return translated("import_preview_col_row");
    case Column::test:
        return translated("import_preview_col_test");
    case Column::oldPrice:
        return translated("import_preview_col_old_price");
    case Column::newPrice:
        return translated("import_preview_col_new_price");
    case Column::priceChange:
        return translated("import_preview_col_price_change");
    case Column::duration:
        return translated("duration");
    case Column::commission:
        return translated("commission_Fees");
    case Column::fixedFees:
        return translated("fixed_fees");
    case Column::active:
        return translated("active");
    default:
        return {};
    }
}

ImportProblemsModel::ImportProblemsModel(std::shared_ptr<const PriceListComparison> comparison,
                                         QObject *parent)
    : QAbstractTableModel(parent)
    , m_comparison(std::move(comparison)) {}

int ImportProblemsModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() || !m_comparison ? 0 : static_cast<int>(m_comparison->problems.size());
}

int ImportProblemsModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : Column::count;
}

// Two reasons, a cell that is not a number and a row of another list, also quote the cell's
// content; the others are fixed sentences.
QString ImportProblemsModel::reasonText(const PriceListSheet::Problem &problem) {
    using Reason = PriceListSheet::Problem::Reason;
    switch (problem.reason) {
    case Reason::notANumber:
        return translated("import_preview_reason_number").arg(utf8(problem.cell));
    case Reason::negative:
        return translated("import_preview_reason_negative");
    case Reason::notWholeDays:
        return translated("import_preview_reason_days");
    case Reason::notAFraction:
        return translated("import_preview_reason_fraction");
    case Reason::notAFlag:
        return translated("import_preview_reason_flag");
    case Reason::missingTestId:
        return translated("import_preview_reason_test_id");
    case Reason::otherList:
        return translated("import_preview_reason_list").arg(utf8(problem.cell));
    case Reason::uncalculated:
        return translated("import_preview_reason_formula");
    // Shares the return after the switch, which is also where a reason without a case of its own
    // would end up.
    case Reason::tooLong:
        break;
    }
    return translated("import_preview_reason_too_long");
}

QVariant ImportProblemsModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || !m_comparison)
        return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole)
        return {};
    const auto &problem = m_comparison->problems[static_cast<size_t>(index.row())];
    switch (index.column()) {
    case Column::row:
        return QString::number(problem.rowNumber);
    // Without letters the heading stands alone. Otherwise both texts are filled in by one arg()
    // call, so a "%2" inside a heading is not taken for a placeholder.
    case Column::column:
        // As the spreadsheet shows it: the heading and the column's letters.
        return problem.columnLetters.empty()
                   ? utf8(problem.column)
                   : QStringLiteral("%1 (%2)").arg(utf8(problem.column), utf8(problem.columnLetters));
    case Column::reason:
        return reasonText(problem);
    default:
        return {};
    }
}

QVariant ImportProblemsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    switch (section) {
    case Column::row:
        return translated("import_preview_col_row");
    case Column::column:
        return translated("import_preview_col_column");
    case Column::reason:
        return translated("import_preview_col_reason");
    default:
        return {};
    }
}
