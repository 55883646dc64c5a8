#pragma once

#include <QString>

// The failure side of every repository result: a message fit to show.
struct Failure {
    QString message;

    bool operator==(const Failure &) const = default;
};
