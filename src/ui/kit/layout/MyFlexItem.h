#pragma once

#include "core/utils/responsive/MyScreenMedia.h"

#include <QString>

class QLayoutItem;

// One element of a MyFlex with its sizes spec ("lg-8 md-12"; empty means the
// full width everywhere).
struct MyFlexItem {
    QLayoutItem *item = nullptr;
    QString sizes;
    MyScreenMediaMap<int> flex;
    MyScreenMediaMap<MyDisplayType> display;

    MyFlexItem(QLayoutItem *layoutItem, QString spec)
        : item(layoutItem)
        , sizes(std::move(spec))
        , flex(MyScreenMedia::getFlexedDataFromString(sizes))
        , display(MyScreenMedia::getDisplayDataFromString(sizes)) {}
};
