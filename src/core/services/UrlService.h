#pragma once

#include <QString>

// The address of the page on show, as the menus compare it with their routes.
class UrlService {
public:
    // The current page's path with every "brovane/web/" removed; empty
    // before the page stack exists.
    static QString getCurrentUrl();
};
