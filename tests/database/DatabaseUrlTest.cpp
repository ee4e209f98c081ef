#include <gtest/gtest.h>

#include "database/DatabaseUrl.h"

namespace {

const QString kUrlForm =
    "expected postgresql://[USER@][HOST][:PORT]/DBNAME[?host=SOCKET_DIR&port=N]";

struct GoodUrl {
    const char* text;
    DatabaseUrl url;
    const char* display;
};

const GoodUrl kGoodUrls[] = {
    {"", {}, ""},
    {"   ", {}, ""},
    {"postgresql://anna@/company?host=/tmp/x",
     {.user = "anna", .host = "/tmp/x", .database = "company"},
     "postgresql://anna@/company?host=/tmp/x"},
    {"postgres://anna:s%40cret@db.example.org:5433/company",
     {.user = "anna",
      .password = "s@cret",
      .host = "db.example.org",
      .port = 5433,
      .database = "company"},
     "postgresql://anna@db.example.org:5433/company"},
    {"postgresql:///company", {.database = "company"}, "postgresql:///company"},
    {" postgresql://%2Fvar%2Frun%2Fpostgresql/Firma%20Nord ",
     {.host = "/var/run/postgresql", .database = "Firma Nord"},
     "postgresql:///Firma%20Nord?host=/var/run/postgresql"},
    {"postgresql://[::1]:5432/company",
     {.host = "::1", .port = 5432, .database = "company"},
     "postgresql://[::1]:5432/company"},
    {"POSTGRESQL://j%C3%B3zef@server/company?port=6000",
     {.user = "j\u00f3zef", .host = "server", .port = 6000, .database = "company"},
     "postgresql://j%C3%B3zef@server:6000/company"},
    {"postgresql://anna:p%3Aw@/company?host=%2Ftmp%2Fpg&port=5999",
     {.user = "anna", .password = "p:w", .host = "/tmp/pg", .port = 5999, .database = "company"},
     "postgresql://anna@/company?host=/tmp/pg&port=5999"},
    // A password with an unescaped '@' or ':' still ends at the host's '@'.
    {"postgresql://anna:pa@s:s@server/company",
     {.user = "anna", .password = "pa@s:s", .host = "server", .database = "company"},
     "postgresql://anna@server/company"},
};

}  // namespace

TEST(DatabaseUrl, ReadsGoodUrlsAndShowsThemWithoutThePassword) {
    for (const GoodUrl& c : kGoodUrls) {
        const ParsedDatabaseUrl parsed = ParseDatabaseUrl(c.text);
        ASSERT_TRUE(parsed.ok()) << c.text << ": " << qPrintable(parsed.error);
        EXPECT_EQ(parsed.url, c.url) << c.text;
        EXPECT_EQ(parsed.url.embedded(), QString(c.display).isEmpty()) << c.text;
        EXPECT_EQ(parsed.url.display(), c.display) << c.text;
        // What is shown reads back as the same server, less the password.
        DatabaseUrl shown = c.url;
        shown.password.clear();
        EXPECT_EQ(ParseDatabaseUrl(parsed.url.display()).url, shown) << c.display;
    }
}

TEST(DatabaseUrl, RefusesBadUrlsWithTheExpectedFormAndNoPassword) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"mysql://anna:hunter2@server/company", "is not a PostgreSQL URL"},
        {"/home/anna/hunter2/qb70.db", "is not a PostgreSQL URL"},
        {"postgresql:/anna:hunter2@server/company", "is not a PostgreSQL URL"},
        {"postgresql://anna:hunter2@server", "names no database"},
        {"postgresql://anna:hunter2@server/", "names no database"},
        {"postgresql://anna:hunter2@/?host=/tmp/x", "names no database"},
        {"postgresql://anna:hunter2@server:54x2/company", "has a bad port"},
        {"postgresql://anna:hunter2@server:70000/company", "has a bad port"},
        {"postgresql://anna:hunter2@server:/company", "has a bad port"},
        {"postgresql://anna:hunter2@server/company?port=0", "has a bad port"},
        {"postgresql://anna:hunter2@server/company?port=+5", "has a bad port"},
        // A '/' typed into a password leaves its tail where the port goes.
        {"postgresql://anna:hun/ter2@server/company", "has a bad port"},
        {"postgresql://anna:hunter2%zz@server/company", "has a broken percent escape"},
        {"postgresql://anna:hunter2@server/com%00pany", "has a broken percent escape"},
        {"postgresql://anna:hunter2@server/company%4", "has a broken percent escape"},
        {"postgresql://anna:hunter2@[::1/company", "has a broken host address"},
        {"postgresql://anna:hunter2@[::1]x/company", "has a broken host address"},
        {"postgresql://anna:hunter2@server/company?sslmode=require", "has an unknown parameter"},
        {"postgresql://anna@server/company?hunter2", "has a parameter without a value"},
    };
    for (const auto& c : cases) {
        const ParsedDatabaseUrl parsed = ParseDatabaseUrl(c.text);
        EXPECT_FALSE(parsed.ok()) << c.text;
        EXPECT_EQ(parsed.error, QString("The database URL %1; %2").arg(c.reason, kUrlForm))
            << c.text << ": " << qPrintable(parsed.error);
        EXPECT_FALSE(parsed.error.contains("hun")) << c.text;
        EXPECT_TRUE(parsed.url.embedded()) << c.text;
    }
}
