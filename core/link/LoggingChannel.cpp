/*
 * Wraps another ByteChannel, forwarding every call to it while tracing reads, writes, closes and
 * failures as hex to the lcLink category and, once setLogFile succeeded, as time-stamped lines in
 * a file. The inner channel's readyRead is re-emitted as this object's own, and its failed signal
 * is logged before being passed on. With no open log file, logLine returns at once, so the file
 * part is optional.
 */
#include "link/LoggingChannel.h"

#include <QDateTime>

// With QtWarningMsg as the threshold, this category's debug lines stay off until a logging rule
// enables them; warnings show by default.
Q_LOGGING_CATEGORY(lcLink, "portable.link", QtWarningMsg)

namespace {

QByteArray hex(const QByteArray& bytes) {
    return bytes.toHex(' ').toUpper();
}

}  // namespace

LoggingChannel::LoggingChannel(std::unique_ptr<ByteChannel> inner, QObject* parent)
    : ByteChannel(parent), inner_(std::move(inner)) {
    // Re-emitting readyRead lets listeners connect to the wrapper alone and never see the inner
    // channel.
    connect(inner_.get(), &ByteChannel::readyRead, this, &ByteChannel::readyRead);
    // The failure reaches the log file before listeners react to it, which may include destroying
    // this channel.
    connect(inner_.get(), &ByteChannel::failed, this, [this](const QString& reason) {
        logLine("failed", reason.toUtf8());
        Q_EMIT failed(reason);
    });
}

bool LoggingChannel::setLogFile(const QString& path) {
    // Closing first makes a second call switch files; if the new file cannot be opened, file
    // logging stays off.
    logFile_.close();
    logFile_.setFileName(path);
    if (!logFile_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qCWarning(lcLink).noquote()
            << "cannot open the link log" << path << ":" << logFile_.errorString();
        return false;
    }
    logLine("open", name().toUtf8());
    return true;
}

// Written through at once: the log matters most when the program dies next.
void LoggingChannel::logLine(const char* direction, const QByteArray& text) {
    if (!logFile_.isOpen()) {
        return;
    }
    const QByteArray stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    // One line per event: stamp, direction tag, then the hex bytes or the text.
    logFile_.write(stamp + ' ' + direction + ' ' + text + '\n');
    logFile_.flush();
}

void LoggingChannel::close() {
    qCDebug(lcLink).noquote() << name() << "closed";
    logLine("close", name().toUtf8());
    inner_->close();
}

QByteArray LoggingChannel::readAll() {
    const QByteArray bytes = inner_->readAll();
    // Empty reads are not logged, so the log shows only bytes that actually arrived.
    if (!bytes.isEmpty()) {
        qCDebug(lcLink).noquote() << name() << "rx" << bytes.size() << ":" << hex(bytes);
        logLine("rx", hex(bytes));
    }
    return bytes;
}

void LoggingChannel::discardInput() {
    // Dropped input goes to the debug category only, never into the log file.
    if (inner_->bytesAvailable() > 0) {
        qCDebug(lcLink).noquote() << name() << "stale" << inner_->bytesAvailable()
                                  << "bytes dropped";
    }
    inner_->discardInput();
}

bool LoggingChannel::write(const QByteArray& bytes) {
    const bool ok = inner_->write(bytes);
    qCDebug(lcLink).noquote() << name() << (ok ? "tx" : "tx failed") << bytes.size() << ":"
                              << hex(bytes);
    // Failed writes are logged too, under "tx-failed", with the frame that did not go out.
    logLine(ok ? "tx" : "tx-failed", hex(bytes));
    return ok;
}
