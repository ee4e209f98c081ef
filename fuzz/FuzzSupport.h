#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>

#include "session/Session.h"
#include "support/RecordingFrontend.h"

// The input as bytes, without copying.
inline QByteArray FuzzBytes(const uint8_t* data, size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Takes one byte off the front to steer the harness; 0 when there is none.
inline quint8 TakeByte(QByteArray& bytes) {
    if (bytes.isEmpty()) {
        return 0;
    }
    const quint8 value = quint8(bytes.at(0));
    bytes = bytes.mid(1);
    return value;
}

// A session that records its messages instead of showing them; one per run,
// since the parsers only add to it.
inline Session& FuzzSession() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static RecordingFrontend ui;
    static Session session(ui);
    return session;
}

// The parsers that read files get the input through a file of this process.
inline QString WriteFuzzFile(const QByteArray& bytes, const QString& name) {
    static const QString folder = QDir::temp().filePath(
        QStringLiteral("portable-fuzz-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(folder);
    const QString path = folder + '/' + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes);
    }
    return path;
}
