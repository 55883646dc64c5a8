#include "ui/kit/KitIcons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {
QByteArray pathsOf(KitIcons::Kind kind) {
    switch (kind) {
    case KitIcons::Kind::edit:
        return "<path d='M4 20h4L19 9l-4-4L4 16z'/><path d='M13 7l4 4'/>";
    case KitIcons::Kind::save:
        return "<path d='M5 12.5l4.5 4.5L19 7.5'/>";
    case KitIcons::Kind::close:
        return "<path d='M6 6l12 12M18 6L6 18'/>";
    case KitIcons::Kind::chevronLeft:
        return "<path d='M15 5l-7 7 7 7'/>";
    case KitIcons::Kind::chevronRight:
        return "<path d='M9 5l7 7-7 7'/>";
    case KitIcons::Kind::search:
        return "<circle cx='10.5' cy='10.5' r='6.5'/><path d='M15.5 15.5L20 20'/>";
    case KitIcons::Kind::plus:
        return "<path d='M12 5v14M5 12h14'/>";
    case KitIcons::Kind::arrowForward:
        return "<path d='M5 12h14M13 6l6 6-6 6'/>";
    case KitIcons::Kind::tag:
        return "<path d='M3 12V4h8l9 9-8 8z'/><circle cx='7.5' cy='8.5' r='1.2'/>";
    }
    return {};
}
} // namespace

QIcon KitIcons::icon(Kind kind, const QColor &color, int size) {
    const QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' stroke='" +
        color.name().toLatin1() + "' stroke-width='2' stroke-linecap='round' stroke-linejoin='round'>" +
        pathsOf(kind) + "</svg>";
    QSvgRenderer renderer(svg);
    QIcon result;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(size * scale, size * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        pixmap.setDevicePixelRatio(scale);
        result.addPixmap(pixmap);
    }
    return result;
}
