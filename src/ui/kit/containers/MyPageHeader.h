#pragma once

#include "ui/kit/MyConstant.h"

#include <QList>
#include <QWidget>

class MyBreadcrumb;
class MyText;

// The top row of a page: the title at the start (18, weight 600) and the
// breadcrumb at the end; when both do not fit on one line, the breadcrumb
// goes under the title. Mirrored in right-to-left layouts. A page may give a
// widget (a back button) that stands in for the breadcrumb on extra small
// windows.
class MyPageHeader : public QWidget {
    Q_OBJECT
public:
    MyPageHeader(const QString &title, const QList<MyBreadcrumbItem> &items, QWidget *parent = nullptr,
                 QWidget *mobile = nullptr);

    MyText *title() const { return m_title; }
    MyBreadcrumb *breadcrumb() const { return m_breadcrumb; }

private:
    MyText *m_title;
    MyBreadcrumb *m_breadcrumb;
};
