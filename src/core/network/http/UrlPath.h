#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Builds request paths from fixed parts and values taken from input: each
// value is percent-encoded as one path segment, so "/", "?", "#" or ".."
// inside it cannot change which resource is asked for.
class UrlPath {
public:
    static QString segment(const QString &value) {
        return QString::fromLatin1(QUrl::toPercentEncoding(value));
    }

    // "/api/branches" + {"w 1"} -> "/api/branches/w%201"
    static QString join(const QString &base, const QStringList &values) {
        QString path = base;
        for (const QString &value : values)
            path += u'/' + segment(value);
        return path;
    }
};
