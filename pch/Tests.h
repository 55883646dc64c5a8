// Third-party headers precompiled once and shared by every test program.
#pragma once

#include "Ui.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
