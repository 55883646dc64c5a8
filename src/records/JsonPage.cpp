#include "records/JsonPage.h"

namespace JsonRead {

const Json &pageContent(const Json &answer, const char *record) {
    const Fields fields(answer, record);
    const Json *content = fields.find("content");
    if (!content)
        fields.missing("content");
    if (!content->is_array())
        fields.wrongKind("content", "a list");
    return *content;
}

qint64 pageTotal(const Json &answer, const char *record) {
    const Fields fields(answer, record);
    const qint64 total = fields.exactInteger("totalElements");
    if (total < 0)
        fields.wrongKind("totalElements", "a count of zero or more");
    return total;
}

} // namespace JsonRead
