#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include "database/DatabaseUrl.h"

// Against the throw-away server of tests/support/pg-test-server.sh, which the
// CTest fixture pg_server starts for the suites named Postgres*. Run any other
// way, or where PostgreSQL is not installed, these tests skip.

namespace {

// The server's socket folder, empty when no test server runs.
QString TestServerSocket() {
    const QString dir = qEnvironmentVariable("PORTABLE_TEST_PG");
    return !dir.isEmpty() && QFileInfo::exists(dir + "/.s.PGSQL.5432") ? dir : QString();
}

// A QPSQL connection of its own name, removed with it.
class ServerConnection {
  public:
    explicit ServerConnection(const DatabaseUrl& url) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", kName);
        ApplyDatabaseUrl(url, db);
        opened_ = db.open();
        error_ = db.lastError();
    }
    ~ServerConnection() {
        QSqlDatabase::database(kName, false).close();
        QSqlDatabase::removeDatabase(kName);
    }
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    bool opened() const { return opened_; }
    const QSqlError& error() const { return error_; }
    QSqlDatabase db() const { return QSqlDatabase::database(kName, false); }
    // The first value of a query, empty when it failed.
    QString value(const QString& sql) const {
        QSqlQuery q(db());
        return q.exec(sql) && q.next() ? q.value(0).toString() : QString();
    }

  private:
    static constexpr const char* kName = "postgres-test";
    bool opened_ = false;
    QSqlError error_;
};

struct PostgresServer : ::testing::Test {
    QString socket;

    void SetUp() override {
        socket = TestServerSocket();
        if (socket.isEmpty()) {
            GTEST_SKIP() << "no PostgreSQL test server (ctest starts one where it is installed)";
        }
        ASSERT_TRUE(QSqlDatabase::isDriverAvailable("QPSQL")) << "libqt6sql6-psql is missing";
    }
    DatabaseUrl url(const QString& userInfo, const QString& database) const {
        const QString text = "postgresql://" + userInfo + "@/" + database +
                             "?host=" + QString::fromLatin1(QUrl::toPercentEncoding(socket));
        const ParsedDatabaseUrl parsed = ParseDatabaseUrl(text);
        EXPECT_TRUE(parsed.ok()) << qPrintable(parsed.error);
        return parsed.url;
    }
};

}  // namespace

TEST_F(PostgresServer, StoresAndReadsBackARowThroughTheUrl) {
    ServerConnection c(url("tester", "company"));
    ASSERT_TRUE(c.opened()) << qPrintable(ServerFaultText(url("tester", "company"), c.error()));
    EXPECT_EQ(c.value("SELECT current_user"), "tester");
    EXPECT_EQ(c.value("SELECT current_database()"), "company");

    const QString table = QString("reports_%1").arg(QCoreApplication::applicationPid());
    QSqlQuery q(c.db());
    ASSERT_TRUE(q.exec("CREATE TABLE " + table + " (number INTEGER, fuel TEXT)"))
        << qPrintable(q.lastError().text());
    ASSERT_TRUE(q.prepare("INSERT INTO " + table + " (number, fuel) VALUES (?, ?)"));
    q.addBindValue(4711);
    q.addBindValue(QString("Gaz ziemny \u0141\u00f3d\u017a"));
    ASSERT_TRUE(q.exec()) << qPrintable(q.lastError().text());
    ASSERT_TRUE(q.exec("SELECT number, fuel FROM " + table));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 4711);
    EXPECT_EQ(q.value(1).toString(), QString("Gaz ziemny \u0141\u00f3d\u017a"));
    EXPECT_FALSE(q.next());
    EXPECT_TRUE(q.exec("DROP TABLE " + table));
}

TEST_F(PostgresServer, RefusalsNameTheServerAndTheReasonButNeverThePassword) {
    const struct {
        QString userInfo, database, reason, password;
    } cases[] = {
        {"tester:not-needed-pw", "nosuchdb", R"(database "nosuchdb" does not exist)",
         "not-needed-pw"},
        {"secured:wrong-pw", "company", R"(password authentication failed for user "secured")",
         "wrong-pw"},
        {"nobody-here", "company", R"(role "nobody-here" does not exist)", ""},
    };
    for (const auto& c : cases) {
        const DatabaseUrl server = url(c.userInfo, c.database);
        ServerConnection connection(server);
        EXPECT_FALSE(connection.opened()) << qPrintable(c.userInfo);
        const QString text = ServerFaultText(server, connection.error());
        EXPECT_TRUE(text.startsWith(server.display() + ": ")) << qPrintable(text);
        EXPECT_TRUE(text.contains(c.reason)) << qPrintable(text);
        EXPECT_TRUE(c.password.isEmpty() || !text.contains(c.password)) << qPrintable(text);
    }
    // The right password opens what the wrong one could not.
    EXPECT_TRUE(ServerConnection(url("secured:right-password", "company")).opened());
}
