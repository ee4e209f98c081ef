#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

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
