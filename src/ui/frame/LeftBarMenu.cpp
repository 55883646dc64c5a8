/*
 * Holds the fixed content of the left menu as one list, built on the first call and returned by
 * reference from then on. Single entries carry their own route, groups leave it empty and keep
 * routes in their links, and section labels have only a text.
 */
#include "ui/frame/LeftBarMenu.h"

#include "core/navigation/Routes.h"

const QList<LeftBarEntry> &leftBarMenu() {
    using Kind = LeftBarEntry::Kind;
    static const QList<LeftBarEntry> menu{
        {Kind::single, "dashboard", "lni-dashboard-square-1", Routes::dashboard, {}},
        {Kind::sectionLabel, "operations", {}, {}, {}},
        {Kind::group,
         "master_tests",
         "lni-layers-1",
         {},
         {{"masterTests", Routes::masterTests}, {"add_master_test", Routes::addMasterTest}}},
        {Kind::group,
         "Workspaces",
         "lni-buildings-1",
         {},
         {{"workspaces", Routes::workspaces}, {"add_workspace", Routes::addWorkspace}}},
        {Kind::sectionLabel, "user", {}, {}, {}},
        {Kind::group,
         "platform_users",
         "lni-user-multiple-4",
         {},
         {{"platform_users", Routes::platformUsers}, {"create_user", Routes::createPlatformUser}}},
    };
    return menu;
}
