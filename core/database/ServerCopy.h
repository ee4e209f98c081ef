#pragma once

#include <QByteArray>
#include <QSqlError>
#include <QString>
#include <QStringList>

class QSqlDatabase;
struct pg_conn;

// Rows streamed into a table of a company server with COPY ... FROM STDIN on
// the connection's own libpq handle: the way PostgreSQL takes many rows
// fastest. Runs inside whatever transaction the connection has open.
class ServerCopy {
  public:
    explicit ServerCopy(QSqlDatabase& db);
    // A copy never ended is called off, so the connection can be used again.
    ~ServerCopy();
    ServerCopy(const ServerCopy&) = delete;
    ServerCopy& operator=(const ServerCopy&) = delete;
    // Starts the copy into the table's columns (names as the server spells them).
    bool begin(const QString& table, const QStringList& columns);
    // The next value of the row, as UTF-8 text; null for none.
    void field(const char* utf8, qsizetype size);
    // Ends the row (its values in the order of the columns).
    bool endRow();
    // Ends the copy; false when the server refused any row.
    bool end();
    const QSqlError& error() const { return error_; }

  private:
    bool flush();
    bool finishCopy(const char* cancelled);
    bool fail(const QString& what);

    pg_conn* connection_ = nullptr;
    QByteArray pending_;
    bool rowStarted_ = false;
    bool copying_ = false;
    QSqlError error_;
};
