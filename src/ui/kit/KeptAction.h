#pragma once

#include <utility>

// Runs an action from a copy of it. An action of a table cell, a card, a
// menu entry or a chip may rebuild or clear the very list it sits in: that
// destroys the callable stored there, and with it what it captured (an id,
// a record handle), while it still runs. The copy keeps both alive until the
// action returns. Arguments are passed on as given: hand over values, not
// references into the list.
template <typename Action, typename... Args> void runKeptAction(const Action &action, Args &&...args) {
    if (!action)
        return;
    const Action kept = action;
    kept(std::forward<Args>(args)...);
}
