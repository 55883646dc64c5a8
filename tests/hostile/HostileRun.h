#pragma once

// Ten thousand hostile answers (or a few hundred in the test): the
// console's repositories, through the real HTTP modules and interceptors,
// against loopback servers whose every answer is a mutation of a real one.

#include "Mutations.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace hostile {

struct RunOptions {
    quint32 seed = 1;
    int answers = 100;
    // Repositories and servers working side by side.
    int lanes = 8;
    // Connect, send and receive time-out of both HTTP clients.
    int timeoutMs = 400;
    QString seedsFolder;
    // Also given each finished operation's line when set.
    std::function<void(const QString &)> progress;
};

// A run's outcome for one kind of mutation.
struct KindTally {
    int tried = 0;
    int values = 0;
    int failures = 0;
    int mustFail = 0;
    int requests = 0;
};

// An outcome that breaks a rule: a silent success, a message that is not
// readable, a token in a log line or a message, a redirect followed, an
// operation that outlived its time-outs.
struct Fault {
    QString rule;
    QString operation;
    QString mutation;
    QString detail;
    QString message;

    QString toString() const;
};

struct RunReport {
    int tried = 0;
    int requests = 0;
    int hangs = 0;
    int sessionEnds = 0;
    qint64 wallMs = 0;
    qint64 slowestMs = 0;
    QString slowest;
    QMap<int, KindTally> byKind;     // by Mutation
    QMap<QString, int> failureTexts; // the messages shown, with their counts
    QList<Fault> faults;
    QString setupError;

    QString summary() const;
};

// True when a failure text can be shown to an administrator as it is: not
// empty, not "null", not a bare name without a sentence around it, no
// markup, and short.
bool isReadable(const QString &message);

RunReport run(const RunOptions &options);

// The operations every run draws from, by name.
QStringList operationNames();

// Runs every operation once through a recording proxy in front of a running
// txp-server with its demo data, and writes the answers as seeds. Gives an
// error text, or an empty text on success.
QString recordSeeds(const QString &serverUrl, const QString &folder, const QString &phone,
                    const QString &code);

} // namespace hostile
