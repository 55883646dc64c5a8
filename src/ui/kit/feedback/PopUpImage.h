#pragma once

#include <QImage>
#include <QVariantAnimation>
#include <QWidget>

#include <optional>

class MyLottieLoader;

// A circular picture, cropped to fill size x size. The address picks the
// source: "http..." a network picture (through the process's network manager
// and the in-memory cache), "assets..." a bundled asset, anything else the
// placeholder (also when the network picture fails). A tap can open the whole picture in a zoomable view.
class PopUpImage : public QWidget {
    Q_OBJECT
    // Opened in full by a screen reader as by a tap, once there is a picture.
    Q_PROPERTY(bool pressable READ isPressable)
public:
    enum class Source { network, asset, placeholder };

    // The theme's pictures: a user without a picture, and a workspace without a logo.
    static inline const QString defaultPlaceholder = QStringLiteral("assets/images/avatar/male.svg");
    static inline const QString workspacePlaceholder =
        QStringLiteral("assets/images/placeholder/workspace.svg");
    static constexpr int fadeMs = 2000;
    static constexpr qreal fadeLow = 0.1;

    PopUpImage(const std::optional<QString> &address, int size,
               const std::optional<QString> &placeholder = {}, bool enlargeOnTap = true,
               QWidget *parent = nullptr);

    static Source sourceOf(const std::optional<QString> &address);
    Source source() const { return sourceOf(m_address); }
    // The asset shown when there is no usable address.
    QString placeholderAsset() const;
    bool isLoading() const { return m_loading; }
    bool hasFailed() const { return m_failed; }
    const QImage &image() const { return m_image; }
    // The loading animation; only network pictures that download have one.
    MyLottieLoader *loader() const { return m_loader; }
    QVariantAnimation *fade() const { return m_fade; }

    // Opens the whole picture in a dialog that pans and zooms.
    void enlarge();
    bool isPressable() const { return m_enlargeOnTap && !m_image.isNull(); }
    // What a tap does.
    Q_INVOKABLE void press();

Q_SIGNALS:
    void finished(bool ok);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fetch(const QString &address);
    void showLoaded(const QImage &image);
    void showFailure();
    static QImage loadAsset(const QString &path);

    std::optional<QString> m_address;
    std::optional<QString> m_placeholder;
    bool m_enlargeOnTap = true;
    QImage m_image;
    bool m_loading = false;
    bool m_failed = false;
    MyLottieLoader *m_loader = nullptr;
    QVariantAnimation *m_fade = nullptr;
};
