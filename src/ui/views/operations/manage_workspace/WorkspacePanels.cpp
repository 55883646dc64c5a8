/*
 * Builds the widgets for one column of the page: small local helpers make titles, rows, marks,
 * dividers and scrolling lists, and the public functions assemble them into cards. Each card is a
 * snapshot of the controller's state at the time of the call, so showing newer values means
 * building it again. Control flows back through callbacks that hold the controller in a QPointer,
 * because a widget can outlive it. Switches and the name editor return a coroutine task for their
 * update, while opening a row starts a detached one.
 */
#include "ui/views/operations/manage_workspace/WorkspacePanels.h"

#include "core/async/Detached.h"
#include "core/controllers/operations/workspace/ManageWorkspaceController.h"
#include "core/extensions/StringExtensions.h"
#include "core/services/Translator.h"
#include "core/utils/Utils.h"
#include "records/user/UserModel.h"
#include "ui/kit/buttons/MyButton.h"
#include "ui/kit/containers/MyCard.h"
#include "ui/kit/feedback/MySwitchButton.h"
#include "ui/kit/feedback/PopUpImage.h"
#include "ui/kit/inputs/MyFieldEditor.h"
#include "ui/kit/tables/ShimmerDataTableLoader.h"
#include "ui/kit/text/MyText.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/LineIcons.h"
#include "ui/views/operations/manage_workspace/ManageWorkspaceMetrics.h"
#include "ui/views/operations/manage_workspace/WorkspaceMemberRow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace M = ManageWorkspaceMetrics;
using Controller = ManageWorkspaceController;

namespace {

// The key is read as Latin-1, so it must be a plain ASCII literal. The result follows the language
// at the moment of the call, and a widget that is already built keeps its old text.
QString tr_(const char *key) {
    return Translator::translate(QString::fromLatin1(key));
}

MyCard *card(QWidget *child) {
    MyCard::Options options;
    options.borderRadius = M::cardRadius;
    return new MyCard(child, options);
}

MyText *mutedTitle(const QString &text, int weight) {
    MyText::Overrides look;
    look.fontWeight = weight;
    look.muted = true;
    return MyText::titleSmall(text, look);
}

// The value takes all the spare width through its stretch of 1, which keeps it right beside its
// label instead of spreading the two apart.
QWidget *detailRow(const QString &label, const QString &value) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    layout->setSpacing(M::detailGap);
    layout->addWidget(mutedTitle(label, 700));
    MyText::Overrides look;
    look.muted = true;
    layout->addWidget(MyText::titleSmall(value, look), 1);
    return row;
}

// A yes or no mark in a small circle.
QLabel *statusMark(bool yes) {
    auto *mark =
        new QLabel(LineIcons::glyph(yes ? QStringLiteral("lni-check") : QStringLiteral("lni-xmark")));
    mark->setFont(LineIcons::font(M::statusIconSize));
    mark->setAlignment(Qt::AlignCenter);
    // The size is fixed to a square because the style sheet below rounds the corners by half of
    // that same side. That is what turns the square into a circle, so the two must change
    // together.
    mark->setFixedSize(M::statusMarkSize, M::statusMarkSize);
    // On the dark page the primary itself is too faint to tint with.
    QColor background = yes ? AdminTheme::primaryOnSurface() : QColor::fromRgba(M::dangerRed);
    // Only the background gets the alpha. The glyph keeps its full colour, so it stays readable on
    // the tint.
    background.setAlpha(yes ? M::statusYesAlpha : M::statusNoAlpha);
    const QColor mark_ = yes ? AdminTheme::primaryOnSurface() : QColor(Qt::white);
    mark->setStyleSheet(
        QStringLiteral("QLabel { background: rgba(%1,%2,%3,%4); color: %5; border-radius: %6px; }")
            .arg(background.red())
            .arg(background.green())
            .arg(background.blue())
            .arg(background.alpha())
            .arg(mark_.name())
            .arg(M::statusMarkSize / 2));
    // A font glyph has no meaning when read aloud, so the mark is announced as a translated yes or
    // no, and the row around it carries the label.
    mark->setAccessibleName(Translator::translate(yes ? QStringLiteral("yes") : QStringLiteral("no")));
    return mark;
}

QWidget *statusRow(const QString &label, bool yes) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    layout->addWidget(mutedTitle(label, 700));
    // The stretch pushes the mark to the far edge, so the marks of several rows line up whatever
    // the length of their labels.
    layout->addStretch();
    layout->addWidget(statusMark(yes));
    row->setAccessibleName(label);
    return row;
}

QFrame *divider() {
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    // The single pixel is also assumed by rowList, which adds one to its height for each divider.
    // A thicker line here would make short lists scroll.
    line->setFixedHeight(1);
    QColor color = AdminTheme::content().onBackground;
    color.setAlpha(30);
    line->setStyleSheet(QStringLiteral("QFrame { border: none; background: rgba(%1,%2,%3,%4); }")
                            .arg(color.red())
                            .arg(color.green())
                            .arg(color.blue())
                            .arg(color.alpha()));
    return line;
}

// The rows one under the other with dividers, scrolling past maxHeight.
QWidget *rowList(const QList<QWidget *> &rows, int rowHeight, int maxHeight, const QString &name) {
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins({});
    column->setSpacing(0);
    // A divider goes before each row but the first, so none is left hanging at the top or the
    // bottom.
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0)
            column->addWidget(divider());
        column->addWidget(rows[i]);
    }
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the inner widget follow the width of the scroll area. With the horizontal bar switched
    // off, a wider inner widget would be cut off with no way to reach the rest.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(inner);
    scroll->setAccessibleName(name);
    // The inner widget is a child of the viewport, not of the scroll area itself, hence the two
    // levels in the selector. Without it the list would paint its own background over the card.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    const int count = int(rows.size());
    // The max keeps an empty list at zero dividers instead of minus one.
    const int dividers = std::max(0, count - 1);
    // Three rows need 3 * rowHeight + 2 pixels, and the list gets exactly that until maxHeight
    // caps it and scrolling starts. This holds only if the rows really have the rowHeight passed
    // in, so callers must give both the same constant.
    scroll->setFixedHeight(std::min(count * rowHeight + dividers, maxHeight));
    return scroll;
}

// A named coroutine with parameters by value, like the two after it: the arguments are copied into
// the coroutine frame and stay valid while the update is suspended. A capturing lambda that was
// itself a coroutine would lose its captures once the widget holding it was deleted. If the
// controller is already gone, the task ends at once without doing anything.
QCoro::Task<void> switchBranch(QPointer<Controller> controller, BranchModelPtr branch) {
    if (controller)
        co_await controller->updateBranchActivation(branch);
}

QCoro::Task<void> switchUser(QPointer<Controller> controller, UserModelPtr user) {
    if (controller)
        co_await controller->updateUserActivation(user);
}

// The name is taken by value for the same reason: the editor's text may be gone before the update
// finishes.
QCoro::Task<void> submitName(QPointer<Controller> controller, QString name) {
    if (controller)
        co_await controller->updateWorkspaceName(name);
}

} // namespace

QString WorkspacePanels::decimalText(double value) {
    // Whole numbers below 1e15 keep one decimal, so 2 becomes "2.0". Larger ones and infinity fall
    // through to the general format, as does NaN, which is not equal to itself.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(value, 'f', 1);
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0.3", not
    // "0.30000000000000004". Trailing zeros are dropped by the 'g' format.
    return QString::number(value, 'g', 15);
}

// Can be called before the workspace is loaded, in which case the editor starts with an empty
// name.
QWidget *WorkspacePanels::nameEditor(ManageWorkspaceController *controller) {
    const auto workspace = controller->workspace();
    const QPointer<Controller> owner(controller);
    auto *editor = new MyFieldEditor(workspace ? workspace->name : QString(), std::nullopt,
                                     QStringLiteral("name"), QStringLiteral("workspace 11"),
                                     [owner](QString text) { return submitName(owner, text); });
    editor->setAccessibleName(tr_("workspace_name"));
    return editor;
}

// The workspace must already be loaded, since its fields are read directly. Both widgets passed in
// are reparented into the card through the layout, so they are deleted with it unless the page
// moves them out first.
QWidget *WorkspacePanels::profile(ManageWorkspaceController *controller, QWidget *imagePanel,
                                  QWidget *nameSection) {
    const auto workspace = controller->workspace();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(imagePanel, 0, Qt::AlignHCenter);
    column->addSpacing(M::profileGap);
    column->addWidget(nameSection);
    column->addSpacing(M::profileGap);
    column->addWidget(detailRow(QStringLiteral("Created By:"), workspace->createdBy.value_or(QString())));
    column->addSpacing(M::detailGap);
    column->addWidget(detailRow(QStringLiteral("Created Ar :"),
                                workspace->createdAt ? Utils::getDateStringFromDateTime(*workspace->createdAt)
                                                     : QStringLiteral("----")));
    column->addSpacing(M::detailGap);
    // A missing value counts as no.
    column->addWidget(statusRow(tr_("Has Main Price List"), workspace->hasMainPriceList.value_or(false)));
    column->addSpacing(M::detailGap);
    // The active and verified fields are numbers, and only exactly 1 shows as yes. Any other value
    // shows as no.
    column->addWidget(statusRow(tr_("Active"), workspace->active == 1));
    column->addSpacing(M::detailGap);
    column->addWidget(statusRow(tr_("verified"), workspace->verified == 1));
    auto *panel = card(content);
    panel->setAccessibleName(tr_("workspace_profile"));
    return panel;
}

QWidget *WorkspacePanels::addButton(const QString &key, std::function<void()> onPressed) {
    auto *face = new QWidget;
    auto *row = new QHBoxLayout(face);
    row->setContentsMargins({});
    row->setSpacing(M::addIconGap);
    auto *icon = new QLabel(LineIcons::glyph(QStringLiteral("lni-plus")));
    icon->setFont(LineIcons::font(M::addIconSize));
    icon->setStyleSheet(QStringLiteral("color: white;"));
    row->addWidget(icon);
    MyText::Overrides look;
    look.color = QColor(Qt::white);
    // The same text serves as the visible label and as the accessible name. The name has to be set
    // by hand because the button's face is a widget and not a plain text.
    const QString label = StringExtensions::capitalizeWords(Translator::translate(key));
    row->addWidget(MyText::labelLarge(label, look));
    MyButton::Options options;
    options.borderRadius = M::addButtonRadius;
    options.elevation = 0;
    options.padding = QMargins(16, 10, 16, 10);
    auto *button = new MyButton(face, std::move(onPressed), options);
    button->setAccessibleName(label);
    return button;
}

// Needs a loaded workspace. Its branches come with it, so there is no loading state here as there
// is for the users.
QWidget *WorkspacePanels::branches(ManageWorkspaceController *controller) {
    const auto workspace = controller->workspace();
    const QPointer<Controller> owner(controller);
    QList<QWidget *> rows;
    for (const BranchModelPtr &branch : workspace->branches) {
        // The new position of the switch is ignored: the callback passes on only the branch, and
        // the controller works out the change. The branch pointer is captured by value, so the
        // callback does not depend on the loop variable.
        auto *toggle = new MySwitchButton([owner, branch](bool) { return switchBranch(owner, branch); },
                                          branch->active == 1, M::memberSwitchScale);
        toggle->setSwitchName(branch->name);
        // The console bundles no branch picture: the workspace's stands in.
        auto *picture = new PopUpImage(PopUpImage::workspacePlaceholder, M::rowPictureSize);
        picture->setAccessibleName(branch->name);
        rows << new WorkspaceMemberRow(picture, branch->name, branch->phone.value_or(QString()), toggle,
                                       M::branchRowHeight, [owner, branch] {
                                           // Checked at click time, because the controller may
                                           // have gone since the card was built. The task is
                                           // detached as a click handler has nothing to wait with,
                                           // and the text names the operation.
                                           if (owner)
                                               startDetached(owner->goToAddBranch(branch),
                                                             QStringLiteral("Editing a branch"));
                                       });
    }
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins({});
    column->setSpacing(M::detailGap);
    // Reused as the accessible name of both the list and the card, so the count is announced too,
    // for example "Branches (3)".
    const QString title = QStringLiteral("Branches (%1)").arg(workspace->branches.size());
    column->addWidget(mutedTitle(title, 700));
    // The row height must be the one given to each WorkspaceMemberRow above. With no branches the
    // list gets a height of zero and only the title shows.
    column->addWidget(rowList(rows, M::branchRowHeight, M::branchListMaxHeight, title));
    auto *panel = card(content);
    panel->setAccessibleName(title);
    return panel;
}

QWidget *WorkspacePanels::users(ManageWorkspaceController *controller) {
    // While loading, the skeleton is returned alone, without card or title, since the count in the
    // title is not known yet.
    if (controller->usersLoading()) {
        auto *skeleton = new ShimmerDataTableLoader(1, M::usersSkeletonRows);
        skeleton->setFixedHeight(M::usersSkeletonHeight);
        skeleton->setAccessibleName(tr_("loading_users"));
        return skeleton;
    }
    const QPointer<Controller> owner(controller);
    QList<QWidget *> rows;
    for (const UserModelPtr &user : controller->users()) {
        const QString name = user->userName.value_or(QStringLiteral("UnKnown"));
        // The controller is asked whether the user is active in this workspace, unlike a branch,
        // whose own active field is read directly.
        auto *toggle = new MySwitchButton([owner, user](bool) { return switchUser(owner, user); },
                                          controller->isUserActiveHere(*user), M::memberSwitchScale);
        toggle->setSwitchName(name);
        auto *picture = new PopUpImage(user->imageUrl, M::rowPictureSize);
        picture->setAccessibleName(name);
        rows << new WorkspaceMemberRow(
            picture, name, user->phoneNumber, toggle, M::userRowHeight, [owner, user] {
                if (owner)
                    startDetached(owner->goToAddUser(user), QStringLiteral("Editing a user's access"));
            });
    }
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins({});
    column->setSpacing(M::detailGap);
    const QString title = QStringLiteral("Users (%1)").arg(controller->users().size());
    column->addWidget(mutedTitle(title, 700));
    // With no users the card holds just the title "Users (0)", without the scroll area.
    if (!rows.isEmpty())
        column->addWidget(rowList(rows, M::userRowHeight, M::userListMaxHeight, title));
    auto *panel = card(content);
    panel->setAccessibleName(title);
    return panel;
}
