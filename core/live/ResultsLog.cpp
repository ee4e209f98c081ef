/*
 * Turns the tiles of one live frame into semicolon-separated log lines and appends them to a file,
 * repeating the header only when the logged columns change.
 */
#include "live/ResultsLog.h"

#include <QFile>

#include "live/LiveFrame.h"

QString QuotedField(const QString& text) {
    QString inner = text;
    inner.replace('"', "\"\"");
    // Example: a"b becomes "a""b"; with the field's semicolon appended.
    return '"' + inner + "\";";
}

QStringList ResultsLog::linesFor(const QVector<LoggedTile>& tiles, const QTime& time) {
    QString header = QuotedField("Time");
    QString data = QuotedField(time.toString("hh:mm:ss"));
    for (const LoggedTile& tile : tiles) {
        if (!LiveValueMissing(tile.value)) {
            header += QuotedField(tile.text);
            data += QuotedField(tile.value);
        }
    }
    QStringList lines;
    // Tiles with no value are dropped from both lines, so a tile that loses its value changes the
    // header and starts a new block.
    if (!headerWritten_ || header != lastHeader_) {
        lines << QString() << header;
        lastHeader_ = header;
        headerWritten_ = true;
    }
    lines << data;
    return lines;
}

QString ResultsLog::append(const QString& path, const QVector<LoggedTile>& tiles,
                           const QTime& time) {
    // linesFor already marks the header as written, so the state is kept here to be restored if
    // the write fails.
    const QString previous = lastHeader_;
    const bool wasWritten = headerWritten_;
    const QStringList lines = linesFor(tiles, time);
    QFile file(path);
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8() + "\r\n";
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        // The header did not reach the file: the next frame writes it again.
        lastHeader_ = previous;
        headerWritten_ = wasWritten;
        return QStringLiteral("%1 %2").arg(int(file.error())).arg(file.errorString());
    }
    return {};
}
