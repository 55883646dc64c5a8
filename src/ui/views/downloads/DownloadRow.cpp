/*
 * Builds one row of the downloads list around an entry that it reads through m_entry. The
 * constructor creates every child widget once; afterwards refreshFromEntry() only shows, hides and
 * refills them from the entry's present state. Clicks go out through the controller, and changes
 * come back as its refreshed signal carrying the entry's id. The controller is held weakly, so a
 * row that outlives it still paints but no longer cancels or opens anything.
 */
#include "ui/views/downloads/DownloadRow.h"

#include "core/services/Translator.h"
#include "ui/kit/feedback/MyLinearProgress.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/LineIcons.h"
#include "ui/views/downloads/DownloadsBarMetrics.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

DownloadRow::DownloadRow(DownloadsController *controller, DownloadsController::Entry entry, QWidget *parent)
    : QAbstractButton(parent)
    , m_controller(controller)
    , m_entry(std::move(entry)) {
    setObjectName(QStringLiteral("downloadRow"));
    setCursor(Qt::PointingHandCursor);
    // 58 - 6 = 52 pixels: the 6 taken off are the spacing the panel's list puts between rows, so
    // one row with its gap fills rowHeight.
    setFixedHeight(DownloadsBarMetrics::rowHeight - 6);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 4, 6, 4);
    column->setSpacing(2);
    // The name is held to one line because the row's height is fixed; the tooltip carries it in
    // full.
    m_name = new MyText(m_entry->fileName, MyTextType::bodySmall,
                        {.fontSize = DownloadsBarMetrics::fileNameSize, .maxLines = 1}, this);
    m_name->setToolTip(m_entry->fileName);
    column->addWidget(m_name);

    // The bar and the cancel button share a container, so hiding it removes both when the entry
    // ends.
    m_progressRow = new QWidget(this);
    auto *progressLine = new QHBoxLayout(m_progressRow);
    progressLine->setContentsMargins(0, 0, 0, 0);
    progressLine->setSpacing(6);
    m_progress = new MyLinearProgress(std::nullopt, m_progressRow);
    m_progress->setFixedWidth(DownloadsBarMetrics::progressWidth);
    progressLine->addWidget(m_progress);
    m_cancel = new QToolButton(m_progressRow);
    m_cancel->setObjectName(QStringLiteral("cancelDownload"));
    m_cancel->setText(LineIcons::glyph(QStringLiteral("lni-xmark")));
    m_cancel->setFont(LineIcons::font(DownloadsBarMetrics::closeIconSize));
    m_cancel->setAutoRaise(true);
    m_cancel->setCursor(Qt::PointingHandCursor);
    // The file name is part of the accessible name so that several cancel buttons in one list can
    // be told apart.
    m_cancel->setAccessibleName(Translator::translate(QStringLiteral("cancel_download")) +
                                QStringLiteral(" ") + m_entry->fileName);
    m_cancel->setToolTip(Translator::translate(QStringLiteral("cancel_download")));
    progressLine->addWidget(m_cancel);
    progressLine->addStretch();
    column->addWidget(m_progressRow);

    m_status =
        new MyText(QString(), MyTextType::bodySmall, {.fontSize = DownloadsBarMetrics::statusSize}, this);
    m_status->setObjectName(QStringLiteral("downloadStatus"));
    column->addWidget(m_status);

    // The row is the connections' context: these run only while it lives.
    connect(m_cancel, &QToolButton::clicked, this, [this] {
        if (auto *live = m_controller.data()) {
            // The result is not used here: the row changes only when a refresh with its id
            // arrives.
            [[maybe_unused]] auto cancelling = live->cancelDownload(m_entry);
        }
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A press on a running row does nothing.
        if (auto *live = m_controller.data(); live && m_entry && m_entry->finished)
            live->openExcelFile(m_entry->path);
    });
    if (m_controller) {
        connect(m_controller, &MyController::refreshed, this, [this](const QStringList &tags) {
            if (tags.contains(m_entry->id))
                refreshFromEntry();
        });
    }
    // Runs last because it writes to the widgets created above.
    refreshFromEntry();
}

// The order of the tests matters: a running entry gives its percentage whatever else it holds, and
// a finished one counts as failed as soon as failedMsg is set, even to an empty text.
QString DownloadRow::statusText() const {
    if (!m_entry->finished)
        return m_entry->percentText();
    if (m_entry->failedMsg)
        return QStringLiteral("🚫 ") + Translator::translate(QStringLiteral("failed"));
    return QStringLiteral("✅ ") + Translator::translate(QStringLiteral("downloaded"));
}

// Brings the whole row in line with the entry. A running entry at 0.5 gets a half-filled bar, a
// running one without a fraction gets the sliding bar, and an ended one without a fraction gets
// 1.0.
void DownloadRow::refreshFromEntry() {
    const bool running = !m_entry->finished;
    m_progressRow->setVisible(running);
    // An unknown progress slides only while the entry runs; an ended entry
    // leaves a still, full bar behind, so no frame timer outlives it.
    if (const auto fraction = m_entry->fraction(); running && !fraction)
        m_progress->setIndeterminate();
    else
        m_progress->setFraction(fraction.value_or(1.0));
    m_status->setText(statusText());
    m_status->setToolTip(m_entry->failedMsg.value_or(QString()));
    // An empty status is hidden so that it takes no room in the column.
    m_status->setVisible(!m_status->text().isEmpty());
    setAccessibleName(m_entry->fileName + QStringLiteral(", ") + statusText());
    QWidget::update();
}

// Fixed at 264 by 52, so a long file name cannot widen the list.
QSize DownloadRow::sizeHint() const {
    return {DownloadsBarMetrics::listWidth - 16, DownloadsBarMetrics::rowHeight - 6};
}

// QAbstractButton leaves painting to its subclasses. Without hover on a finished entry no brush is
// set, and only the outline is drawn.
void DownloadRow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor outline = AdminTheme::content().secondary;
    outline.setAlpha(isDown() || underMouse() ? 200 : 110);
    painter.setPen(QPen(outline, 1));
    if (underMouse() && m_entry->finished) {
        QColor hover = AdminTheme::content().primary;
        hover.setAlpha(18);
        painter.setBrush(hover);
    }
    // The half-pixel inset centres the one-pixel pen on whole pixels, which keeps the outline
    // sharp and inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}
