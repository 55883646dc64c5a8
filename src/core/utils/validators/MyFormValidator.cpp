/*
 * Looks up and collects the texts of a form's fields and signals its resets; resetForm and
 * reInitializeForm change no text themselves and leave that to whoever listens.
 */
#include "core/utils/validators/MyFormValidator.h"

#include <QStringList>

MyFormValidator::Controller MyFormValidator::getController(const QString &name) const {
    const auto it = m_controllers.find(name);
    return it == m_controllers.end() ? nullptr : it->second;
}

QMap<QString, QString> MyFormValidator::getData() const {
    QMap<QString, QString> data;
    for (const auto &[name, controller] : m_controllers) {
        if (controller)
            data.insert(name, controller->text());
    }
    return data;
}

void MyFormValidator::resetForm() {
    emit resetRequested();
}

void MyFormValidator::reInitializeForm() {
    // Raised before the signal, so a listener that calls formKey() already sees the new key.
    ++m_formKey;
    emit formKeyChanged(m_formKey);
}

QString MyFormValidator::labelFromName(const QString &name) {
    // Double blanks yield empty words, which are kept so that the join restores the same spacing.
    auto words = name.split(QLatin1Char(' '));
    for (auto &word : words) {
        if (!word.isEmpty())
            word = word.front().toUpper() + word.mid(1).toLower();
    }
    return words.join(QLatin1Char(' '));
}
