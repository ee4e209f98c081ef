#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringEncoder>
#include <QStringList>

#include <memory>

class QSqlDatabase;
class SqlQuery;
struct Session;
struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

// Output bytes written through a pointer: growing a QByteArray value by value
// cost as much as reading the values from SQLite.
class CsvBatch {
  public:
    // Room for n more bytes; write them from the pointer, then call used().
    char* room(qsizetype n);
    void used(const char* end) { size_ = end - storage_.constData(); }
    void append(QByteArrayView bytes);
    QByteArrayView bytes() const { return {storage_.constData(), size_}; }
    qsizetype size() const { return size_; }
    void clear() { size_ = 0; }

  private:
    QByteArray storage_;
    qsizetype size_ = 0;
};

// The lines of the reports export, read through the SQLite C API one row at a
// time: the Qt SQL layer's conversion of every value to a QVariant and a
// QString cost more than everything else the export does. Each value comes out
// as Qt would have given it as text (so the file is the same to the byte),
// in double quotes and followed by ";", trimmed, "---" when empty; dates and
// times in the locale's short form; the system's encoding; CR LF.
class ReportCsv {
  public:
    // The rows of the file at the path, or, given a server's connection, of the server.
    explicit ReportCsv(const QString& databasePath, QSqlDatabase* server = nullptr);
    ~ReportCsv();
    ReportCsv(const ReportCsv&) = delete;
    ReportCsv& operator=(const ReportCsv&) = delete;

    // Opens the file read-only and starts the query; false with error() set.
    bool start();
    // The caption line and the unit line.
    void appendHeader(Session& session, CsvBatch& out);
    // Appends the next row's line; false after the last row or on an error.
    bool appendRow(CsvBatch& out);
    // The database's error; empty when the rows simply ended.
    const QString& error() const { return error_; }
    // A text could not be written in the system's encoding.
    bool encodingFailed() const { return encoder_.hasError(); }

  private:
    enum class Kind { Plain, Date, Time };
    void appendValue(CsvBatch& out, int column);
    bool startOnServer();
    void nameColumns(const QStringList& names);
    bool appendServerRow(CsvBatch& out);
    bool appendPlainAscii(CsvBatch& out, sqlite3_value* value);
    void appendDateOrTime(CsvBatch& out, sqlite3_value* value, Kind kind);
    QByteArray field(QStringView text);
    static QString valueText(sqlite3_value* value);
    QString shownText(Kind kind, const QString& stored) const;

    QString path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* query_ = nullptr;
    std::unique_ptr<SqlQuery> server_;
    QString error_;
    QStringList names_;
    QList<Kind> kinds_;
    QStringEncoder encoder_;
    bool utf8_;
    QLocale locale_;
    QString dateFormat_;
    QString timeFormat_;
    // Stored date or time text to its finished field; reports come a day at a time.
    QHash<QByteArray, QByteArray> shown_[2];
};
