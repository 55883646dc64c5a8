#pragma once

#include <QWidget>

// Shown instead of a form that was opened without what its opening page
// hands over (for example from a typed address): an empty bar and a button
// back to the dashboard.
class FallbackPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString message = QStringLiteral("This session is expired , please back to home ");

    explicit FallbackPage(QWidget *parent = nullptr);
};
