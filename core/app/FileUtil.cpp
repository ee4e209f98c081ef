#include "app/FileUtil.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

FileTarget CheckFileTarget(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return FileTarget::Replaceable;  // missing: made new; else opening says why
    }
    if (!S_ISREG(info.st_mode)) {
        return FileTarget::NotRegular;
    }
    return info.st_nlink > 1 ? FileTarget::HardLinked : FileTarget::Replaceable;
}

QString RefusedTargetText(Session& session, FileTarget target, const QString& path) {
    const char* key = target == FileTarget::HardLinked ? "TxtFile_002" : "TxtFile_001";
    return session.Texts[key] + ' ' + QDir::toNativeSeparators(path);
}

WholeFileWriter::WholeFileWriter(const QString& path) : file_(path) {}

bool WholeFileWriter::open() {
    target_ = CheckFileTarget(file_.fileName());
    if (target_ == FileTarget::NotRegular) {
        return fail(QStringLiteral("not a regular file"));
    }
    if (target_ == FileTarget::HardLinked) {
        return fail(QStringLiteral("the file has further hard links"));
    }
    // Unbuffered, so a write that fails says so at once and in the system's words.
    return file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || fail(file_.errorString());
}

bool WholeFileWriter::write(QByteArrayView bytes) {
    // A short write is repeated: the next attempt gives the reason, such as a full disk.
    while (error_.isEmpty() && !bytes.isEmpty()) {
        const qint64 written = file_.write(bytes.data(), bytes.size());
        if (written <= 0) {
            return fail(file_.errorString());
        }
        bytes = bytes.sliced(written);
    }
    return error_.isEmpty();
}

bool WholeFileWriter::commit() {
    if (!error_.isEmpty()) {
        return false;
    }
#ifdef Q_OS_UNIX
    // Some file systems only report a full disk when the data reach it.
    if (::fsync(file_.handle()) != 0) {
        return fail(qt_error_string(errno));
    }
#endif
    return file_.commit() || fail(file_.errorString());
}

bool WholeFileWriter::fail(const QString& reason) {
    if (error_.isEmpty()) {
        error_ = reason.isEmpty() ? QStringLiteral("unknown error") : reason;
    }
    file_.cancelWriting();
    return false;
}

QString WriteFileAtomically(const QString& path, const QByteArray& contents) {
    WholeFileWriter file(path);
    if (file.open() && file.write(contents)) {
        file.commit();
    }
    return file.error();
}

namespace {

UserFile userFileFault(UserFile file, UserFile::Fault fault, int error = 0) {
    file.fault = fault;
    file.bytes.clear();
    file.error = error != 0 ? qt_error_string(error) : QString();
    return file;
}

// Reads to the end; one byte more than the limit is enough to refuse a file
// that grew after it was looked at.
UserFile readOpenFile(int fd, UserFile file) {
    constexpr qint64 kChunk = 65536;
    while (file.bytes.size() <= file.limit) {
        const qsizetype start = file.bytes.size();
        file.bytes.resize(start + qsizetype(qMin(kChunk, file.limit + 1 - start)));
        const ssize_t got =
            ::read(fd, file.bytes.data() + start, size_t(file.bytes.size() - start));
        if (got < 0 && errno == EINTR) {
            file.bytes.resize(start);
            continue;
        }
        if (got < 0) {
            return userFileFault(file, UserFile::Fault::Unreadable, errno);
        }
        file.bytes.resize(start + got);
        if (got == 0) {
            return file;
        }
    }
    return userFileFault(file, UserFile::Fault::TooLarge);
}

}  // namespace

UserFile ReadUserFile(const QString& path, qint64 maxBytes) {
    UserFile file;
    file.limit = maxBytes;
    // Not waiting in open: a pipe without a writer would hold it for ever.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return userFileFault(
            file, errno == ENOENT ? UserFile::Fault::Missing : UserFile::Fault::Unreadable, errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        file = userFileFault(file, UserFile::Fault::Unreadable, errno);
    } else if (!S_ISREG(info.st_mode)) {
        file = userFileFault(file, UserFile::Fault::NotRegular);
    } else if (info.st_size > maxBytes) {
        file = userFileFault(file, UserFile::Fault::TooLarge);
    } else {
        file = readOpenFile(fd, file);
    }
    ::close(fd);
    return file;
}

QString UserFileFaultText(Session& session, const UserFile& file) {
    switch (file.fault) {
        case UserFile::Fault::NotRegular:
            return session.Texts["TxtFile_004"];
        case UserFile::Fault::TooLarge:
            return session.Texts["TxtFile_005"].arg(file.limit);
        default:
            return file.error;
    }
}

void WaitSeconds(Session& session, int seconds) {
    // Up to the end of the wall clock's second `seconds` after now, as it
    // always was (2 to 3 s for 2), timed by the link's clock so that tests
    // need not sit through it.
    const qint64 epochMs = QDateTime::currentMSecsSinceEpoch();
    const qint64 total = (epochMs / 1000 + seconds + 1) * 1000 - epochMs;
    LinkClock& clock = *session.link.clock;
    const qint64 start = clock.nowMs();
    while (clock.nowMs() - start < total) {
        clock.wait(100);
    }
}

QString LanguageCodeFromFileName(const QString& fileName) {
    const qsizetype start = fileName.indexOf('_') + 1;
    const qsizetype dot = fileName.indexOf('.');
    const qsizetype end = dot < 0 ? fileName.size() : dot;
    return end > start ? fileName.mid(start, end - start).toLower() : QString();
}

QString WithDefaultSuffix(const QString& path, const QString& suffix) {
    return QFileInfo(path).fileName().contains('.') ? path : path + '.' + suffix;
}
