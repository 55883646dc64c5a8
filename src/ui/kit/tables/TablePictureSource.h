#pragma once

#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

// The pictures of a table's picture-and-text cells. A network picture comes
// from the process's picture cache or is downloaded once; until it arrives,
// and when its address is empty or its download fails, the cell shows its
// fallback asset. Nothing runs while no download is under way.
class TablePictureSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    struct Picture {
        QImage image;
        // Names the picture for the drawn-picture cache.
        QString key;
    };

    // What to draw now for the address; starts its download when needed.
    Picture picture(const QString &address, const QString &fallbackAsset);
    // The address's own picture, once it is there (nothing for a fallback).
    QImage loaded(const QString &address) const;
    bool isDownloading(const QString &address) const { return m_downloading.contains(address); }

Q_SIGNALS:
    // A download ended, with its picture or without: cells of the address
    // draw again.
    void arrived(const QString &address);

private:
    void download(const QString &address);
    static QImage asset(const QString &path);

    QSet<QString> m_downloading;
    // Not asked again by this table: every repaint would start a new download.
    QSet<QString> m_failed;
};
