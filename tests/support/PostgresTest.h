#pragma once

#include <gtest/gtest.h>

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include "database/DatabaseUrl.h"
#include "database/ServerConnection.h"

// Against the throw-away server of tests/support/pg-test-server.sh, which the
// CTest fixture pg_server starts for the suites named Postgres*. Run any other
// way, or where PostgreSQL is not installed, these tests skip.

// The server's socket folder, empty when no test server runs.
inline QString TestServerSocket() {
    const QString dir = qEnvironmentVariable("PORTABLE_TEST_PG");
    return !dir.isEmpty() && QFileInfo::exists(dir + "/.s.PGSQL.5432") ? dir : QString();
}

// The URL of a database on the server of that socket folder.
inline QString TestServerUrl(const QString& socket, const QString& userInfo,
                             const QString& database) {
    return "postgresql://" + userInfo + "@/" + database +
           "?host=" + QString::fromLatin1(QUrl::toPercentEncoding(socket));
}

// The first value of a query, empty when it failed.
inline QString FirstValue(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toString() : QString();
}

// Runs the test server's script ("halt", "resume", ...) on a folder.
inline int RunServerScript(const QString& action, const QString& dir) {
    return QProcess::execute("sh", {SOURCE_DIR "/tests/support/pg-test-server.sh", action, dir});
}

// A test on a database of its own on the test server, dropped at the end, so
// tests running side by side never see each other's rows.
struct PostgresTest : ::testing::Test {
    QString socket;
    QString database;

    void SetUp() override {
        socket = TestServerSocket();
        if (socket.isEmpty()) {
            GTEST_SKIP() << "no PostgreSQL test server (ctest starts one where it is installed)";
        }
        ASSERT_TRUE(QSqlDatabase::isDriverAvailable("QPSQL")) << "libqt6sql6-psql is missing";
        static QAtomicInteger<int> counter;
        database = QStringLiteral("t%1_%2")
                       .arg(QCoreApplication::applicationPid())
                       .arg(counter.fetchAndAddRelaxed(1));
        ASSERT_EQ(admin("CREATE DATABASE " + database), "");
    }
    void TearDown() override {
        if (!database.isEmpty()) {
            admin("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
        }
    }
    // The URL of this test's database (or another one) on the test server.
    QString urlText(const QString& userInfo = QStringLiteral("tester")) const {
        return TestServerUrl(socket, userInfo, database);
    }
    DatabaseUrl url(const QString& userInfo = QStringLiteral("tester")) const {
        return ParseDatabaseUrl(urlText(userInfo)).url;
    }
    // A statement on the shared database "company"; the server's reason when it failed.
    QString admin(const QString& sql) const {
        ServerConnection c(ParseDatabaseUrl(TestServerUrl(socket, "tester", "company")).url);
        QSqlQuery q(c.db());
        return !c.isOpen() ? c.reason() : q.exec(sql) ? QString() : q.lastError().text();
    }
};
