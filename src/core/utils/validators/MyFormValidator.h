#pragma once

#include "core/utils/validators/MyFieldValidatorRule.h"
#include "core/utils/validators/PhoneNumber.h"
#include "core/utils/validators/TextController.h"

#include <QMap>
#include <QObject>

#include <any>
#include <functional>
#include <map>

template <typename Value>
using FieldValidation = std::function<std::optional<QString>(const std::optional<Value> &)>;

// The fields of one form: their text holders, their checks, and the key of
// the form's shown state. Owned by the form's controller; the form on screen
// listens to it to reset or start afresh.
class MyFormValidator : public QObject {
    Q_OBJECT
public:
    using Controller = std::shared_ptr<TextController>;

    // Registering a name again replaces its check and its controller.
    template <typename Value>
    void addField(const QString &name, Controller controller, bool required,
                  std::optional<QString> label = std::nullopt, MyFieldValidatorRules<Value> validators = {}) {
        m_controllers[name] = std::move(controller);
        m_validations[name] = buildValidation<Value>(name, required, std::move(label), std::move(validators));
    }

    Controller getController(const QString &name) const;

    // Nothing when no field of that name, or of that value kind, exists.
    template <typename Value> std::optional<FieldValidation<Value>> getValidation(const QString &name) const {
        const auto it = m_validations.find(name);
        if (it == m_validations.end())
            return std::nullopt;
        if (const auto *validation = std::any_cast<FieldValidation<Value>>(&it->second))
            return *validation;
        return std::nullopt;
    }

    // Every field that has a controller, with its current text.
    QMap<QString, QString> getData() const;

    quint64 formKey() const { return m_formKey; }
    // Asks the form, when shown, to drop its messages and put back the texts
    // its inputs started with.
    void resetForm();
    // A new form key: the form's state starts afresh.
    void reInitializeForm();

    // "user phone" -> "User Phone": each blank-separated word capitalised.
    static QString labelFromName(const QString &name);

signals:
    void resetRequested();
    void formKeyChanged(quint64 key);

private:
    template <typename Value>
    static FieldValidation<Value> buildValidation(const QString &name, bool required,
                                                  std::optional<QString> label,
                                                  MyFieldValidatorRules<Value> validators) {
        auto shownLabel = std::make_shared<std::optional<QString>>(std::move(label));
        return [name, required, shownLabel,
                validators](const std::optional<Value> &value) -> std::optional<QString> {
            if (!*shownLabel)
                *shownLabel = labelFromName(name);
            if (required && (!value || textForm(*value).isEmpty()))
                return **shownLabel + QStringLiteral(" is required");
            for (const auto &rule : validators) {
                if (auto message = rule->validate(value, required))
                    return message;
            }
            return std::nullopt;
        };
    }

    static QString textForm(const QString &text) { return text; }
    static QString textForm(const PhoneNumber &phone) { return phone.toString(); }

    std::map<QString, Controller> m_controllers;
    std::map<QString, std::any> m_validations;
    quint64 m_formKey = 0;
};
