#pragma once

#include <QDialog>

class QGraphicsView;

// The whole picture in a bordered box that pans by dragging and zooms with
// the wheel.
class EnlargedImageDialog : public QDialog {
    Q_OBJECT
public:
    EnlargedImageDialog(const QImage &image, QWidget *parent = nullptr);

    QGraphicsView *view() const { return m_view; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QGraphicsView *m_view = nullptr;
};
