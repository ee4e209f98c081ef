/*
 * Streams rows into a PostgreSQL table through COPY's text form, on the libpq handle taken from a
 * Qt connection. Calls go begin, then field for each value and endRow for each row, then end; if
 * the object is destroyed while the copy is still open, the destructor calls it off. Rows gather
 * in pending_ and go to the server in pieces of about kBytesPerPut bytes. The first failure, with
 * libpq's or the server's message, stays in error_.
 */
#include "database/ServerCopy.h"

#include <QSqlDatabase>

#include <libpq-fe.h>

#include "database/ServerConnection.h"

namespace {

// 1 << 20 is 1,048,576 bytes. A row is sent only once it is whole, so one put may exceed this by
// the last row.
constexpr qsizetype kBytesPerPut = 1 << 20;

// A value in COPY's text form: \N for none; backslash, tab and line ends escaped.
void appendValue(QByteArray& out, const char* utf8, qsizetype size) {
    if (utf8 == nullptr) {
        out += "\\N";
        return;
    }
    qsizetype plain = 0;  // start of the run of bytes that need no escape
    for (qsizetype i = 0; i < size; ++i) {
        const char c = utf8[i];
        const char* escaped = c == '\\'   ? "\\\\"
                              : c == '\t' ? "\\t"
                              : c == '\n' ? "\\n"
                              : c == '\r' ? "\\r"
                                          : nullptr;
        if (escaped) {
            // For the value a<TAB>b, the run "a" goes out followed by "\\t", and "b" is added
            // after the loop.
            out.append(utf8 + plain, i - plain).append(escaped);
            plain = i + 1;
        }
    }
    out.append(utf8 + plain, size - plain);
}

}  // namespace

ServerCopy::ServerCopy(QSqlDatabase& db) : connection_(ServerHandle(db)) {}

bool ServerCopy::fail(const QString& what) {
    if (!error_.isValid()) {  // the first failure is the one to tell
        const QString reason =
            connection_ ? QString::fromUtf8(PQerrorMessage(connection_)).simplified() : QString();
        error_ = QSqlError(what, reason, QSqlError::StatementError);
    }
    return false;
}

bool ServerCopy::begin(const QString& table, const QStringList& columns) {
    if (connection_ == nullptr) {
        return fail(QStringLiteral("no PostgreSQL connection to copy into"));
    }
    // Table and column names go into the statement as given, so they must already be in the
    // server's spelling and quoting.
    const QByteArray sql = ("COPY " + table + " (" + columns.join(',') + ") FROM STDIN").toUtf8();
    PGresult* result = PQexec(connection_, sql.constData());
    const bool started = PQresultStatus(result) == PGRES_COPY_IN;
    PQclear(result);
    // Set only on success, so the destructor calls off only a copy the server is waiting on.
    copying_ = started;
    return started || fail(QStringLiteral("COPY did not start"));
}

void ServerCopy::field(const char* utf8, qsizetype size) {
    if (rowStarted_) {
        pending_ += '\t';
    }
    rowStarted_ = true;
    appendValue(pending_, utf8, size);
}

bool ServerCopy::endRow() {
    pending_ += '\n';
    rowStarted_ = false;
    return pending_.size() < kBytesPerPut || flush();
}

bool ServerCopy::flush() {
    // When the put fails the buffer is kept; an empty buffer sends nothing.
    if (!pending_.isEmpty() &&
        PQputCopyData(connection_, pending_.constData(), int(pending_.size())) != 1) {
        return fail(QStringLiteral("COPY could not send its rows"));
    }
    pending_.clear();
    return true;
}

ServerCopy::~ServerCopy() {
    if (copying_) {
        finishCopy("called off");
    }
}

bool ServerCopy::end() {
    if (!flush()) {
        finishCopy("called off");
        return false;
    }
    return finishCopy(nullptr);
}

// Ends the copy, or calls it off with the reason; collects the server's answer.
bool ServerCopy::finishCopy(const char* cancelled) {
    // Cleared first so the destructor never ends the same copy twice.
    copying_ = false;
    if (PQputCopyEnd(connection_, cancelled) != 1) {
        return fail(QStringLiteral("COPY could not end"));
    }
    bool ok = true;
    // Results are read until libpq gives none, which the connection needs before it takes another
    // statement. A called-off copy ends in an error result, which is kept unless an earlier
    // failure already was.
    while (PGresult* result = PQgetResult(connection_)) {
        ok = ok && PQresultStatus(result) == PGRES_COMMAND_OK;
        if (!ok && !error_.isValid()) {
            error_ = QSqlError(QStringLiteral("COPY failed"),
                               QString::fromUtf8(PQresultErrorMessage(result)).simplified(),
                               QSqlError::StatementError);
        }
        PQclear(result);
    }
    return ok && cancelled == nullptr;
}
