#pragma once

#include <QWidget>

class QGridLayout;
class QVBoxLayout;

// Every component of the interface kit in its states, in sections.
class GalleryPage : public QWidget {
    Q_OBJECT
public:
    explicit GalleryPage(bool arabicSamples, QWidget *parent = nullptr);
    ~GalleryPage() override;

    // Fixes the animated parts on a stable frame.
    void prepareForScreenshot();

Q_SIGNALS:
    // Completes the actions that the busy samples are waiting for.
    void released();

private:
    QString sample(const QString &english, const QString &arabic) const;
    QWidget *section(const QString &title, QWidget *content);
    QWidget *textScale();
    QWidget *buttons();
    QWidget *boxes();
    QWidget *snackBars();
    QWidget *switchesAndLoaders();
    QWidget *pictures();
    QWidget *textAndNavigation();
    QWidget *fieldEditors();

    bool m_arabic = false;
};
