#pragma once

#include <QWidget>

class MyButton;

// Shown for an address the console has no page for (yet): the address, a
// way back to the page it was opened from when there is one, and a way to
// the dashboard.
class NotFoundPage : public QWidget {
    Q_OBJECT
public:
    explicit NotFoundPage(const QString &path, QWidget *parent = nullptr);
    ~NotFoundPage() override;

    // Null when no page lies beneath.
    MyButton *backButton() const { return m_back; }
    MyButton *dashboardButton() const { return m_dashboard; }

private:
    void build();

    QString m_path;
    QWidget *m_content = nullptr;
    int m_themeListener = 0;
    MyButton *m_back = nullptr;
    MyButton *m_dashboard = nullptr;
};
