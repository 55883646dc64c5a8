#pragma once

#include "records/JsonRead.h"

#include <utility>

// Paged answers of the server: the rows of one page under "content" and the
// count of all rows under "totalElements". Every data source reads them
// here, with one set of checks.
namespace JsonRead {

// The rows of the page, which must be a list; `record` names the page in
// errors.
const Json &pageContent(const Json &answer, const char *record);
// The count of all rows: an exact integer (12.0 is refused) of zero or more.
qint64 pageTotal(const Json &answer, const char *record);

// The rows, each an object read by T::fromJson, and the count of all rows.
template <class T>
std::pair<QList<ReadType<T>>, qint64> page(const Json &answer, const char *record, const char *rowRecord) {
    std::pair<QList<ReadType<T>>, qint64> result;
    result.first = recordList<T>(pageContent(answer, record), rowRecord);
    result.second = pageTotal(answer, record);
    return result;
}

} // namespace JsonRead
