#pragma once

#include "models/platform_user/PlatformUserResponsibility.h"

#include <QList>
#include <QMetaType>
#include <QString>

// What the platform user form hands to the responsibilities picker: the
// chosen user type's text (it decides whether branches are picked) and the
// form's current responsibilities, shown first. A copy: the picker gives its
// chosen list back as its result and the form replaces its own with it.
struct ResponsibilityPickerArguments {
    QString type;
    QList<PlatformUserResponsibility> responsibilities;
};

Q_DECLARE_METATYPE(ResponsibilityPickerArguments)
