#include "link/LoggingChannel.h"

Q_LOGGING_CATEGORY(lcLink, "portable.link", QtWarningMsg)

namespace {

QByteArray hex(const QByteArray& bytes) {
    return bytes.toHex(' ').toUpper();
}

}  // namespace

LoggingChannel::LoggingChannel(std::unique_ptr<ByteChannel> inner, QObject* parent)
    : ByteChannel(parent), inner_(std::move(inner)) {
    connect(inner_.get(), &ByteChannel::readyRead, this, &ByteChannel::readyRead);
    connect(inner_.get(), &ByteChannel::failed, this, &ByteChannel::failed);
}

void LoggingChannel::close() {
    qCDebug(lcLink).noquote() << name() << "closed";
    inner_->close();
}

QByteArray LoggingChannel::readAll() {
    const QByteArray bytes = inner_->readAll();
    if (!bytes.isEmpty()) {
        qCDebug(lcLink).noquote() << name() << "rx" << bytes.size() << ":" << hex(bytes);
    }
    return bytes;
}

void LoggingChannel::discardInput() {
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
    return ok;
}
