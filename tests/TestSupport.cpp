#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <unistd.h>

void WriteFile(const QString& path, const QByteArray& contents) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(contents);
    }
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void LoadShippedLanguage(Session& session, const QString& code) {
    QDir().mkpath(session.LanguageFolder());
    for (const QString& name : QDir(BIN_DIR "/language").entryList({"*.lng"})) {
        QFile::copy(BIN_DIR "/language/" + name, session.LanguageFolder() + "/" + name);
    }
    session.Lang.strMarker = code;
    session.Lang.LanguageLoad();
}

namespace {

bool run(const QStringList& command) {
    QProcess process;
    process.start(command.first(), command.mid(1));
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString& path) : path_(path) {
    if (::geteuid() == 0) {
        mounted_ =
            run({"mount", "--bind", path, path}) &&
            (run({"mount", "-o", "remount,bind,ro", path}) || (run({"umount", path}), false));
        ok_ = mounted_;
    } else {
        ok_ = QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    // The proof: nothing can be made in it.
    QFile probe(path + "/.write-probe");
    if (ok_ && probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        ok_ = false;
    }
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (mounted_) {
        run({"umount", path_});
    } else {
        QFile::setPermissions(
            path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

QString RunSqlOnFile(const QString& path, const QStringList& statements) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "test-raw");
        db.setDatabaseName(path);
        if (!db.open()) {
            failure = db.lastError().text();
        }
        for (const QString& statement : statements) {
            QSqlQuery q(db);
            if (failure.isEmpty() && !q.exec(statement)) {
                failure = statement + ": " + q.lastError().text();
            }
        }
    }
    QSqlDatabase::removeDatabase("test-raw");
    return failure;
}
