#pragma once

#include <QSqlError>
#include <QStringList>
#include <QVariant>

#include "database/ServerCopy.h"

class QSqlDatabase;

// Reports into a company server's Reports table in one go: COPY into a
// table of this connection's own, then one INSERT that skips the reports the
// server holds already (by their identity, a unique key there). The one way
// the program stores reports on a server, for a download and a laptop's sync.
class ServerReportLoad {
  public:
    // The columns by their names in the schema.
    ServerReportLoad(QSqlDatabase& db, const QStringList& columns);

    bool begin();
    // The next value of the row as UTF-8 text; null for none.
    void field(const char* utf8, qsizetype size) { copy_.field(utf8, size); }
    void value(const QVariant& value);
    bool endRow();
    // Moves the rows into Reports; how many the server lacked, -1 on failure.
    int finish();
    // The rows given so far.
    int rows() const { return rows_; }
    const QSqlError& error() const { return error_; }

  private:
    bool fail(const QSqlError& error);

    QSqlDatabase& db_;
    QStringList names_;  // the columns as the server spells them
    ServerCopy copy_;
    int rows_ = 0;
    QSqlError error_;
};
