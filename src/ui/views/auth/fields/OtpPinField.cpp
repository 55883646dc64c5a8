/*
 * Spreads one code over single-digit inputs and keeps the validator's text controller equal to
 * their joined text. User edits arrive through textEdited, or through the event filter for
 * Backspace, and both end in codeChanged(), which stores the code, checks it and reports it once
 * six digits stand. The field itself writes cells with setText(), which does not emit textEdited,
 * so filling cells never loops back into the edit handler.
 */
#include "ui/views/auth/fields/OtpPinField.h"

#include "core/utils/validators/MyFormValidator.h"
#include "ui/kit/containers/ShadowCache.h"
#include "ui/kit/inputs/FormMetrics.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppTheme.h"
#include "ui/views/auth/fields/OtpMetrics.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Keeps digits of any script and turns them into 0 to 9, so an Arabic-Indic three is stored as
// "3". Spaces, dashes and letters drop out, which lets a pasted "123-456" count as six digits.
QString digitsOf(const QString &text) {
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits += QChar(u'0' + c.digitValue());
    }
    return digits;
}

} // namespace

OtpPinField::OtpPinField(MyFormValidator *validator, const QString &name, QWidget *parent)
    : MyFormField(parent)
    , m_validator(validator)
    , m_name(name)
    , m_controller(validator->getController(name))
    , m_row(new QWidget(this)) {
    // Room around the cells for the shadows, which are painted on the row and would be cut off at
    // its edge.
    const int margin = ShadowCache::marginFor(OtpMetrics::kShadowBlur, 0);
    auto *row = new QHBoxLayout(m_row);
    row->setContentsMargins(margin, margin, margin, margin);
    row->setSpacing(OtpMetrics::kCellSpacing);
    // Codes read left to right in every language.
    m_row->setLayoutDirection(Qt::LeftToRight);
    row->addStretch();
    for (int i = 0; i < OtpMetrics::kCells; ++i) {
        auto *cell = new QLineEdit(m_row);
        cell->setFixedSize(OtpMetrics::kCellWidth, OtpMetrics::kCellHeight);
        cell->setAlignment(Qt::AlignCenter);
        cell->setInputMethodHints(Qt::ImhDigitsOnly);
        cell->setAccessibleName(QStringLiteral("Code digit %1").arg(i + 1));
        // The filter sees Backspace before the cell does. The one on the row, set below, paints
        // the shadows.
        cell->installEventFilter(this);
        connect(cell, &QLineEdit::textEdited, this,
                [this, i](const QString &text) { onCellEdited(i, text); });
        row->addWidget(cell);
        m_cells.append(cell);
    }
    row->addStretch();
    m_row->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(FormMetrics::kMessageSpacing);
    layout->addWidget(m_row);
    layout->addWidget(messageLabel());
    messageLabel()->setAlignment(Qt::AlignCenter);

    if (m_controller)
        fill(0, digitsOf(m_controller->text()));
    // Read back from the cells and not from the controller, so it holds at most six plain digits,
    // just what reset() can put back.
    m_startingText = code();
    applyStyle();
}

// Empty cells add nothing, so a gap does not show in the result. As a settled cell holds one digit
// at most, a length of six means that no cell is empty.
QString OtpPinField::code() const {
    QString code;
    for (const auto *cell : m_cells)
        code += cell->text();
    return code;
}

void OtpPinField::onCellEdited(int index, const QString &text) {
    const auto digits = digitsOf(text);
    if (digits.size() >= OtpMetrics::kCells) {
        // A whole code pasted anywhere fills every cell.
        fill(0, digits);
    } else if (digits.size() > 1) {
        // Typed into a filled cell, or a part pasted: fill from here on. The
        // digit typed last replaces the one that stood.
        const auto old = m_cells[index]->text();
        const auto typed = digits.size() == 2 && digits.startsWith(old) ? digits.mid(1) : digits;
        fill(index, typed);
    } else {
        // Input without a digit, such as a letter typed into an empty cell, leaves the cell empty
        // and the focus where it is.
        m_cells[index]->setText(digits);
        if (!digits.isEmpty() && index + 1 < m_cells.size())
            m_cells[index + 1]->setFocus();
    }
    codeChanged(true);
}

// Writes one digit per cell and drops what runs past the end, then focuses the cell after the last
// one written. With from 4 and "789", cells 4 and 5 get 7 and 8, the 9 is dropped, and index 6 is
// held to 5 for the focus.
void OtpPinField::fill(int from, const QString &digits) {
    int index = from;
    for (const QChar digit : digits) {
        if (index >= m_cells.size())
            break;
        m_cells[index++]->setText(QString(digit));
    }
    m_cells[qMin(index, int(m_cells.size()) - 1)]->setFocus();
}

// The controller gets the text before the check and the signal, so receivers find it up to date.
// completed() follows from the length alone, even when the check shows a message. A reset passes
// false and only stores the text.
void OtpPinField::codeChanged(bool edited) {
    const auto current = code();
    if (m_controller)
        m_controller->setText(current);
    if (!edited)
        return;
    validate();
    if (current.size() == OtpMetrics::kCells)
        emit completed(current);
}

bool OtpPinField::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_row && event->type() == QEvent::Paint) {
        // The soft shadows are painted under the cells, from a cache.
        QPainter painter(m_row);
        const QColor shadowColor(0, 0, 0, OtpMetrics::kShadowAlpha);
        const auto shadow =
            ShadowCache::shadow(QSize(OtpMetrics::kCellWidth, OtpMetrics::kCellHeight),
                                OtpMetrics::kBorderRadius, OtpMetrics::kShadowBlur, 0, shadowColor);
        const int margin = ShadowCache::marginFor(OtpMetrics::kShadowBlur, 0);
        // The pixmap is larger than the cell by the margin on each side, so it starts that far up
        // and left, less the offset of 2 that lets the shadow fall slightly lower.
        for (const auto *cell : m_cells)
            painter.drawPixmap(cell->geometry().topLeft() -
                                   QPoint(margin, margin - int(OtpMetrics::kShadowOffsetY)),
                               shadow);
        // The event is not consumed, so normal painting goes on.
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const int index = m_cells.indexOf(qobject_cast<QLineEdit *>(watched));
        const auto *key = static_cast<QKeyEvent *>(event);
        if (index >= 0 && key->key() == Qt::Key_Backspace) {
            // Backspace clears this cell, or the one before when this one is empty, and moves back.
            const int target = m_cells[index]->text().isEmpty() ? qMax(0, index - 1) : index;
            m_cells[target]->clear();
            m_cells[qMax(0, index - 1)]->setFocus();
            codeChanged(true);
            // Consumed, otherwise the line edit would handle the same key again.
            return true;
        }
    }
    return MyFormField::eventFilter(watched, event);
}

// A field without a validator or without a rule passes.
bool OtpPinField::validate() {
    const auto validation = m_validator ? m_validator->getValidation<QString>(m_name) : std::nullopt;
    const auto message = validation ? (*validation)(code()) : std::nullopt;
    showMessage(message.value_or(QString()));
    return !message;
}

void OtpPinField::reset() {
    // All cells are emptied first, since fill() touches only as many as the starting text has
    // digits.
    for (auto *cell : m_cells)
        cell->clear();
    fill(0, m_startingText);
    codeChanged(false);
    showMessage(QString());
}

void OtpPinField::restart() {
    m_startingText = code();
    showMessage(QString());
}

void OtpPinField::showMessage(const QString &message) {
    MyFormField::showMessage(message);
    // Every cell is read with the message: the code has no single input.
    for (auto *cell : m_cells)
        cell->setAccessibleDescription(message);
}

void OtpPinField::applyStyle() {
    const auto &colors = AdminTheme::content();
    // Each arg() call fills the lowest placeholders still open, so the order of the calls must
    // follow the numbers.
    const auto style =
        QStringLiteral("QLineEdit { border: %1px solid %2; border-radius: %3px; background: %4;"
                       " color: %5; font-size: %6px; font-weight: 600; }"
                       "QLineEdit:focus { border-color: %7; }")
            .arg(OtpMetrics::kBorderWidth)
            .arg(AppTheme::theme().divider.name(), QString::number(OtpMetrics::kBorderRadius),
                 AppTheme::theme().cardColor.name(), colors.onBackground.name())
            .arg(OtpMetrics::kDigitPixelSize)
            .arg(colors.primary.name());
    for (auto *cell : m_cells) {
        // Setting a style sheet makes Qt restyle the widget, so an unchanged one is skipped.
        if (cell->styleSheet() != style)
            cell->setStyleSheet(style);
    }
    styleMessage();
}
