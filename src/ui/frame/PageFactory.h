#pragma once

#include <QHash>
#include <QString>

#include <functional>

class PageEntry;
class QWidget;

// Builds the widget of an open page from its route's page name. A path
// outside the route table, or a route whose page is not part of this build,
// gets the not-found page, inside the frame for a signed-in user.
class PageFactory {
public:
    using Builder = std::function<QWidget *(const PageEntry &entry)>;

    static PageFactory &instance();

    void add(const QString &page, Builder builder);
    bool has(const QString &page) const { return m_builders.contains(page); }
    QWidget *build(const PageEntry &entry) const;
    // The forms reached only from inside the program need what the opening
    // page hands over; typed as an address they have nothing to work on and
    // get the fallback page.
    static bool missesItsArgument(const PageEntry &entry);

private:
    PageFactory();
    QHash<QString, Builder> m_builders;
};
