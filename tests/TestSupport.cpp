/*
 * Helpers for tests that need files, a shipped language, a raw database connection or a file
 * system that refuses writes. ReadOnlyFolder and FullFileSystem are scope guards: the constructor
 * changes the file system and records whether that worked, and the destructor undoes the change.
 * Tests read ok() or mounted() and skip when the change could not be made. WriteFile and ReadFile
 * ignore failures, and ReadFile gives an empty array when the file cannot be opened.
 */
#include "TestSupport.h"
#include "lang/Lang.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <unistd.h>

#include <sys/mount.h>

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

// Every shipped .lng file is copied before loading, because the session loads languages from its
// own language folder. A file that is already there keeps its contents, since QFile::copy does not
// overwrite.
void LoadShippedLanguage(Session& session, const QString& code) {
    QDir().mkpath(session.LanguageFolder());
    for (const QString& name : QDir(BIN_DIR "/language").entryList({"*.lng"})) {
        QFile::copy(BIN_DIR "/language/" + name, session.LanguageFolder() + "/" + name);
    }
    session.Lang.strMarker = code;
    session.Lang.LanguageLoad();
}

ReadOnlyFolder::ReadOnlyFolder(const QString& path) : path_(path) {
    const QByteArray target = QFile::encodeName(path);
    // Permission checks do not stop root, so for root only a read-only bind mount works. The
    // second mount call makes the bind read-only and is tried only if the first one worked.
    if (::geteuid() == 0) {
        mounted_ = ::mount(target.constData(), target.constData(), nullptr, MS_BIND, nullptr) == 0;
        ok_ = mounted_ && ::mount(nullptr, target.constData(), nullptr,
                                  MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    } else {
        ok_ = QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    // The proof: nothing can be made in it.
    QFile probe(path + "/.write-probe");
    // If a file can still be created, the folder is not really read-only: the probe file is
    // removed and ok_ is set to false.
    if (ok_ && probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        ok_ = false;
    }
}

ReadOnlyFolder::~ReadOnlyFolder() {
    // MNT_DETACH unmounts lazily, so a handle still open in the folder does not make the unmount
    // fail. The other branch gives the owner read, write and execute again.
    if (mounted_) {
        ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
    } else {
        QFile::setPermissions(
            path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

QString RunSqlOnFile(const QString& path, const QStringList& statements) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString failure;
    {
        // A named connection keeps this apart from the program's default connection. The inner
        // block destroys db and every query before removeDatabase, which expects no live handles
        // to that connection.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "test-raw");
        db.setDatabaseName(path);
        if (!db.open()) {
            failure = db.lastError().text();
        }
        for (const QString& statement : statements) {
            QSqlQuery q(db);
            // Once a statement fails, the later ones are skipped, so the message names the first
            // failing statement.
            if (failure.isEmpty() && !q.exec(statement)) {
                failure = statement + ": " + q.lastError().text();
            }
        }
    }
    QSqlDatabase::removeDatabase("test-raw");
    return failure;
}

FullFileSystem::FullFileSystem() {
    // Mounts a 64 KiB tmpfs over the temporary folder. This needs root; otherwise mount fails and
    // mounted_ stays false.
    mounted_ = dir_.isValid() && ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(),
                                         "tmpfs", 0, "size=64k") == 0;
}

FullFileSystem::~FullFileSystem() {
    if (mounted_) {
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
}

void FullFileSystem::fill() {
    QFile filler(dir_.path() + "/filler");
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return;
    }
    const QByteArray block(4096, 'x');
    // The file is unbuffered, so each block goes straight to the file system and a full disk shows
    // up as a failed write, which ends the loop.
    while (filler.write(block) > 0) {
    }
}
