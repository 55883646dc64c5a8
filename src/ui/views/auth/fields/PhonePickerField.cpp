/*
 * Joins a country button and a number input into one phone value. Typing announces the new value
 * and checks it; choosing a country announces it without a check. The popup list is built on first
 * opening, refilled from CountryList on each search and on each opening, and hands its choice to
 * selectCountry() as an ISO code. Only the number has a starting text, so reset() and restart()
 * leave the country alone.
 */
#include "ui/views/auth/fields/PhonePickerField.h"

#include "ui/kit/theme/CssColor.h"

#include "core/utils/validators/MyFormValidator.h"
#include "ui/kit/KeptAction.h"
#include "ui/kit/inputs/FormMetrics.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kPickerWidth = 300;
constexpr int kPickerHeight = 360;
constexpr int kLockedTextAlpha = 160;
// The flag symbols when a font here can draw them, else the ISO code.
QString flagText(const Country &country, const QFont &font) {
    // One symbol stands for the whole set: 0x1F1EA is the E that flag() produces for "EG". A font
    // without it would show empty boxes, so the plain code is used.
    return QFontMetrics(font).inFontUcs4(0x1F1EA) ? country.flag() : country.isoCode;
}

} // namespace

// The validator must not be null here, as it is asked for the controller at once. Later checks
// allow for its being gone, through the QPointer.
PhonePickerField::PhonePickerField(MyFormValidator *validator, const QString &name, QWidget *parent)
    : MyFormField(parent)
    , m_validator(validator)
    , m_name(name)
    , m_countryButton(new QToolButton(this))
    , m_number(new QLineEdit(this)) {
    describeWith(m_number);
    // The dial code stands before the number in every language.
    auto *rowHolder = new QWidget(this);
    rowHolder->setLayoutDirection(Qt::LeftToRight);
    auto *row = new QHBoxLayout(rowHolder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(FormMetrics::kMessageSpacing);
    row->addWidget(m_countryButton);
    row->addWidget(m_number, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(FormMetrics::kMessageSpacing);
    layout->addWidget(rowHolder);
    layout->addWidget(messageLabel());

    m_number->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_number->setAccessibleName(MyFormValidator::labelFromName(name));
    m_countryButton->setAccessibleName(QStringLiteral("Country"));
    m_countryButton->setCursor(Qt::PointingHandCursor);

    // Only the starting number is taken from the controller. This class does not write later edits
    // back to it; they go out through changed().
    if (const auto controller = validator->getController(name))
        m_number->setText(controller->text());
    m_startingText = m_number->text();

    connect(m_countryButton, &QToolButton::clicked, this, [this] { openPicker(); });
    // textEdited fires for typing but not for setText(). The value goes out before the check, so a
    // receiver that stores it is up to date when the rule runs.
    connect(m_number, &QLineEdit::textEdited, this, [this] {
        emit changed(value());
        validate();
    });
    connect(m_number, &QLineEdit::returnPressed, this, [this] { runKeptAction(m_onSubmitted); });
    m_country = CountryList::initial();
    showCountry();
    applyStyle();
}

PhoneNumber PhonePickerField::value() const {
    return {m_country.isoCode, m_country.dialCode, m_number->text()};
}

// With no number typed, the rule gets either nothing or a value such as {"EG", "+20", ""},
// depending on the flag. The country alone never counts as input.
std::optional<PhoneNumber> PhonePickerField::checkedValue() const {
    if (m_number->text().isEmpty() && !m_checksEmptyNumber)
        return std::nullopt;
    return value();
}

// An unknown code leaves the selection as it is. Choosing the same country again redraws the
// button but does not emit changed().
void PhonePickerField::selectCountry(const QString &isoCode) {
    const auto *country = CountryList::find(isoCode);
    if (!country)
        return;
    // Compared before the assignment below, after which the two codes would always be equal.
    const bool changedCountry = country->isoCode != m_country.isoCode;
    m_country = *country;
    showCountry();
    if (changedCountry)
        emit changed(value());
}

// A read-only number can still be focused and copied, while the disabled button keeps the picker
// from being opened by a click.
void PhonePickerField::setEditable(bool editable) {
    m_number->setReadOnly(!editable);
    m_countryButton->setEnabled(editable);
}

bool PhonePickerField::isEditable() const {
    return !m_number->isReadOnly();
}

// Passes when the validator is gone or has no rule of this type under the name.
bool PhonePickerField::validate() {
    const auto validation = m_validator ? m_validator->getValidation<PhoneNumber>(m_name) : std::nullopt;
    const auto message = validation ? (*validation)(checkedValue()) : std::nullopt;
    showMessage(message.value_or(QString()));
    return !message;
}

// setText() does not emit textEdited, so changed() is emitted by hand. The message is cleared
// last, so that nothing a receiver shows through this field in between remains.
void PhonePickerField::reset() {
    m_number->setText(m_startingText);
    emit changed(value());
    showMessage(QString());
}

void PhonePickerField::restart() {
    m_startingText = m_number->text();
    showMessage(QString());
}

// The popup is made once and reused, because most of the work is in its widgets and connections.
// It is a window of its own, yet owned by this field and deleted with it.
QFrame *PhonePickerField::openPicker() {
    if (!m_picker) {
        m_picker = new QFrame(this, Qt::Popup);
        m_picker->setFrameShape(QFrame::StyledPanel);
        m_picker->setAccessibleName(QStringLiteral("Select country"));
        auto *layout = new QVBoxLayout(m_picker);
        m_search = new QLineEdit(m_picker);
        m_search->setPlaceholderText(QStringLiteral("Search country"));
        m_search->setAccessibleName(QStringLiteral("Search country"));
        m_search->setClearButtonEnabled(true);
        // The clear button exists only after setClearButtonEnabled(true), and it can be reached
        // only as a child of the input.
        for (auto *button : m_search->findChildren<QAbstractButton *>())
            button->setAccessibleName(QStringLiteral("Clear search"));
        m_countries = new QListWidget(m_picker);
        m_countries->setAccessibleName(QStringLiteral("Countries"));
        layout->addWidget(m_search);
        layout->addWidget(m_countries);
        connect(m_search, &QLineEdit::textChanged, this, &PhonePickerField::fillPicker);
        connect(m_countries, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
            selectCountry(item->data(Qt::UserRole).toString());
            m_picker->hide();
            m_number->setFocus();
        });
        // Forwards a click as an activation, so one click chooses just as Enter does. Where the
        // style already activates on a click, the handler may run twice, and the second run finds
        // the country unchanged.
        connect(m_countries, &QListWidget::itemClicked, m_countries, &QListWidget::itemActivated);
    }
    m_search->clear();
    // Needed besides clear(), which emits textChanged only if there was text. On first opening the
    // list would otherwise stay empty.
    fillPicker(QString());
    m_picker->resize(kPickerWidth, kPickerHeight);
    // A popup is placed in screen coordinates, here with its top left corner at the button's
    // bottom left.
    m_picker->move(m_countryButton->mapToGlobal(QPoint(0, m_countryButton->height())));
    m_picker->show();
    m_search->setFocus();
    return m_picker;
}

void PhonePickerField::fillPicker(const QString &query) {
    m_countries->clear();
    for (const auto &country : CountryList::search(query)) {
        // Passing the list as parent appends the item and gives the list ownership, so the clear()
        // above deletes it on the next search.
        auto *item = new QListWidgetItem(
            QStringLiteral("%1  %2  %3").arg(flagText(country, font()), country.name, country.dialCode),
            m_countries);
        // The choice is read back from this code and not from the visible text, which varies with
        // the font.
        item->setData(Qt::UserRole, country.isoCode);
        // Marks the country in use whenever the search still includes it.
        if (country.isoCode == m_country.isoCode)
            m_countries->setCurrentItem(item);
    }
}

void PhonePickerField::showCountry() {
    // Isolated left to right, so that a right-to-left page keeps "EG +20".
    // The code, not the flag: finding a font for flag symbols searches every
    // installed font, too slow for the first page; the list shows the flags.
    m_countryButton->setText(
        QStringLiteral("\u2066%1 %2 ▾\u2069").arg(m_country.isoCode, m_country.dialCode));
    // The button shows only the code and the dial code, so the full name is given in the tooltip
    // and to screen readers.
    m_countryButton->setToolTip(m_country.name);
    m_countryButton->setAccessibleDescription(m_country.name + QLatin1Char(' ') + m_country.dialCode);
}

void PhonePickerField::applyStyle() {
    const auto &colors = AdminTheme::content();
    const auto border = cssRgba(colors.onBackground, FormMetrics::kBorderAlpha);
    // Both inputs share one sheet, so they look alike and mute their text together when
    // setEditable(false) locks them.
    const auto style = QStringLiteral("QLineEdit, QToolButton { border: 1px solid %1; border-radius: %2px;"
                                      " padding: %3px; background: transparent; color: %4; }"
                                      "QLineEdit:focus, QToolButton:focus { border-color: %5; }"
                                      // Locked while a code is out: the text is muted.
                                      "QLineEdit:read-only, QToolButton:disabled { color: %6; }")
                           .arg(border)
                           .arg(FormMetrics::kBorderRadius)
                           .arg(FormMetrics::kInputPadding)
                           .arg(colors.onBackground.name(), colors.primary.name(),
                                cssRgba(colors.onBackground, kLockedTextAlpha));
    // The casts give the list one element type, since the two pointers differ. An unchanged sheet
    // is not set again, which spares a restyle.
    for (QWidget *input : {static_cast<QWidget *>(m_number), static_cast<QWidget *>(m_countryButton)}) {
        if (input->styleSheet() != style)
            input->setStyleSheet(style);
    }
    styleMessage();
}
