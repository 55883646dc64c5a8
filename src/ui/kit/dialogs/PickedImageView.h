#pragma once

#include <QImage>
#include <QWidget>

// Shows a local picture scaled to cover its area, centred and cropped, as
// the previews of picked pictures do. A file that is not a readable picture
// leaves the area blank.
class PickedImageView : public QWidget {
    Q_OBJECT
public:
    explicit PickedImageView(const QString &path, QWidget *parent = nullptr);

    const QImage &image() const { return m_image; }
    bool hasImage() const { return !m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Pictures are decoded at most this large on their longer side: a preview
    // never needs more, and a 50-megapixel photo would take ~200 MB whole.
    static constexpr int kMaxSide = 640;

    QImage m_image;
};
