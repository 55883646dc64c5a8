#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>

#include <functional>
#include <optional>

// One cell of a table row. Every kind is drawn by the table's delegate; text
// names the cell for a screen reader (the label of a button, what a switch
// turns on, what a spinner waits for).
struct TableCell {
    enum class Kind { text, toggle, button, image, pictureText, twoLines, spinner };

    Kind kind = Kind::text;
    QString text;
    bool on = false;
    // A switch that waits for its change to be saved: drawn dimmed, not
    // clickable.
    bool busy = false;
    QIcon icon;
    QPixmap image;
    // The muted second line of a two-line cell.
    QString detail;
    // Where the picture of a picture-and-text cell comes from ("http..." or
    // "assets..."), and the asset shown while it loads, when it is empty or
    // when it fails.
    QString address;
    QString fallbackAsset;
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
    // A round picture loaded from an address, then the text on at most two
    // lines (the whole text in the tooltip).
    static TableCell pictureText(QString address, QString text, QString fallbackAsset) {
        TableCell cell{Kind::pictureText, std::move(text)};
        cell.address = std::move(address);
        cell.fallbackAsset = std::move(fallbackAsset);
        return cell;
    }
    // A line above a muted one: a date above its time.
    static TableCell twoLines(QString top, QString bottom) {
        TableCell cell{Kind::twoLines, std::move(top)};
        cell.detail = std::move(bottom);
        return cell;
    }
    // A small busy mark; name says what is being waited for.
    static TableCell spinner(QString name) { return {Kind::spinner, std::move(name)}; }
};

// The cells of one record, and its selection where the screen allows one.
struct TableRow {
    QList<TableCell> cells;
    std::optional<bool> selected;
    std::function<void(bool)> onSelectChanged;
    // A row that may not be selected keeps its box off and out of select-all.
    bool selectable = true;
    // Drawn at half strength (a record that is switched off).
    bool dimmed = false;
};
