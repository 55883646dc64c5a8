#pragma once

#include <QCoroTask>
#include <QString>

// The success value of operations that return nothing.
struct NoParams {
    bool operator==(const NoParams &) const = default;
};

// Waits for a call that gives nothing; its success value is the empty text
// (repositories whose operations answer "" on success).
inline QCoro::Task<QString> emptyTextAfter(QCoro::Task<NoParams> call) {
    co_await std::move(call);
    co_return QString();
}
