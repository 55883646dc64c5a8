#pragma once

#include <QString>

#include <functional>

// The console's shared constants: radii, the standard side spacing and the
// home item that every breadcrumb starts with.
struct MyBreadcrumbItem {
    QString name;
    QString route; // empty: no route
    bool active = false;
    std::function<void()> action; // runs instead of opening the route
};

struct MyConstantData {
    int containerRadius = 4;
    int cardRadius = 4;
    int buttonRadius = 4;
    int sideSpacing = 24;
    MyBreadcrumbItem defaultBreadCrumbItem{QStringLiteral("Tarvex"), QStringLiteral("/dashboard"), false, {}};
};

class MyConstant {
public:
    static MyConstantData &constant() {
        static MyConstantData data;
        return data;
    }
};
