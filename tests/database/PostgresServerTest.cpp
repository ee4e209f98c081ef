#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include "database/DatabaseUrl.h"
#include "support/PostgresTest.h"

namespace {

struct PostgresServer : PostgresTest {
    DatabaseUrl serverUrl(const QString& userInfo, const QString& name) const {
        const ParsedDatabaseUrl parsed = ParseDatabaseUrl(TestServerUrl(socket, userInfo, name));
        EXPECT_TRUE(parsed.ok()) << qPrintable(parsed.error);
        return parsed.url;
    }
};

}  // namespace

TEST_F(PostgresServer, StoresAndReadsBackARowThroughTheUrl) {
    ServerConnection c(serverUrl("tester", "company"));
    ASSERT_TRUE(c.isOpen()) << qPrintable(c.reason());
    EXPECT_EQ(FirstValue(c.db(), "SELECT current_user"), "tester");
    EXPECT_EQ(FirstValue(c.db(), "SELECT current_database()"), "company");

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
        const DatabaseUrl server = serverUrl(c.userInfo, c.database);
        ServerConnection connection(server);
        EXPECT_FALSE(connection.isOpen()) << qPrintable(c.userInfo);
        const QString text = server.display() + ": " + connection.reason();
        EXPECT_TRUE(text.startsWith(server.display() + ": ")) << qPrintable(text);
        EXPECT_TRUE(text.contains(c.reason)) << qPrintable(text);
        EXPECT_TRUE(c.password.isEmpty() || !text.contains(c.password)) << qPrintable(text);
    }
    // The right password opens what the wrong one could not.
    EXPECT_TRUE(ServerConnection(serverUrl("secured:right-password", "company")).isOpen());
}
