#pragma once

#include <QFile>
#include <QLoggingCategory>

#include <memory>

#include "link/ByteChannel.h"

// Frames and replies as hex, for diagnosing a field problem from a log:
// QT_LOGGING_RULES="portable.link.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcLink)

// Passes everything through to the wrapped channel and logs what goes by.
class LoggingChannel : public ByteChannel {
    Q_OBJECT
  public:
    explicit LoggingChannel(std::unique_ptr<ByteChannel> inner, QObject* parent = nullptr);

    bool isOpen() const override { return inner_->isOpen(); }
    void close() override;
    qint64 bytesAvailable() const override { return inner_->bytesAvailable(); }
    QByteArray readAll() override;
    void discardInput() override;
    bool write(const QByteArray& bytes) override;
    QString name() const override { return inner_->name(); }
    bool mayStillAnswer() const override { return inner_->mayStillAnswer(); }

    ByteChannel& inner() { return *inner_; }
    // Also appends every frame and reply to this file, one line each with a
    // time stamp to the millisecond; false when it cannot be opened.
    bool setLogFile(const QString& path);

  private:
    void logLine(const char* direction, const QByteArray& bytes);
    std::unique_ptr<ByteChannel> inner_;
    QFile logFile_;
};
