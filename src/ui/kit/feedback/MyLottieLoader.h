#pragma once

#include <QBasicTimer>
#include <QImage>
#include <QWidget>

#include <memory>

namespace rlottie {
class Animation;
}

// Plays a JSON vector animation (the loading animation by default) in a loop.
// Frames are rendered only while the widget is visible.
class MyLottieLoader : public QWidget {
    Q_OBJECT
public:
    static inline const QString defaultAnimation = QStringLiteral(":/assets/animations/loading.json");

    explicit MyLottieLoader(QSize size, const QString &resource = defaultAnimation,
                            QWidget *parent = nullptr);
    ~MyLottieLoader() override;

    bool isLoaded() const { return m_animation != nullptr; }
    bool isAnimating() const { return m_timer.isActive(); }
    int frameCount() const;
    int currentFrame() const { return m_frame; }
    // Renders the given frame now (the gallery and tests show a fixed frame).
    void showFrame(int frame);
    QSize sizeHint() const override { return m_size; }
    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void renderFrame();

    std::unique_ptr<rlottie::Animation> m_animation;
    QSize m_size;
    QImage m_image;
    QBasicTimer m_timer;
    int m_frame = 0;
    int m_frameMs = 33;
    qreal m_opacity = 1;
};
