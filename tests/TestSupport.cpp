#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

void LoadShippedLanguage(Session& session, const QString& code) {
    QDir().mkpath(session.LanguageFolder());
    for (const QString& name : QDir(BIN_DIR "/language").entryList({"*.lng"})) {
        QFile::copy(BIN_DIR "/language/" + name, session.LanguageFolder() + "/" + name);
    }
    session.Lang.strMarker = code;
    session.Lang.LanguageLoad();
}

FullFileSystem::FullFileSystem() {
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
    while (filler.write(block) > 0) {
    }
}
