#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>

#include <functional>
#include <optional>

// One cell of a table row. Every kind is drawn by the table's delegate; text
// names the cell for a screen reader (the label of a button, what a switch
// turns on).
struct TableCell {
    enum class Kind { text, toggle, button, image };

    Kind kind = Kind::text;
    QString text;
    bool on = false;
    // A switch that waits for its change to be saved: drawn dimmed, not
    // clickable.
    bool busy = false;
    QIcon icon;
    QPixmap image;
    std::function<void()> onPressed;
    std::function<void(bool)> onToggled;

    static TableCell label(QString text) { return {Kind::text, std::move(text)}; }
    static TableCell toggle(QString name, bool on, std::function<void(bool)> onToggled, bool busy = false) {
        TableCell cell{Kind::toggle, std::move(name), on, busy};
        cell.onToggled = std::move(onToggled);
        return cell;
    }
    static TableCell button(QString label, std::function<void()> onPressed, QIcon icon = {}) {
        TableCell cell{Kind::button, std::move(label)};
        cell.icon = std::move(icon);
        cell.onPressed = std::move(onPressed);
        return cell;
    }
    static TableCell picture(QString name, QPixmap image) {
        TableCell cell{Kind::image, std::move(name)};
        cell.image = std::move(image);
        return cell;
    }
};

// The cells of one record, and its selection where the screen allows one.
struct TableRow {
    QList<TableCell> cells;
    std::optional<bool> selected;
    std::function<void(bool)> onSelectChanged;
};
