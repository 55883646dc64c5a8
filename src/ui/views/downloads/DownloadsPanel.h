#pragma once

#include <QFrame>
#include <QPointer>

class DownloadsController;
class QScrollArea;
class QVBoxLayout;

// The drop-down of the downloads bar: the title, then the entries newest
// first (or "No downloads found"). It rebuilds its list when the list
// changes; each row follows its own entry.
class DownloadsPanel : public QFrame {
    Q_OBJECT
public:
    explicit DownloadsPanel(DownloadsController *controller, QWidget *parent = nullptr);

private:
    void rebuildList();

    QPointer<DownloadsController> m_controller;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_list = nullptr;
};
