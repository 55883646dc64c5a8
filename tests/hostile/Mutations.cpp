/*
 * Turns a seed, a real answer, into a damaged one: the bytes to send, how the connection ends
 * after them, a verdict on whether the client may accept it, and a short description. mutate() is
 * the entry point; it bends framing, length and connection itself, and hands content changes to
 * jsonMutation() and error statuses to errorStatus(). The JSON path parses the body, picks a place
 * by pointer, changes it and dumps the document again. Random choices come from the caller's
 * generator, so adding or reordering a draw changes the answers that follow for the same starting
 * state.
 */
#include "Mutations.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <vector>

using Json = nlohmann::ordered_json;
using Wire = HostileServer::Wire;
using End = HostileServer::End;
using Headers = QList<QPair<QByteArray, QByteArray>>;

namespace {

// Text spliced into a dumped document in place of a marker string, for
// what the JSON library cannot hold (raw bytes, numbers past its range).
const std::string kMarker = "\x01hostile-marker\x01";

// Gives an index from 0 to count - 1. A count of zero or less gives 0 without drawing, so the
// generator's state does not move in that case.
int pick(QRandomGenerator &random, int count) {
    return count <= 0 ? 0 : int(random.bounded(count));
}

// The list must not be empty, since index 0 is read even then. The result refers into the list, so
// the list has to outlive it.
template <typename T> const T &pickFrom(QRandomGenerator &random, const std::vector<T> &items) {
    return items[pick(random, int(items.size()))];
}

// The content type is stored apart from the other headers. An empty one adds no line at all,
// rather than a Content-Type without a value.
Headers seedHeaders(const Seed &seed) {
    Headers headers;
    if (!seed.contentType.isEmpty())
        headers.append({"Content-Type", seed.contentType});
    headers += seed.headers;
    return headers;
}

// The length is computed from the body passed in, so a mutated body is still framed correctly and
// only its content is odd. The reason phrase is OK whatever the seed's status, and the Wire keeps
// its default ending, an orderly close.
Wire whole(const Seed &seed, const QByteArray &body) {
    return Wire{HostileServer::answer(seed.status, "OK", seedHeaders(seed), body)};
}

// Every value of the document, as JSON pointers.
void collect(const Json &value, const Json::json_pointer &at, std::vector<Json::json_pointer> &out) {
    // A container goes in before its children, so the root's empty pointer comes first and the
    // list always has an entry. For {"a":[5]} the result is the root, /a and /a/0.
    out.push_back(at);
    if (value.is_object()) {
        for (const auto &[key, child] : value.items())
            collect(child, at / key, out);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            collect(value[i], at / i, out);
    }
}

// Keeps the places whose value passes the test, which may be none. The pointers are paths, not
// references: they outlast changes elsewhere in the document, but no longer resolve once the place
// they name is removed.
std::vector<Json::json_pointer> pointers(const Json &document,
                                         const std::function<bool(const Json &)> &keep) {
    std::vector<Json::json_pointer> all;
    collect(document, Json::json_pointer(), all);
    std::vector<Json::json_pointer> kept;
    for (const auto &pointer : all) {
        if (keep(document.at(pointer)))
            kept.push_back(pointer);
    }
    return kept;
}

// Dumps the document compactly and puts raw in place of the marker, including the marker's quotes.
// With raw 1e400, a document {"price":5} whose price was set to the marker comes out as
// {"price":1e400}. Callers that set no marker pass an empty raw, and nothing is replaced.
QByteArray dumpWith(const Json &document, const QByteArray &raw) {
    const std::string text = document.dump(-1, ' ', false, Json::error_handler_t::replace);
    QByteArray bytes = QByteArray::fromStdString(text);
    // The marker is dumped by the same library, so that its control characters are escaped exactly
    // as they are in the document's text. Searching for the unescaped marker would find nothing.
    const QByteArray marker = QByteArray::fromStdString(Json(kMarker).dump(-1, ' ', true));
    bytes.replace(marker, raw);
    return bytes;
}

// Integers and floating-point numbers share one kind, so swapping 7 for -3.25 does not count as a
// change of kind.
int kindOf(const Json &value) {
    if (value.is_null())
        return 0;
    if (value.is_boolean())
        return 1;
    if (value.is_number())
        return 2;
    if (value.is_string())
        return 3;
    return value.is_array() ? 4 : 5;
}

Json otherKind(const Json &value, QRandomGenerator &random) {
    const std::vector<Json> kinds{Json("7"),
                                  Json(7),
                                  Json(-3.25),
                                  Json(true),
                                  Json(nullptr),
                                  Json::array(),
                                  Json::object(),
                                  Json::array({1, "a", nullptr}),
                                  Json::object({{"k", 1}}),
                                  Json(""),
                                  Json("null")};
    // Draws again until the kind differs. This ends because the list holds values of all six
    // kinds, so for each input there are candidates of the other five.
    for (;;) {
        const Json &candidate = pickFrom(random, kinds);
        if (kindOf(candidate) != kindOf(value))
            return candidate;
    }
}

// Answers whose body is not the seed's JSON: the seed's bytes bent instead.
QByteArray bentBytes(const QByteArray &body, QRandomGenerator &random) {
    // An empty body becomes one byte, so that there is a position to overwrite.
    QByteArray bytes = body.isEmpty() ? QByteArray("x") : body;
    // Between one and eight overwrites. They may hit the same position or write the byte that was
    // already there, so the result can equal the seed, which is why callers may not demand a
    // failure.
    const int flips = 1 + pick(random, 8);
    for (int i = 0; i < flips; ++i)
        bytes[pick(random, int(bytes.size()))] = char(random.bounded(256));
    return bytes;
}

// Gives nullopt both for a seed that is not JSON and for one whose body does not parse. The last
// argument turns exceptions off, so a parse error arrives as a discarded value.
std::optional<Json> parsed(const Seed &seed) {
    if (!seed.isJson())
        return std::nullopt;
    Json document = Json::parse(seed.body.cbegin(), seed.body.cend(), nullptr, false);
    if (document.is_discarded())
        return std::nullopt;
    return document;
}

MutatedAnswer jsonMutation(const Seed &seed, Mutation mutation, QRandomGenerator &random,
                           const MutationContext &context) {
    std::optional<Json> maybe = parsed(seed);
    // File and text seeds end up here for all six content mutations. Bent bytes in such a body may
    // still be a valid file or text, so the verdict leaves both outcomes open.
    if (!maybe)
        return {whole(seed, bentBytes(seed.body, random)), Verdict::mayAccept, QStringLiteral("bent bytes")};
    Json document = std::move(*maybe);
    const auto any = [](const Json &) { return true; };

    switch (mutation) {
    case Mutation::wrongKind: {
        // The root is among the targets, so the whole document may be swapped for a scalar or an
        // empty list. The new value may still suit a lenient reader, hence mayAccept.
        const auto targets = pointers(document, any);
        const auto &at = pickFrom(random, targets);
        document.at(at) = otherKind(document.at(at), random);
        return {whole(seed, dumpWith(document, {})), Verdict::mayAccept,
                QString::fromStdString("kind changed at " + at.to_string())};
    }
    case Mutation::missingKeys: {
        QStringList removed;
        const int count = 1 + pick(random, 3);
        for (int i = 0; i < count; ++i) {
            // The list is built anew in each round, because the key removed before may have held
            // objects whose pointers would no longer resolve. Empty objects are left out, as there
            // is no key to pick from them. When none is left the loop ends early, and a document
            // without objects goes out with its content unchanged.
            const auto objects =
                pointers(document, [](const Json &v) { return v.is_object() && !v.empty(); });
            if (objects.empty())
                break;
            const auto &at = pickFrom(random, objects);
            Json &object = document.at(at);
            auto it = object.begin();
            std::advance(it, pick(random, int(object.size())));
            removed << QString::fromStdString(at.to_string() + "/" + it.key());
            object.erase(it);
        }
        return {whole(seed, dumpWith(document, {})), Verdict::mayAccept,
                QStringLiteral("removed ") + removed.join(u' ')};
    }
    case Mutation::extraKeys: {
        const std::vector<std::string> names{
            "unexpected", "",     "\xd8\xa7\xd8\xb3\xd9\x85", "__proto__", "id ",
            "token",      "x\ny", std::string(300, 'k')};
        const std::vector<Json> values{
            Json(1),       Json("text"), Json::array({1, 2}),         Json::object({{"a", {1}}}),
            Json(nullptr), Json(1e300),  Json(std::string(2000, 'v'))};
        const int count = 1 + pick(random, 5);
        // Collected once for all rounds: adding keys leaves the existing paths valid, unlike the
        // removals in missingKeys. Objects added on the way are not picked themselves.
        auto objects = pointers(document, [](const Json &v) { return v.is_object(); });
        if (objects.empty()) {
            // A list or a scalar: one more element of another shape.
            if (document.is_array())
                document.push_back(Json::object({{"unexpected", 1}}));
            else
                document = Json::object({{"value", document}, {"unexpected", true}});
            return {whole(seed, dumpWith(document, {})), Verdict::mayAccept, QStringLiteral("extra element")};
        }
        // The round number is appended to the name, so two rounds cannot write the same key from
        // the same name: "token" becomes token0 in the first round and token1 in the second. The
        // empty name becomes "0".
        for (int i = 0; i < count; ++i)
            document.at(pickFrom(random, objects))[pickFrom(random, names) + std::to_string(i)] =
                pickFrom(random, values);
        return {whole(seed, dumpWith(document, {})), Verdict::mayAccept, QStringLiteral("extra keys")};
    }
    case Mutation::extremeNumbers: {
        const std::vector<QByteArray> numbers{"1e308",
                                              "-1e308",
                                              "1e400",
                                              "-1e400",
                                              "9223372036854775807",
                                              "-9223372036854775808",
                                              "9223372036854775808",
                                              "18446744073709551616",
                                              "123456789012345678901234567890",
                                              "-1",
                                              "-2147483649",
                                              "2147483648",
                                              "-0",
                                              "0.5",
                                              "4.9e-324",
                                              "1e-400",
                                              "-99999999999"};
        // Prefers real numbers, then other scalars, then any place at all. The last step is needed
        // for documents such as [] or {}, which hold no scalar; the number then replaces the
        // container itself.
        auto targets = pointers(document, [](const Json &v) { return v.is_number(); });
        if (targets.empty())
            targets = pointers(document, [](const Json &v) { return !v.is_structured(); });
        if (targets.empty())
            targets = pointers(document, any);
        const QByteArray number = pickFrom(random, numbers);
        const auto &at = pickFrom(random, targets);
        // The number goes in as text, because values such as 1e400 would not survive being held as
        // a double. Others in the list, such as -1 or 0.5, are ordinary numbers, so the client may
        // accept the answer.
        document.at(at) = kMarker;
        return {whole(seed, dumpWith(document, number)), Verdict::mayAccept,
                QString::fromStdString(at.to_string() + " = ") + QString::fromLatin1(number)};
    }
    case Mutation::deepNesting: {
        // One depth just inside the reader's limit, one just past it and two far beyond. With a
        // limit of 64 these are 56, 65, 256 and 100000.
        const std::vector<int> depths{context.maxDepth - 8, context.maxDepth + 1, context.maxDepth * 4,
                                      100000};
        const int depth = pickFrom(random, depths);
        const bool arrays = random.bounded(2) == 0;
        QByteArray nested;
        // An object level takes six bytes, five to open and one to close; a list level takes two.
        // The reserve covers the larger case, so the buffer does not grow while it is filled.
        nested.reserve(depth * 6 + 8);
        for (int i = 0; i < depth; ++i)
            nested += arrays ? QByteArrayLiteral("[") : QByteArrayLiteral("{\"a\":");
        nested += "1";
        for (int i = 0; i < depth; ++i)
            nested += arrays ? ']' : '}';
        const auto targets = pointers(document, any);
        const auto &at = pickFrom(random, targets);
        const std::string path = at.to_string();
        // Slashes inside a key are escaped as ~1 in a pointer's text, so each slash left is one
        // level. /items/0/price gives 3: with a limit of 64, a nesting of 56 there makes 59 and
        // may be read, while the same nesting nine levels down makes 65 and must fail.
        const int levelsAbove = int(std::count(path.cbegin(), path.cend(), '/'));
        // Only the marker enters the document. The nesting is added to the dumped text, so the
        // library's recursive dump does not have to walk 100000 levels.
        document.at(at) = kMarker;
        // Deeper than the reader's limit (with the levels above it) can
        // only fail; a nesting within the limit may be read.
        const Verdict verdict =
            depth + levelsAbove > context.maxDepth ? Verdict::mustFail : Verdict::mayAccept;
        return {whole(seed, dumpWith(document, nested)), verdict,
                QStringLiteral("depth %1 at %2").arg(depth).arg(QString::fromStdString(at.to_string()))};
    }
    case Mutation::invalidUtf8: {
        const std::vector<QByteArray> texts{"\xff\xfe",         "ab\xc3\x28", "\xed\xa0\x80",
                                            "\xf4\x90\x80\x80", "\xc0\xaf",   "\xe2\x82",
                                            "\\ud800",          "\\udc00x",   "\x80"};
        // Without a string in the document any place will do, since the bytes bring their own
        // quotes and form a string wherever they land.
        auto targets = pointers(document, [](const Json &v) { return v.is_string(); });
        if (targets.empty())
            targets = pointers(document, any);
        // Some entries are broken bytes, others are ASCII escapes of half a surrogate pair. A
        // strict JSON parser refuses both, so the verdict is mustFail. The description shows the
        // text in hex to keep it printable.
        const QByteArray text = pickFrom(random, texts);
        const auto &at = pickFrom(random, targets);
        document.at(at) = kMarker;
        return {whole(seed, dumpWith(document, '"' + text + '"')), Verdict::mustFail,
                QStringLiteral("bytes %1 at %2")
                    .arg(QString::fromLatin1(text.toHex()), QString::fromStdString(at.to_string()))};
    }
    default:
        break;
    }
    return {plainAnswer(seed), Verdict::mayAccept, QStringLiteral("unchanged")};
}

// Error bodies a server or a proxy in front of it may send.
std::pair<QByteArray, QByteArray> oddErrorBody(QRandomGenerator &random) {
    // 400 lines of 46 to 48 bytes, about 19 KB: a stack trace far too long to be shown as a
    // message.
    QByteArray longText;
    for (int i = 0; i < 400; ++i)
        longText += "at com.example.Handler.handle(Handler.java:" + QByteArray::number(i) + ")\n";
    const std::vector<std::pair<QByteArray, QByteArray>> bodies{
        {"text/html", "<!DOCTYPE html><html><head><title>502 Bad Gateway</title></head><body><h1>Bad "
                      "Gateway</h1><p>nginx</p></body></html>"},
        {"text/plain", longText},
        {"text/plain", ""},
        {"application/json", "null"},
        {"application/json", "{\"message\":123}"},
        {"application/json", "{\"message\":null,\"error\":{\"code\":\"E42\"}}"},
        {"application/json", "[\"a\",\"b\"]"},
        {"application/json", "{\"message\":\"The price list is locked by another administrator.\"}"},
        {"application/json", "{not json"},
        {"text/plain", "The workspace name is already taken."},
        {"text/plain", "\xff\xfe\x00\x01 broken"},
        {"application/octet-stream", QByteArray("\x00\x01\x02\x03", 4)},
        {"text/plain", "null"},
        {"text/plain", "java.lang.NullPointerException"},
        {"", "plain words without a type"},
    };
    return pickFrom(random, bodies);
}

// Pairs a status with an unrelated body, so a status may come with HTML, broken JSON or nothing.
// Whatever the body says, the call must fail. Some reasons are empty, which leaves the status line
// ending in a space after the number.
MutatedAnswer errorStatus(const Seed &seed, bool server, QRandomGenerator &random) {
    const std::vector<std::pair<int, QByteArray>> client{{400, "Bad Request"},
                                                         {401, "Unauthorized"},
                                                         {403, "Forbidden"},
                                                         {404, "Not Found"},
                                                         {405, ""},
                                                         {409, "Conflict"},
                                                         {413, "Payload Too Large"},
                                                         {422, "Unprocessable Entity"},
                                                         {429, "Too Many Requests"},
                                                         {451, "Unavailable For Legal Reasons"},
                                                         {499, "Odd"}};
    const std::vector<std::pair<int, QByteArray>> serverSide{{500, "Internal Server Error"},
                                                             {502, "Bad Gateway"},
                                                             {503, "Service Unavailable"},
                                                             {504, "Gateway Timeout"},
                                                             {507, ""},
                                                             {599, "Network Connect Timeout"},
                                                             {999, "Weird"}};
    const auto &[status, reason] = pickFrom(random, server ? serverSide : client);
    const auto [type, body] = oddErrorBody(random);
    // Only the odd body's type is sent. The seed's own content type is not added, so the answer
    // does not carry two of them.
    Headers headers;
    if (!type.isEmpty())
        headers.append({"Content-Type", type});
    // The token of a real answer may come along with an error.
    for (const auto &header : seed.headers)
        headers.append(header);
    return {Wire{HostileServer::answer(status, reason, headers, body)}, Verdict::mustFail,
            QStringLiteral("%1 %2 with %3 bytes of %4")
                .arg(status)
                .arg(QString::fromLatin1(reason))
                .arg(body.size())
                .arg(QString::fromLatin1(type))};
}

} // namespace

// The switch has no default, so a compiler that checks enum switches can report a new mutation
// without a name. The question mark is left for values outside the enum.
QString mutationName(Mutation mutation) {
    switch (mutation) {
    case Mutation::truncatedBody:
        return QStringLiteral("truncated body");
    case Mutation::wrongKind:
        return QStringLiteral("wrong kind");
    case Mutation::missingKeys:
        return QStringLiteral("missing keys");
    case Mutation::extraKeys:
        return QStringLiteral("extra keys");
    case Mutation::extremeNumbers:
        return QStringLiteral("huge and negative numbers");
    case Mutation::deepNesting:
        return QStringLiteral("deep nesting");
    case Mutation::invalidUtf8:
        return QStringLiteral("invalid UTF-8");
    case Mutation::wrongContentLength:
        return QStringLiteral("wrong Content-Length");
    case Mutation::stall:
        return QStringLiteral("stall past the time-out");
    case Mutation::resetMidBody:
        return QStringLiteral("reset mid-body");
    case Mutation::redirectElsewhere:
        return QStringLiteral("redirect elsewhere");
    case Mutation::clientError:
        return QStringLiteral("4xx with an odd body");
    case Mutation::serverError:
        return QStringLiteral("5xx with an odd body");
    }
    return QStringLiteral("?");
}

HostileServer::Wire plainAnswer(const Seed &seed) {
    return whole(seed, seed.body);
}

MutatedAnswer mutate(const Seed &seed, Mutation mutation, QRandomGenerator &random,
                     const MutationContext &context) {
    const Headers headers = seedHeaders(seed);
    const QByteArray full = HostileServer::answer(seed.status, "OK", headers, seed.body);
    // The answer ends with the body, so this is the size of everything before it, blank line
    // included. The stall and reset cases use it to place their cuts.
    const qsizetype headLength = full.size() - seed.body.size();
    // A JSON list or map cut short can only fail to parse; a file or text
    // body may look whole when cut, and a body cut to nothing is an empty
    // answer, which calls that ignore the body accept.
    const std::optional<Json> document = parsed(seed);
    const bool structured = document && document->is_structured();
    // Kept is the number of body bytes the client gets. {"a":1} cut to 3 bytes is {"a and must
    // fail, but a bare 123 cut to 12 is still valid JSON, so scalars may be accepted.
    const auto cutVerdict = [structured](qsizetype kept) {
        return structured && kept > 0 ? Verdict::mustFail : Verdict::mayAccept;
    };

    switch (mutation) {
    case Mutation::truncatedBody: {
        // The cut lies between 0 and size - 1, so a body that is not empty loses at least its last
        // byte. When the length of the cut is announced, HTTP sees a complete answer and only the
        // parser can notice the loss.
        const int cut = seed.body.isEmpty() ? 0 : pick(random, int(seed.body.size()));
        const QByteArray body = seed.body.left(cut);
        if (random.bounded(2) == 0)
            return {Wire{HostileServer::answer(seed.status, "OK", headers, body)}, cutVerdict(cut),
                    QStringLiteral("cut at %1 of %2, length of the cut").arg(cut).arg(seed.body.size())};
        // No length at all: the body ends where the connection closes.
        return {Wire{HostileServer::answer(seed.status, "OK", headers, body, std::nullopt)}, cutVerdict(cut),
                QStringLiteral("cut at %1 of %2, no length").arg(cut).arg(seed.body.size())};
    }
    case Mutation::wrongKind:
    case Mutation::missingKeys:
    case Mutation::extraKeys:
    case Mutation::extremeNumbers:
    case Mutation::deepNesting:
    case Mutation::invalidUtf8:
        return jsonMutation(seed, mutation, random, context);
    case Mutation::wrongContentLength: {
        const qsizetype size = seed.body.size();
        switch (pick(random, 6)) {
        // Announces 1 to 5000 bytes too many: for a body of 100 bytes, 101 to 5100. The close
        // comes before the promised end, so even a body that parses must not count as a success.
        case 0: // more announced than sent, then closed
            return {Wire{HostileServer::answer(seed.status, "OK", headers, seed.body,
                                               QByteArray::number(size + 1 + pick(random, 5000)))},
                    Verdict::mustFail, QStringLiteral("longer announced, closed")};
        // The same shortfall, but the connection stays open, so only the client's time-out can end
        // the wait for the last 10 bytes.
        case 1: // more announced than sent, then silence
            return {Wire{HostileServer::answer(seed.status, "OK", headers, seed.body,
                                               QByteArray::number(size + 10), false),
                         End::stall},
                    Verdict::mustFail, QStringLiteral("longer announced, silent")};
        // The client should see a body of the announced size, so the verdict is that of a cut. The
        // surplus bytes lie ahead of the next answer on that connection and can disturb a later
        // request too.
        case 2: { // less announced: the rest stays on a kept connection
            const qsizetype shorter = size > 0 ? pick(random, int(size)) : 0;
            return {Wire{HostileServer::answer(seed.status, "OK", headers, seed.body,
                                               QByteArray::number(shorter), false),
                         End::keepOpen},
                    cutVerdict(shorter),
                    QStringLiteral("shorter announced (%1 of %2), kept open").arg(shorter).arg(size)};
        }
        case 3:
            return {Wire{HostileServer::answer(
                        seed.status, "OK", headers, seed.body,
                        pickFrom(random, std::vector<QByteArray>{"-5", "abc", "1e3", ""}))},
                    Verdict::mayAccept, QStringLiteral("unreadable length")};
        case 4: { // two different lengths
            // The wrong length goes in with the given headers, and answer() then adds the real one
            // after it. The verdict leaves open which of the two the client goes by, or whether it
            // refuses both.
            Headers twice = headers;
            twice.append({"Content-Length", QByteArray::number(size + 7)});
            return {Wire{HostileServer::answer(seed.status, "OK", twice, seed.body)}, Verdict::mayAccept,
                    QStringLiteral("two lengths")};
        }
        default: // far more than the client ever reads
            return {Wire{HostileServer::answer(seed.status, "OK", headers, seed.body,
                                               QByteArrayLiteral("1099511627776"))},
                    Verdict::mustFail, QStringLiteral("a terabyte announced")};
        }
    }
    case Mutation::stall: {
        switch (pick(random, 4)) {
        case 0:
            return {Wire{{}, End::stall}, Verdict::mustFail, QStringLiteral("nothing sent")};
        case 1:
            // Nine bytes are exactly "HTTP/1.1 ", so the client gets the version but no status.
            return {Wire{full.left(9), End::stall}, Verdict::mustFail, QStringLiteral("in the status line")};
        case 2:
            // Leaves off the last line break, so the headers look complete but the blank line that
            // ends them does not come.
            return {Wire{full.left(headLength - 2), End::stall}, Verdict::mustFail,
                    QStringLiteral("in the headers")};
        // Half the body is sent, rounded down, so a body of one byte sends none of it and still
        // falls short. With an empty body the answer is already complete and may be accepted
        // despite the silence.
        default:
            return {Wire{full.left(headLength + seed.body.size() / 2), End::stall},
                    seed.body.isEmpty() ? Verdict::mayAccept : Verdict::mustFail,
                    QStringLiteral("in the body")};
        }
    }
    case Mutation::resetMidBody: {
        // For a body that is not empty the reset comes at least one byte before the end, so the
        // announced length is not reached. For an empty body it comes after the whole answer,
        // which the client may already have taken as a success.
        const qsizetype at = headLength + (seed.body.isEmpty() ? 0 : pick(random, int(seed.body.size())));
        return {Wire{full.left(at), End::reset}, at < full.size() ? Verdict::mustFail : Verdict::mayAccept,
                QStringLiteral("reset after %1 of %2 bytes").arg(at).arg(full.size())};
    }
    case Mutation::redirectElsewhere: {
        const std::vector<int> statuses{301, 302, 303, 307, 308};
        // The places cover another server, other schemes, an address without a scheme and an empty
        // one. The verdict is mustFail for all of them: a redirect is to be reported as a failure,
        // not followed.
        const std::vector<QByteArray> places{context.elsewhereUrl.toUtf8() + "/moved",
                                             "http://127.0.0.2:9/x",
                                             "ftp://127.0.0.1/file",
                                             "file:///etc/passwd",
                                             "//127.0.0.1:1/x",
                                             ""};
        const int status = pickFrom(random, statuses);
        const QByteArray place = pickFrom(random, places);
        // The seed's headers are left out here, so a token in them does not travel with the
        // redirect.
        Headers redirect{{"Location", place}, {"Content-Type", "text/html"}};
        return {Wire{HostileServer::answer(status, "Moved", redirect, "<a href=\"" + place + "\">moved</a>")},
                Verdict::mustFail, QStringLiteral("%1 to %2").arg(status).arg(QString::fromUtf8(place))};
    }
    case Mutation::clientError:
        return errorStatus(seed, false, random);
    case Mutation::serverError:
        return errorStatus(seed, true, random);
    }
    return {plainAnswer(seed), Verdict::mayAccept, QStringLiteral("unchanged")};
}
