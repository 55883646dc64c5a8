#include "dashboard_app/MyApp.h"

#include "config/session/Session.h"
#include "helpers/services/AppNotifier.h"

#include <QLabel>
#include <QVBoxLayout>

MyApp::MyApp(AppNotifier *notifier, QWidget *parent) : QWidget(parent) {
    setWindowTitle(QString());
    resize(1280, 800);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("statusLabel"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    connect(notifier, &AppNotifier::changed, this, &MyApp::rebuild);
    rebuild();
}

void MyApp::rebuild() {
    auto *label = findChild<QLabel *>(QStringLiteral("statusLabel"));
    label->setText(isLoggedIn ? tr("TXP-ADMIN: a stored session was found.") : tr("TXP-ADMIN: not signed in."));
    label->setAccessibleName(label->text());
}
