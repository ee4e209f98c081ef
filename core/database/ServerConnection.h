#pragma once

#include <QSqlDatabase>
#include <QString>

#include "database/DatabaseUrl.h"

struct pg_conn;

// libpq's own connection under a Qt connection to a server; null for any other.
pg_conn* ServerHandle(const QSqlDatabase& db);

// One connection to a company server for one operation. Connecting to a server
// costs far more than a statement, so a connection that worked is kept open for
// the next operation of the same thread on the same server, and one that failed
// is closed: the next operation connects anew.
class ServerConnection {
  public:
    explicit ServerConnection(const DatabaseUrl& url);
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    bool isOpen() const { return db_.isOpen(); }
    QSqlDatabase& db() { return db_; }
    const DatabaseUrl& url() const { return url_; }
    // The server's reason the connection failed, the password blanked; empty when open.
    const QString& reason() const { return reason_; }
    // True when the connection was kept from an earlier operation.
    bool reused() const { return reused_; }
    // A statement failed: the connection is not kept.
    void discard() { discard_ = true; }
    // Closes the kept connection and connects anew.
    void reconnect();

  private:
    void connect();

    DatabaseUrl url_;
    QString name_;
    QSqlDatabase db_;
    QString reason_;
    bool reused_ = false;
    bool discard_ = false;
};
