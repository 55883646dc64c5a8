/*
 * Shows the controller's downloads under a fixed title and divider. Only the part below them,
 * m_list, is replaced: rebuildList() runs once at the end of construction and again on each
 * refresh that concerns the list as a whole. Progress of a single download does not need a
 * rebuild, since each DownloadRow listens for its own entry's id.
 */
#include "ui/views/downloads/DownloadsPanel.h"

#include "core/controllers/downloads/DownloadsController.h"
#include "core/services/Translator.h"
#include "ui/kit/FocusOrder.h"
#include "ui/kit/containers/MyDashedDivider.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/views/downloads/DownloadRow.h"
#include "ui/views/downloads/DownloadsBarMetrics.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Counted on both sides of the list: 280 + 2 * 8 makes the panel 296 wide, which leaves the scroll
// area its full listWidth.
constexpr int kPadding = 8;
}

DownloadsPanel::DownloadsPanel(DownloadsController *controller, QWidget *parent)
    : QFrame(parent)
    , m_controller(controller) {
    setObjectName(QStringLiteral("downloadsPanel"));
    setAccessibleName(Translator::translate(QStringLiteral("downloads")));
    setFixedWidth(DownloadsBarMetrics::listWidth + 2 * kPadding);
    setAutoFillBackground(true);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    m_layout->setSpacing(4);
    m_layout->addWidget(new MyText(Translator::translate(QStringLiteral("downloads")), MyTextType::titleSmall,
                                   {.fontWeight = 600}, this));
    m_layout->addWidget(new MyDashedDivider(AdminTheme::content().secondary, this));
    if (m_controller) {
        connect(m_controller, &MyController::refreshed, this, [this](const QStringList &tags) {
            // Rebuilding throws away all rows and the scroll position, so refreshes tagged only
            // with an entry's id are left to the rows.
            if (tags.isEmpty() || tags.contains(DownloadsController::downloadsTag))
                rebuildList();
        });
    }
    rebuildList();
}

// Swaps the old list for a new one made from the controller's present entries. m_list is null on
// the first run and afterwards points to either the message or the scroll area.
void DownloadsPanel::rebuildList() {
    if (m_list) {
        // The old list leaves the layout and is hidden at once, so it neither takes room nor shows
        // beside the new one. Its deletion waits for the event loop, because a rebuild may be set
        // off from a click handler of one of its own rows.
        m_layout->removeWidget(m_list);
        m_list->hide();
        m_list->deleteLater();
    }
    // A controller that is null or already deleted gives an empty list and so the "no downloads"
    // message.
    const auto *controller = m_controller.data();
    const QList<DownloadsController::Entry> entries =
        controller ? controller->downloads() : QList<DownloadsController::Entry>();
    if (entries.isEmpty()) {
        auto *empty = new MyText(Translator::translate(QStringLiteral("no_downloads_found")),
                                 MyTextType::bodySmall, {.muted = true}, this);
        empty->setObjectName(QStringLiteral("noDownloads"));
        m_list = empty;
    } else {
        auto *scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("downloadsList"));
        scroll->setAccessibleName(Translator::translate(QStringLiteral("downloads")));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidgetResizable(true);
        // Three entries give 58 * 3 + 24 = 198 pixels; seven would give 430 and are held at 400,
        // from where the rows scroll.
        scroll->setFixedSize(DownloadsBarMetrics::listWidth,
                             DownloadsBarMetrics::listHeight(int(entries.size())));
        auto *rows = new QWidget(scroll);
        auto *column = new QVBoxLayout(rows);
        column->setContentsMargins(0, 4, 0, 4);
        column->setSpacing(6);
        // In the order the downloads were started.
        for (const auto &entry : entries)
            column->addWidget(new DownloadRow(m_controller, entry, rows));
        // Takes up spare height, so the rows stay together at the top.
        column->addStretch();
        scroll->setWidget(rows);
        m_list = scroll;
    }
    m_layout->addWidget(m_list);
    // Shown now, not on the next turn of the event loop: a list not yet
    // shown takes no room, and the drop-down (sized by hand, outside any
    // layout) would keep the height it had without it.
    m_list->show();
    // Qt puts new widgets at the end of the window's tab chain, so the place has to be set again
    // after each rebuild.
    FocusOrder::placeInPageOrder(m_list);
    // Fits the panel's height to the new list, and so comes after it is added and shown.
    adjustSize();
}
