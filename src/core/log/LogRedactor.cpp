/*
 * Builds the texts that describe requests, responses and errors in the log. Structured input
 * (JSON, query items, form fields) is filtered by key name through hidesValueOf, headers by
 * isSecretKey alone, and free text by the patterns in scrub. Raw bytes and multipart parts appear
 * only as sizes. JSON and plain text are cut at kMaxChars, and nesting stops at kMaxDepth.
 */
#include "core/log/LogRedactor.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>

namespace {

const QString kRedacted = QStringLiteral("<redacted>");

// Entries of bodies and queries whose values the log never shows: secrets
// and what names a person or a user's file.
bool hidesValueOf(QStringView key) {
    return LogRedactor::isSecretKey(key) || LogRedactor::isPersonalKey(key);
}

template <typename Json> void describe(const Json &value, int depth, QString &out) {
    // Stops a large document from being walked to its end once the output is over the limit;
    // describeJson then cuts what was added beyond it.
    if (out.size() > LogRedactor::kMaxChars)
        return;
    if (value.is_object()) {
        // The root has depth 0, so containers are opened at depths 0 to kMaxDepth - 1 and deeper
        // ones become a placeholder. Plain values are written at whatever depth they are met.
        if (depth >= LogRedactor::kMaxDepth) {
            out += QStringLiteral("{...}");
            return;
        }
        out += u'{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first)
                out += u',';
            first = false;
            const QString key = QString::fromStdString(it.key());
            out += u'"' + key + QStringLiteral("\":");
            // The value is replaced without being visited, so an object or list under such a key
            // disappears as a whole.
            if (hidesValueOf(key))
                out += u'"' + kRedacted + u'"';
            else
                describe(it.value(), depth + 1, out);
            // Leaving without the closing brace does no harm, because the text is already past the
            // limit and its end is cut off.
            if (out.size() > LogRedactor::kMaxChars)
                return;
        }
        out += u'}';
    } else if (value.is_array()) {
        if (depth >= LogRedactor::kMaxDepth) {
            out += QStringLiteral("[...]");
            return;
        }
        out += u'[';
        bool first = true;
        for (const auto &element : value) {
            if (!first)
                out += u',';
            first = false;
            describe(element, depth + 1, out);
            if (out.size() > LogRedactor::kMaxChars)
                return;
        }
        out += u']';
    } else {
        // The replace handler puts a substitute character in place of invalid UTF-8; the default
        // handler would throw and make logging fail.
        out += QString::fromStdString(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
}

template <typename Json> QString describeJson(const Json &value) {
    QString out;
    describe(value, 0, out);
    if (out.size() > LogRedactor::kMaxChars) {
        // A cut text is kMaxChars long plus the marker, which shows that the JSON is incomplete.
        out.truncate(LogRedactor::kMaxChars);
        out += QStringLiteral("... (cut)");
    }
    return out;
}

} // namespace

// The whole name is compared without regard to case, so "Authorization" and "TOKEN" both match.
bool LogRedactor::isSecretKey(QStringView key) {
    // "pinCode": the one-time code travels in the verify request's query.
    return key.compare(u"token", Qt::CaseInsensitive) == 0 ||
           key.compare(u"authorization", Qt::CaseInsensitive) == 0 ||
           key.compare(u"pinCode", Qt::CaseInsensitive) == 0;
}

bool LogRedactor::isPersonalKey(QStringView key) {
    static const QStringList keys{
        QStringLiteral("phone"),    QStringLiteral("phoneNumber"), QStringLiteral("phoneNum"),
        QStringLiteral("userName"), QStringLiteral("user_name"),   QStringLiteral("fileName"),
        QStringLiteral("filename"), QStringLiteral("filePath"),    QStringLiteral("path")};
    return std::any_of(keys.cbegin(), keys.cend(), [key](const QString &personal) {
        return key.compare(personal, Qt::CaseInsensitive) == 0;
    });
}

// Keeps the names of the query items and drops their values: "/a?x=1&y=2" becomes "/a?x&y".
QString LogRedactor::pathWithQueryNames(const QUrl &url) {
    QString path = url.path(QUrl::FullyEncoded);
    if (!url.hasQuery())
        return path;
    QStringList names;
    for (const auto &[key, value] : QUrlQuery(url).queryItems(QUrl::FullyEncoded))
        names << key;
    return path + u'?' + names.join(u'&');
}

// Applies its replacements one after another to the same text: the caller's private values,
// credentials, phone numbers, file names and last the home folder. With the home folder /home/u,
// "/home/u/price list.xlsx" first becomes "/home/u/<redacted>" and then "~/<redacted>".
QString LogRedactor::scrub(const QString &text, const QStringList &privateValues) {
    QString out = text;
    QStringList values;
    for (const QString &value : privateValues) {
        // Shorter values would take ordinary words and numbers with them.
        if (const QString trimmed = value.trimmed(); trimmed.size() >= 3)
            values << trimmed;
    }
    // Longest first, so that a value holding a shorter one goes whole.
    std::sort(values.begin(), values.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &value : std::as_const(values))
        out.replace(value, kRedacted, Qt::CaseInsensitive);
    static const QRegularExpression bearer(QStringLiteral(R"(\b(Bearer|Basic)\s+[^\s,;"'}]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The scheme word is put back through \1, so "Bearer abc" becomes "Bearer <redacted>" and the
    // line still shows which kind of credential was sent.
    out.replace(bearer, QStringLiteral("\\1 ") + kRedacted);
    // "+9647701234567", "07701234567", "+964 770 123 4567": a plus or a long
    // run of digits, perhaps in groups.
    static const QRegularExpression phone(
        QStringLiteral(R"((?<![\w.])(\+\d[\d \-]{6,}\d|\d{9,15})(?![\w.]))"));
    // Without a plus, only runs of 9 to 15 digits match. The checks on both sides leave digits
    // alone that touch a letter, an underscore or a dot, such as the decimals of 1.234567890.
    out.replace(phone, kRedacted);
    // Names of files with an extension the console reads or writes, blanks
    // included (back to the folder separator, a quote or the line's start:
    // rather a word too many than part of a name).
    static const QRegularExpression file(
        QStringLiteral(R"([^/\\"'=:\n<>]+\.(xlsx|xls|csv|png|jpe?g|gif|webp|pdf|zip)(?![\w]))"),
        QRegularExpression::CaseInsensitiveOption);
    out.replace(file, kRedacted);
    const QString home = QDir::homePath();
    // With a home folder of "/", the replacement would turn every slash in the text into "~".
    if (home.size() > 1)
        out.replace(home, QStringLiteral("~"));
    return out;
}

QString LogRedactor::url(const QUrl &url) {
    // User name, password and fragment are dropped for good; the query is removed here and rebuilt
    // below with the hidden values replaced.
    const QString base = url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (!url.hasQuery())
        return base;
    QStringList pairs;
    // Names are decoded before the comparison, so a percent-encoded spelling of a hidden name is
    // recognised too.
    for (const auto &[key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        pairs << key + u'=' + (hidesValueOf(key) ? kRedacted : value);
    return base + u'?' + pairs.join(u'&');
}

QString LogRedactor::headers(const HttpHeaders &headers) {
    QStringList parts;
    for (const auto &[name, value] : headers.entries()) {
        const QString key = QString::fromLatin1(name);
        // Only secret names are hidden here; the personal names don't apply to headers.
        parts << key + QStringLiteral(": ") + (isSecretKey(key) ? kRedacted : QString::fromLatin1(value));
    }
    return u'{' + parts.join(QStringLiteral(", ")) + u'}';
}

QString LogRedactor::json(const nlohmann::json &value) {
    return describeJson(value);
}
QString LogRedactor::json(const nlohmann::ordered_json &value) {
    return describeJson(value);
}

QString LogRedactor::text(const QString &text) {
    // A text of exactly kMaxChars is returned whole and without the marker.
    if (text.size() <= kMaxChars)
        return text;
    return text.left(kMaxChars) + QStringLiteral("... (cut)");
}

// Describes a request body by its kind. File contents never reach the text: a multipart part shows
// as its name and size, such as "file (2048 bytes)", and form fields follow the same key rules as
// queries.
QString LogRedactor::body(const HttpBody &body) {
    struct Visitor {
        QString operator()(std::monostate) const { return QStringLiteral("(none)"); }
        QString operator()(const nlohmann::ordered_json &value) const { return LogRedactor::json(value); }
        QString operator()(const MultipartBody &multipart) const {
            QStringList parts;
            for (const auto &part : multipart.parts)
                parts << QString::fromUtf8(part.name) + QStringLiteral(" (%1 bytes)").arg(part.data.size());
            return QStringLiteral("multipart: ") + parts.join(QStringLiteral(", "));
        }
        QString operator()(const FormFieldsBody &form) const {
            QStringList parts;
            for (const auto &[key, value] : form.fields)
                parts << key + u'=' + (hidesValueOf(key) ? kRedacted : value);
            return QStringLiteral("form: ") + parts.join(u'&');
        }
        QString operator()(const QByteArray &raw) const { return QStringLiteral("%1 bytes").arg(raw.size()); }
    };
    return std::visit(Visitor{}, body);
}

QString LogRedactor::data(const ResponseData &data) {
    struct Visitor {
        QString operator()(std::monostate) const { return QStringLiteral("(none)"); }
        QString operator()(const nlohmann::json &value) const { return LogRedactor::json(value); }
        QString operator()(const QString &value) const { return LogRedactor::text(value); }
        QString operator()(const QByteArray &raw) const { return QStringLiteral("%1 bytes").arg(raw.size()); }
    };
    // std::visit needs an overload that accepts each alternative, so a new kind of response data
    // has to be given its description in the visitor above.
    return std::visit(Visitor{}, data);
}
