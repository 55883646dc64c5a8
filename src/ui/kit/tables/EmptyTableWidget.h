#pragma once

#include <QWidget>

#include <functional>

class QPushButton;
class TintedSvgPicture;

// Stands in for a table with nothing to show: the empty-state picture, a
// "Retry?" button when the owner can load again, and the owner's extra
// elements (usually a message).
class EmptyTableWidget : public QWidget {
    Q_OBJECT
public:
    explicit EmptyTableWidget(std::function<void()> retry = {}, QList<QWidget *> extras = {}, int size = 300,
                              QWidget *parent = nullptr);

    // Absent without a retry action.
    QPushButton *retryButton() const { return m_retry; }
    TintedSvgPicture *picture() const { return m_picture; }

private:
    TintedSvgPicture *m_picture;
    QPushButton *m_retry = nullptr;
};
