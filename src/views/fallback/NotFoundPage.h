#pragma once

#include <QWidget>

// Shown for an address the console has no page for, with a way back to the
// dashboard.
class NotFoundPage : public QWidget {
    Q_OBJECT
public:
    explicit NotFoundPage(const QString &path, QWidget *parent = nullptr);
};
