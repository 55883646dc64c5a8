/*
 * Gives a master tests controller everything it needs to run without a real server or user. An
 * Environment points the data fixture at a scripted server and fills process-wide places, namely
 * the service locator, the navigator key and the snack bar sink, which its destructor clears
 * again. Tests therefore keep one Environment alive at a time and let it outlive the controllers
 * built on repository(). The free helpers make the server's JSON and read back what was sent.
 */
#pragma once

// What the master tests tests share: the catalogue's repository over a
// scripted server, file dialogs the test answers, a page stack, and the snack
// bars shown.

#include "../data/DataAccessFixture.h"

#include "core/config/di/ServiceLocator.h"
#include "core/config/helpers/FileDialogs.h"
#include "core/config/helpers/MobileExcelHelper.h"
#include "core/config/helpers/MobileFilePicker.h"
#include "core/data/master_test_data/data_sources/MasterTestRemoteDataSource.h"
#include "core/data/master_test_data/repositories/MasterTestRepository.h"
#include "core/navigation/NavigationService.h"
#include "core/services/SnackBarService.h"

#include <QFile>
#include <QQueue>
#include <QUrlQuery>

namespace mastertests {

using dataaccess::Reply;
using dataaccess::Request;

class AnsweredDialogs : public FileDialogs {
public:
    // An empty queue answers like a dismissed dialog, so a test that expects a pick must enqueue a
    // path first. The name filters are ignored.
    QCoro::Task<std::optional<QString>> pickFile(QStringList) override {
        co_return answers.isEmpty() ? std::optional<QString>() : answers.dequeue();
    }
    QCoro::Task<std::optional<QString>> pickFolder() override { co_return std::nullopt; }

    QQueue<std::optional<QString>> answers;
};

// One test object as the server sends it.
inline QByteArray testJson(const QString &id, const QString &name, double active = 1) {
    // id and name go in without JSON escaping, so they must not hold quotes or backslashes.
    return QStringLiteral(R"({"id":"%1","name":"%2","lowest":5,"highest":12.5,"counter":3,"active":%3})")
        .arg(id, name)
        .arg(active)
        .toUtf8();
}

// A page of count tests whose ids start at first ("t0", "t1", ...).
inline QByteArray pageJson(int first, int count, qint64 total) {
    QByteArrayList tests;
    for (int i = first; i < first + count; ++i)
        tests << testJson(QStringLiteral("t%1").arg(i), QStringLiteral("Test %1").arg(i));
    return "{\"content\":[" + tests.join(',') + "],\"totalElements\":" + QByteArray::number(total) + "}";
}

// The value of one query parameter of a request, decoded.
inline QString queryValue(const Request &request, const QString &name) {
    const QString target = QString::fromUtf8(request.target);
    // Without a '?' indexOf gives -1, so the whole target is read as the query.
    const QUrlQuery query(target.mid(target.indexOf(u'?') + 1));
    return query.queryItemValue(name, QUrl::FullyDecoded);
}

// Every "%" of the target starts an escape of two hex digits.
inline bool wellEncoded(const QByteArray &target) {
    for (qsizetype i = target.indexOf('%'); i >= 0; i = target.indexOf('%', i + 1)) {
        // The bound is tested first, so an escape cut short at the end, such as "%4", fails before
        // its missing digit is read.
        if (i + 2 >= target.size() || !std::isxdigit(static_cast<unsigned char>(target[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(target[i + 2])))
            return false;
    }
    return true;
}

class Environment {
public:
    explicit Environment(ScriptedHttpServer::Script script = {})
        : server(std::move(script))
        , fixture(server.url()) {
        dialogs = std::make_shared<AnsweredDialogs>();
        auto &locator = serviceLocator();
        locator.reset();
        auto *data = &fixture;
        auto answered = dialogs;
        // The factory keeps a bare pointer to the fixture, so the locator must drop it before the
        // fixture is destroyed. The dialogs are shared, so answers queued later still reach it.
        locator.registerFactory<MasterTestRepository>(
            [data, answered] { return repositoryOver(*data, answered); });
        locator.registerSingleton<FilePickerHelper>(std::make_shared<MobileFilePicker>(dialogs));
        NavigationService::setNavigatorKey(&navigator);
        SnackBarService::setSink(
            [this](const SnackBarService::Message &message) { snackBars.append(message); });
    }
    // Runs before the members are destroyed, so the globals let go of them while they still exist.
    ~Environment() {
        NavigationService::setNavigatorKey(nullptr);
        SnackBarService::setSink({});
        serviceLocator().reset();
    }

    static std::shared_ptr<MasterTestRepository> repositoryOver(dataaccess::Fixture &data,
                                                                std::shared_ptr<FileDialogs> dialogs) {
        return std::make_shared<MasterTestRepository>(
            std::make_shared<MasterTestRemoteDataSource>(data.mainModule),
            std::make_shared<MobileExcelHelper>(data.mainModule, std::move(dialogs)));
    }
    std::shared_ptr<MasterTestRepository> repository() { return repositoryOver(fixture, dialogs); }

    // A small file the open-file dialog hands out as the workbook.
    QString workbook() {
        const QString path = fixture.dir.filePath(QStringLiteral("tests.xlsx"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // The import test looks for these bytes in the upload. The file is closed, and so flushed,
        // when the function returns.
        file.write("PK-not-really-a-workbook");
        return path;
    }

    QStringList requestLines() const { return dataaccess::requestLines(server); }
    QList<SnackBarService::Message> errors() const {
        QList<SnackBarService::Message> found;
        for (const auto &message : snackBars) {
            if (message.kind == SnackBarService::Kind::error)
                found << message;
        }
        return found;
    }

    // Must stay declared before the fixture, which is built from the server's url.
    ScriptedHttpServer server;
    dataaccess::Fixture fixture;
    std::shared_ptr<AnsweredDialogs> dialogs;
    NavigationService navigator;
    QList<SnackBarService::Message> snackBars;
};

} // namespace mastertests
