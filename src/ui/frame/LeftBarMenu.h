#pragma once

#include <QList>
#include <QString>

// The entries of the left menu, top to bottom. Texts are translation keys.
struct LeftBarLink {
    QString text;
    QString route;
};

struct LeftBarEntry {
    enum class Kind { single, sectionLabel, group };
    Kind kind;
    QString text;
    // Icon name in the line-icon font; none for section labels.
    QString icon;
    // The single entry's route.
    QString route;
    QList<LeftBarLink> items;
};

const QList<LeftBarEntry> &leftBarMenu();
