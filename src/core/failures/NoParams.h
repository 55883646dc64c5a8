#pragma once

// The success value of operations that return nothing.
struct NoParams {
    bool operator==(const NoParams &) const = default;
};
