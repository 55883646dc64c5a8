#pragma once

#include "ui/views/account/ImageUploaderController.h"

#include <QWidget>

#include <optional>

class MyCircleLoader;
class QToolButton;

// A round picture with an edit button that picks a new one: the picked file
// when there is one, otherwise the current picture's address, otherwise the
// default avatar. When a current address was given, a close button drops a
// newly picked file again.
class ImageUploaderWidget : public QWidget {
    Q_OBJECT
public:
    enum class Shown { picked, current, avatar };

    ImageUploaderWidget(int size, ImageUploaderController::Action action,
                        std::optional<QString> currentUrl = std::nullopt, QWidget *parent = nullptr);

    ImageUploaderController *controller() const { return m_controller; }
    Shown shown() const;
    QWidget *picture() const { return m_picture; }
    QToolButton *editButton() const { return m_editButton; }
    QToolButton *closeButton() const { return m_closeButton; }
    MyCircleLoader *progress() const { return m_progress; }

    // Drops the picked file and tells the action.
    void reset();

    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuildPicture();
    void refreshButtons();
    void place();

    int m_size;
    std::optional<QString> m_currentUrl;
    ImageUploaderController *m_controller;
    QWidget *m_picture = nullptr;
    QToolButton *m_editButton = nullptr;
    QToolButton *m_closeButton = nullptr;
    MyCircleLoader *m_progress = nullptr;
};
