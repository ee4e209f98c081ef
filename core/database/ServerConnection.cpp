#include "database/ServerConnection.h"

#include <QAtomicInteger>
#include <QLoggingCategory>
#include <QSqlDriver>
#include <QSqlError>

#include <libpq-fe.h>

#include <algorithm>
#include <vector>

namespace {

// A server that does not answer is told as such after this long, not after libpq's minutes.
constexpr int kConnectSeconds = 10;

QString uniqueServerConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("server-%1").arg(counter.fetchAndAddRelaxed(1));
}

struct Kept {
    DatabaseUrl url;
    QString name;
};

// Connections belong to the thread that made them, so each thread keeps its own.
std::vector<Kept>& kept() {
    thread_local std::vector<Kept> connections;
    return connections;
}

Q_LOGGING_CATEGORY(lcServerNotices, "portable.reports.server", QtWarningMsg)

// The server's notices ("table does not exist, skipping") are for a log, not
// for the user's terminal, where libpq would print them.
void logNotice(void*, const char* message) {
    qCInfo(lcServerNotices) << QString::fromUtf8(message).trimmed();
}

void quietNotices(const QSqlDatabase& db) {
    if (PGconn* connection = ServerHandle(db)) {
        PQsetNoticeProcessor(connection, logNotice, nullptr);
    }
}

void drop(const QString& name) {
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

}  // namespace

pg_conn* ServerHandle(const QSqlDatabase& db) {
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // Qt names the handle's type by libpq's struct: "pg_conn*" (older Qt: "PGconn*").
    if (handle.isValid() && (qstrcmp(handle.typeName(), "pg_conn*") == 0 ||
                             qstrcmp(handle.typeName(), "PGconn*") == 0)) {
        return *static_cast<PGconn* const*>(handle.data());
    }
    return nullptr;
}

ServerConnection::ServerConnection(const DatabaseUrl& url) : url_(url) {
    std::vector<Kept>& idle = kept();
    for (auto it = idle.begin(); it != idle.end(); ++it) {
        if (it->url == url) {
            name_ = it->name;
            idle.erase(it);
            db_ = QSqlDatabase::database(name_, false);
            reused_ = db_.isOpen();
            if (reused_) {
                return;
            }
            db_ = QSqlDatabase();
            drop(name_);
            break;
        }
    }
    connect();
}

void ServerConnection::connect() {
    name_ = uniqueServerConnectionName();
    reused_ = false;
    reason_.clear();
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
    if (!db_.isValid()) {
        reason_ = QStringLiteral(
            "Qt's PostgreSQL driver is not installed (Debian package libqt6sql6-psql)");
        return;
    }
    ApplyDatabaseUrl(url_, db_);
    db_.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(kConnectSeconds));
    if (!db_.open()) {
        reason_ = ServerFaultReason(url_, db_.lastError());
    } else {
        quietNotices(db_);
    }
}

void ServerConnection::reconnect() {
    db_ = QSqlDatabase();
    drop(name_);
    connect();
}

ServerConnection::~ServerConnection() {
    const DatabaseUrl& url = url_;
    const bool spare = std::any_of(kept().begin(), kept().end(),
                                   [&url](const Kept& other) { return other.url == url; });
    const bool keep = !discard_ && !spare && db_.isOpen();
    db_ = QSqlDatabase();
    if (keep) {
        kept().push_back({url_, name_});
    } else {
        drop(name_);
    }
}
