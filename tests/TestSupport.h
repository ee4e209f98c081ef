#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "app/RecordingFrontend.h"
#include "session/Session.h"

// A session over a fresh temporary data folder with a recording frontend.
struct TestSession {
    QTemporaryDir dir;
    RecordingFrontend ui;
    std::unique_ptr<Session> session;

    TestSession() : session(std::make_unique<Session>(ui)) {
        session->DataFolder = dir.path() + "/data";
        session->InstallFolder = dir.path() + "/install";
    }
    Session& operator*() { return *session; }
    Session* operator->() { return session.get(); }
};

// Copies the installation's language files into the data folder and loads one.
void LoadShippedLanguage(Session& session, const QString& code);

// Writes a file, creating its folder.
void WriteFile(const QString& path, const QByteArray& contents);
QByteArray ReadFile(const QString& path);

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
