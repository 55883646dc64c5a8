#pragma once

#include <stdexcept>
#include <string>

// A workbook that cannot be read or applied; its message is shown as it is.
class WorkbookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
