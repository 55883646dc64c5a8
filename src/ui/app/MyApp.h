#pragma once

#include <QWidget>

class NavigationService;
class PageStackView;

// The application window: hosts the page stack, which starts at the
// dashboard (the guards turn that into the login or profile page when
// needed), and gives the session end its way to the screen.
class MyApp : public QWidget {
    Q_OBJECT
public:
    explicit MyApp(QWidget *parent = nullptr);
    ~MyApp() override;

    NavigationService *navigation() const { return m_navigation; }
    PageStackView *pages() const { return m_pages; }

private:
    NavigationService *m_navigation;
    PageStackView *m_pages;
};
