#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "session/Session.h"
#include "support/RecordingFrontend.h"
#include "support/SkippingClock.h"

// A session over a fresh temporary data folder with a recording frontend.
// Its link does not sit out the time-outs of an instrument that went silent.
struct TestSession {
    QTemporaryDir dir;
    RecordingFrontend ui;
    std::unique_ptr<Session> session;

    TestSession() : session(std::make_unique<Session>(ui)) {
        session->DataFolder = dir.path() + "/data";
        session->InstallFolder = dir.path() + "/install";
        SkippingClock::Install(session->link);
    }
    Session& operator*() { return *session; }
    Session* operator->() { return session.get(); }
};

// Copies the installation's language files into the data folder and loads one.
void LoadShippedLanguage(Session& session, const QString& code);

// Writes a file, creating its folder.
void WriteFile(const QString& path, const QByteArray& contents);
QByteArray ReadFile(const QString& path);

// Makes a folder read-only for as long as it lives: a read-only bind mount of
// it onto itself when running as root (whom permissions do not stop), else
// its permissions. ok() is false where neither can be done here.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(const QString& path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool ok() const { return ok_; }

  private:
    QString path_;
    bool mounted_ = false;
    bool ok_ = false;
};

// Runs statements straight on a database file, past the program's own
// connection (which would bring an old layout up to date first). Gives the
// first failure, empty when all ran.
QString RunSqlOnFile(const QString& path, const QStringList& statements);

// A tiny file system of a test's own, filled up on request, so writes fail
// as on a full disk. Mounting needs root: elsewhere mounted() is false and the
// test skips.
class FullFileSystem {
  public:
    FullFileSystem();
    ~FullFileSystem();
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }
    // Writes a filler file until no block is left.
    void fill();

  private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};
