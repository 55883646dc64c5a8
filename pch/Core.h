// Third-party headers precompiled once for the layers without widgets: the
// records' headers and Qt's objects, network and QCoro's tasks.
#pragma once

#include "Records.h"

#include <chrono>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <QCoroSignal>
#include <QCoroTask>
#include <QCoroTimer>
