#pragma once

#include <QObject>
#include <QString>
#include <QUrlQuery>
#include <QVariant>

// One page on the stack: the address it was opened with, the route's page
// name after the guards ran (empty for a path outside the route table), the
// query parameters of the address and the in-memory argument.
class PageEntry : public QObject {
    Q_OBJECT
public:
    PageEntry(QString path, QString page, QUrlQuery query, QVariant argument, QObject *parent);

    const QString &path() const { return m_path; }
    const QString &page() const { return m_page; }
    bool found() const { return !m_page.isEmpty(); }
    QString queryParameter(const QString &name) const;
    const QVariant &argument() const { return m_argument; }

Q_SIGNALS:
    // The page left the stack; result is what it gave back (null when it was
    // closed without one).
    void closed(const QVariant &result);

private:
    QString m_path;
    QString m_page;
    QUrlQuery m_query;
    QVariant m_argument;
};
