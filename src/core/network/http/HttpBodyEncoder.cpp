/*
 * Turns a request body into bytes together with the content type that describes them. The body is
 * a variant, and encode picks the format from the kind it holds; a multipart body gets a fresh
 * boundary from newBoundary and is written by encodeMultipart, part after part. Names, file names
 * and content types pass through the two helpers before they enter a part header, while part data
 * is copied unchanged.
 */
#include "core/network/http/HttpBodyEncoder.h"

#include <QRandomGenerator>
#include <QUrl>

namespace {

// Quotes and line breaks in a disposition parameter are percent-encoded, as
// browsers do, so a file name can never end the header early.
QByteArray dispositionValue(const QByteArray &value) {
    QByteArray out;
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
        case '"':
            out += "%22";
            break;
        case '\r':
            out += "%0D";
            break;
        case '\n':
            out += "%0A";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A line break would begin a new header line inside the part, so CR and LF each become a space; a
// CR LF pair turns into two spaces.
QByteArray headerValue(const QByteArray &value) {
    QByteArray out = value;
    out.replace('\r', ' ').replace('\n', ' ');
    return out;
}

} // namespace

QByteArray HttpBodyEncoder::newBoundary() {
    // The three 32-bit values fill exactly these 12 bytes, so the size and the count must change
    // together. As hex they give 24 characters, for a boundary of 41.
    QByteArray random(12, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(random.data()), 3);
    return "----txp-boundary-" + random.toHex();
}

EncodedBody HttpBodyEncoder::encodeMultipart(const MultipartBody &body, const QByteArray &boundary) {
    QByteArray out;
    for (const auto &part : body.parts) {
        out += "--" + boundary + "\r\n";
        out += "content-disposition: form-data; name=\"" + dispositionValue(part.name) + '"';
        if (part.fileName)
            out += "; filename=\"" + dispositionValue(*part.fileName) + '"';
        out += "\r\n";
        if (part.contentType)
            out += "content-type: " + headerValue(*part.contentType) + "\r\n";
        out += "\r\n";
        out += part.data;
        out += "\r\n";
    }
    // A body without parts consists of this closing line alone.
    out += "--" + boundary + "--\r\n";
    return {out, "multipart/form-data; boundary=" + boundary};
}

EncodedBody HttpBodyEncoder::encode(const HttpBody &body) {
    struct Visitor {
        EncodedBody operator()(std::monostate) const { return {}; }
        EncodedBody operator()(const nlohmann::ordered_json &json) const {
            // The replace handler writes U+FFFD for invalid UTF-8, where the default one would
            // throw.
            return {QByteArray::fromStdString(
                        json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)),
                    "application/json"};
        }
        EncodedBody operator()(const MultipartBody &multipart) const {
            return encodeMultipart(multipart, newBoundary());
        }
        EncodedBody operator()(const FormFieldsBody &form) const {
            QByteArray out;
            for (const auto &[key, value] : form.fields) {
                if (!out.isEmpty())
                    out += '&';
                // A space becomes %20 and a literal plus %2B, so key a with value "x y" gives
                // a=x%20y.
                out += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
            }
            return {out, "application/x-www-form-urlencoded"};
        }
        EncodedBody operator()(const QByteArray &raw) const { return {raw, {}}; }
    };
    return std::visit(Visitor{}, body);
}
