#pragma once

#include <QFrame>
#include <QPoint>

class QTimer;
class MyText;
class QToolButton;

// The shown form of a TarvexProSnackBar: a rounded strip with the message and
// a close button, placed at the bottom of its window. It goes away after its
// duration, on the close button, or when swiped upward.
class SnackBarView : public QFrame {
    Q_OBJECT
public:
    static constexpr int leftMargin = 20;
    static constexpr int bottomMargin = 30;
    static constexpr int cornerRadius = 8;

    SnackBarView(QWidget *window, const QString &message, int durationMs, const QColor &background,
                 const QColor &textColor);

    QString message() const { return m_message; }
    QColor background() const { return m_background; }
    QColor textColor() const { return m_textColor; }
    int durationMs() const;
    QTimer *dismissTimer() const { return m_timer; }
    QToolButton *closeButton() const { return m_close; }

    void dismiss();
    void place();

Q_SIGNALS:
    void dismissed();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_message;
    QColor m_background;
    QColor m_textColor;
    QTimer *m_timer = nullptr;
    QToolButton *m_close = nullptr;
    QPoint m_pressAt;
};
