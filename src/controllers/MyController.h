#pragma once

#include <QObject>
#include <QStringList>

class ThemeCustomizer;

// The base of every screen controller. A view binds each section to a tag
// (or to untagged refreshes) and rebuilds only that section when the
// controller refreshes. Every controller rebuilds its untagged sections when
// the theme mode or the language changes.
class MyController : public QObject {
    Q_OBJECT
public:
    explicit MyController(QObject *parent = nullptr);
    ~MyController() override;

    // No tags: an untagged refresh.
    void refresh(const QStringList &tags = {});

    // What the theme listener reacts to: a different theme mode or language name.
    static bool themeOrLanguageChanged(const ThemeCustomizer &oldSettings,
                                       const ThemeCustomizer &newSettings);

Q_SIGNALS:
    void refreshed(const QStringList &tags);

private:
    int m_themeListener = 0;
};
