#pragma once

#include <QWidget>

#include <memory>

class MyFormValidator;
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
    QWidget *grid();
    QWidget *form();
    QWidget *table();
    QWidget *emptyAndShimmers();

    bool m_arabic = false;
    // The form section's fields; its inputs outlive it safely (they hold it weakly).
    std::unique_ptr<MyFormValidator> m_validator;
};
