#pragma once

#include "core/utils/validators/PhoneNumber.h"
#include "ui/kit/inputs/MyFormField.h"
#include "ui/views/auth/fields/CountryList.h"

#include <QPointer>

#include <functional>
#include <optional>

class MyFormValidator;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

// An international phone input: a country picker (flag and dial code, with a
// search) before the national number. Bound by name to a phone field of a
// validator; it checks itself as the user types and when its form validates.
class PhonePickerField : public MyFormField {
    Q_OBJECT
public:
    PhonePickerField(MyFormValidator *validator, const QString &name, QWidget *parent = nullptr);

    PhoneNumber value() const;
    // What the check sees: absent while no number is typed (the form then
    // says the field is required), unless an empty number is checked as a
    // value (the phone rule then says the field must not be empty).
    std::optional<PhoneNumber> checkedValue() const;
    void setChecksEmptyNumber(bool checks) { m_checksEmptyNumber = checks; }
    const Country &country() const { return m_country; }
    void selectCountry(const QString &isoCode);
    void setEditable(bool editable);
    bool isEditable() const;
    // Runs when Enter is pressed in the number.
    void setOnSubmitted(std::function<void()> action) { m_onSubmitted = std::move(action); }

    bool validate() override;
    void reset() override;
    void restart() override;

    QLineEdit *numberEdit() const { return m_number; }
    QToolButton *countryButton() const { return m_countryButton; }
    // Opens the country list under the country button and returns it.
    QFrame *openPicker();

Q_SIGNALS:
    void changed(const PhoneNumber &phone);

private:
    void fillPicker(const QString &query);
    void showCountry();
    void applyStyle() override;

    QPointer<MyFormValidator> m_validator;
    QString m_name;
    Country m_country;
    QToolButton *m_countryButton;
    QLineEdit *m_number;
    QPointer<QFrame> m_picker;
    QLineEdit *m_search = nullptr;
    QListWidget *m_countries = nullptr;
    QString m_startingText;
    std::function<void()> m_onSubmitted;
    bool m_checksEmptyNumber = false;
};
