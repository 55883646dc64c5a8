#pragma once

#include "records/platform_user/PlatformUserResponsibility.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

// What the platform user form hands to the responsibilities picker: the
// chosen user type's text (it decides whether branches are picked) and the
// form's current responsibilities, shown first. A copy: the picker gives its
// chosen list back as its result and the form replaces its own with it.
struct ResponsibilityPickerArguments {
    QString type;
    QList<PlatformUserResponsibility> responsibilities;

    QVariant toArgument() const;
    static std::optional<ResponsibilityPickerArguments> fromArgument(const QVariant &argument);
};

Q_DECLARE_METATYPE(ResponsibilityPickerArguments)

inline QVariant ResponsibilityPickerArguments::toArgument() const {
    return QVariant::fromValue(*this);
}

inline std::optional<ResponsibilityPickerArguments>
ResponsibilityPickerArguments::fromArgument(const QVariant &argument) {
    if (!argument.canConvert<ResponsibilityPickerArguments>())
        return std::nullopt;
    return argument.value<ResponsibilityPickerArguments>();
}
