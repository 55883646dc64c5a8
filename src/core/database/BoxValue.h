#pragma once

#include <QByteArray>
#include <QString>

#include <any>
#include <variant>
#include <vector>

// A record as a box holds it: the type id of its codec and the decoded
// record itself.
struct BoxRecordValue {
    int typeId = 0;
    std::any record;
};

// One value of a box, as the reader decodes it: absent, a flag, an integer,
// a real, a text, bytes, a list of values or a record of a registered type.
class BoxValue {
public:
    enum class Kind { Null, Bool, Int, Double, String, Bytes, List, Record };
    using List = std::vector<BoxValue>;

    BoxValue() = default;
    BoxValue(std::nullptr_t) {}
    BoxValue(bool value)
        : m_data(value) {}
    BoxValue(qint64 value)
        : m_data(value) {}
    BoxValue(int value)
        : m_data(qint64{value}) {}
    BoxValue(double value)
        : m_data(value) {}
    BoxValue(QString value)
        : m_data(std::move(value)) {}
    BoxValue(const char *) = delete; // say QStringLiteral or QByteArray explicitly
    BoxValue(QByteArray value)
        : m_data(std::move(value)) {}
    BoxValue(List value)
        : m_data(std::move(value)) {}
    BoxValue(BoxRecordValue value)
        : m_data(std::move(value)) {}

    Kind kind() const { return static_cast<Kind>(m_data.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // Each accessor throws FormatException naming both kinds when the value
    // holds another kind.
    bool toBool() const;
    qint64 toInt() const;
    double toDouble() const;
    const QString &toString() const;
    const QByteArray &toBytes() const;
    const List &toList() const;
    const BoxRecordValue &toRecord() const;

    // "a flag", "an integer", ... for error messages.
    static QString kindName(Kind kind);

private:
    void expect(Kind wanted) const;

    std::variant<std::monostate, bool, qint64, double, QString, QByteArray, List, BoxRecordValue> m_data;
};
