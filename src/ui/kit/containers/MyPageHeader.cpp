/*
 * Builds the top row of a page by giving a title and a breadcrumb to a wrapping layout, which
 * alone decides whether they share a line.
 */
#include "ui/kit/containers/MyPageHeader.h"

#include "ui/kit/containers/ContainerMetrics.h"
#include "ui/kit/containers/MyWrapLayout.h"
#include "ui/kit/feedback/MyBreadcrumb.h"
#include "ui/kit/text/MyText.h"

MyPageHeader::MyPageHeader(const QString &title, const QList<MyBreadcrumbItem> &items, QWidget *parent,
                           QWidget *mobile)
    : QWidget(parent) {
    MyText::Overrides overrides;
    overrides.fontSize = ContainerMetrics::kHeaderTitlePixelSize;
    overrides.fontWeight = ContainerMetrics::kHeaderTitleWeight;
    m_title = MyText::titleMedium(title, overrides);
    m_breadcrumb = new MyBreadcrumb(items, mobile);
    auto *layout =
        new MyWrapLayout(this, ContainerMetrics::kHeaderSpacing, ContainerMetrics::kHeaderSpacing / 2);
    // This acts on whichever item was added last, so the breadcrumb has to be added after the
    // title.
    layout->setLastItemAtEnd(true);
    layout->addWidget(m_title);
    layout->addWidget(m_breadcrumb);
}
