#pragma once

#include <QString>

#include <functional>

class ManageWorkspaceController;
class QWidget;

// The side column of the manage workspace page: the profile card, the add
// buttons, and the branches and users cards, built from the controller's
// state (each is built again when its section refreshes).
namespace WorkspacePanels {

// The card of the picture, the name editor, the creation details and the
// three status rows; the picture panel and the name section are the page's.
QWidget *profile(ManageWorkspaceController *controller, QWidget *imagePanel, QWidget *nameSection);
// The name of the workspace, changed in place.
QWidget *nameEditor(ManageWorkspaceController *controller);
// A white icon and label on the primary colour.
QWidget *addButton(const QString &key, std::function<void()> onPressed);
QWidget *branches(ManageWorkspaceController *controller);
QWidget *users(ManageWorkspaceController *controller);
// "2.0" for two, "0.15" for 0.15: the way fees are written on the page.
QString decimalText(double value);

} // namespace WorkspacePanels
