#pragma once

#include "core/navigation/PageEntry.h"

#include <QPointer>
#include <QVariant>

// Closes a form's own page with its result. A form closes only itself: when
// its page has already left the stack, or another page was opened over it
// while it saved, nothing is closed. Returns whether the page was closed.
bool closeFormPage(const QPointer<const PageEntry> &page, const QVariant &result = {});
