/*
 * Holds what a page was opened with, fixed at construction.
 */
#include "core/navigation/PageEntry.h"

PageEntry::PageEntry(QString path, QString page, QUrlQuery query, QVariant argument, QObject *parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_page(std::move(page))
    , m_query(std::move(query))
    , m_argument(std::move(argument)) {}

// A missing name gives an empty string; "%20" comes back as a space.
QString PageEntry::queryParameter(const QString &name) const {
    return m_query.queryItemValue(name, QUrl::FullyDecoded);
}
