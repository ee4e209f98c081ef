#pragma once

#include <QString>
#include <QStringList>
#include <QTime>

// One tile as the log sees it: its quantity's list text and its value.
struct LoggedTile {
    QString text;
    QString value;
};

// The lines one received frame adds to the log: tiles without a value are left
// out, and a header is written (after an empty line) whenever the columns
// differ from the last header this log wrote, including the first time.
class ResultsLog {
  public:
    QStringList linesFor(const QVector<LoggedTile>& tiles, const QTime& time);
    // Appends the lines of a frame to the file; an error text, empty on success.
    // The header counts as written only once it reached the file.
    QString append(const QString& path, const QVector<LoggedTile>& tiles, const QTime& time);

  private:
    QString lastHeader_;
    bool headerWritten_ = false;
};

// "text"; with inner quotes doubled, so a value cannot break the columns.
QString QuotedField(const QString& text);
