#pragma once

#include <QPixmap>
#include <QWidget>

// A picture from an SVG file, recoloured with one colour (its alpha kept),
// rendered once per size.
class TintedSvgPicture : public QWidget {
    Q_OBJECT
public:
    TintedSvgPicture(QString path, QColor color, QWidget *parent = nullptr);

    void setColor(QColor color);
    bool isLoaded() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_path;
    QColor m_color;
    QPixmap m_rendered;
};
