#include "app/FileUtil.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "app/ErrorReport.h"
#include "session/Session.h"

void EnsureFolder(const QString& path) {
    if (!QFileInfo(path).isDir()) {
        QDir().mkdir(path);
    }
}

bool FileExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

void SaveTextToFile(Session& session, const QString& fileName, const QString& text) {
    QFile file(fileName);
    RuntimeError error;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        error = {75, "SaveTextToFile", file.errorString()};
    } else if (file.write((text + "\r\n").toUtf8()) < 0) {
        error = {57, "SaveTextToFile", file.errorString()};
    }
    ReportError(session, "SaveTextToFile", error);
}

QString ByteToBits(quint8 value) {
    QString bits;
    for (int i = 0; i < 8; ++i) {
        bits.append((value >> i) & 1 ? '1' : '0');
    }
    return bits;
}

QString WriteFileAtomically(const QString& path, const QByteArray& contents) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    if (file.write(contents) != contents.size() || !file.commit()) {
        return file.errorString();
    }
    return {};
}

void WaitSeconds(Session& session, int seconds) {
    // Whole seconds since the epoch rather than of the day, so a wait across
    // midnight neither ends early nor hangs.
    const qint64 start = QDateTime::currentMSecsSinceEpoch() / 1000;
    qint64 now = start;
    while (now <= start + seconds) {
        session.frontend.pumpEvents(100);
        now = QDateTime::currentMSecsSinceEpoch() / 1000;
    }
}

QString LanguageCodeFromFileName(const QString& fileName) {
    const qsizetype start = fileName.indexOf('_') + 1;
    const qsizetype dot = fileName.indexOf('.');
    const qsizetype end = dot < 0 ? fileName.size() : dot;
    return end > start ? fileName.mid(start, end - start).toLower() : QString();
}
