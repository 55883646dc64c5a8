/*
 * Builds a column of fixed height from a picture, an optional retry button and the owner's extra
 * widgets, held in the middle by a stretch at each end. All of it is put together in the
 * constructor, and afterwards the button just passes its click on to the owner's callback.
 */
#include "ui/kit/tables/EmptyTableWidget.h"

#include "ui/kit/tables/TintedSvgPicture.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPictureSpacing = 20;
// The large title style.
constexpr int kRetryPixelSize = 22;

} // namespace

EmptyTableWidget::EmptyTableWidget(std::function<void()> retry, QList<QWidget *> extras, int size,
                                   QWidget *parent)
    : QWidget(parent)
    , m_picture(
          new TintedSvgPicture(QStringLiteral(":/assets/icon/no_data.svg"), AdminTheme::primaryOnSurface())) {
    setFixedHeight(size);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch();
    // The default size of 300 gives a picture 60 wide and 150 high.
    m_picture->setFixedSize(size / 5, size / 2);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    column->addSpacing(kPictureSpacing);
    // Without a callback m_retry stays null, so users of retryButton must check it.
    if (retry) {
        m_retry = new QPushButton(QStringLiteral("Retry?"));
        m_retry->setFlat(true);
        // An English text: its question mark stays at its end in a right-to-left layout.
        m_retry->setLayoutDirection(Qt::LeftToRight);
        m_retry->setCursor(Qt::PointingHandCursor);
        m_retry->setStyleSheet(
            QStringLiteral("QPushButton { border: none; color: %1; font-size: %2px; padding: 4px; }")
                .arg(AdminTheme::primaryOnSurface().name())
                .arg(kRetryPixelSize));
        // The callback is moved into the connection, so retry must not be used after this.
        connect(m_retry, &QPushButton::clicked, this, [retry = std::move(retry)] { retry(); });
        column->addWidget(m_retry, 0, Qt::AlignHCenter);
    }
    // Adding an extra to the layout makes it a child of this widget, which then deletes it.
    for (auto *extra : extras)
        // A wrapping text needs the full width to get its height for it.
        column->addWidget(extra, 0, extra->hasHeightForWidth() ? Qt::Alignment() : Qt::AlignHCenter);
    column->addStretch();
}
