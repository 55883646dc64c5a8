#pragma once

#include <QImage>
#include <QWidget>

// A full-size picture decoded from a BlurHash text, stretched to fill, drawn
// at an opacity over a plain background colour.
class BlurHashBackground : public QWidget {
    Q_OBJECT
public:
    BlurHashBackground(const QString &hash, QWidget *parent = nullptr);

    // Null until decoded; stays null for a text that is not a valid hash.
    const QImage &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void decode();

    QString m_hash;
    QImage m_picture;
    bool m_decoded = false;
};
