/*
 * Turns a PostgreSQL connection URL into a DatabaseUrl, writes it back without its password,
 * applies it to a Qt connection and blanks the password in server messages. ParseDatabaseUrl trims
 * the text and strips the scheme with AfterScheme. It then hands the rest to Parser, which splits
 * it into authority, path and query and percent-decodes each piece through Decode. Each refusal
 * text is built by Refusal from a fixed phrase. display encodes the parts back with Encode and
 * moves a socket-folder host into the query.
 */
#include "database/DatabaseUrl.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace {

const QString kExpectedForm =
    QStringLiteral("postgresql://[USER@][HOST][:PORT]/DBNAME[?host=SOCKET_DIR&port=N]");

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // ORing 0x20 turns 'A'..'F' into 'a'..'f', so either case of a hex letter gives 10..15.
    // Anything else gives -1.
    c = char(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// %XX escapes as UTF-8 bytes. A broken escape or an encoded NUL is refused,
// as libpq refuses them: guessing would connect somewhere else.
std::optional<QString> Decode(QStringView text) {
    // Decoding works on UTF-8 bytes, so %C3%A9 becomes one two-byte character once both bytes are
    // collected.
    const QByteArray bytes = text.toUtf8();
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '%') {
            out += bytes[i];
            continue;
        }
        // hi needs two more bytes after the '%'. A trailing "%" or "%4" gives -1 and is refused,
        // and "%00" is refused by the zero check.
        const int hi = i + 2 < bytes.size() ? HexDigit(bytes[i + 1]) : -1;
        const int lo = hi < 0 ? -1 : HexDigit(bytes[i + 2]);
        if (lo < 0 || hi * 16 + lo == 0) {
            return std::nullopt;
        }
        out += char(hi * 16 + lo);
        // Skips the two hex digits just used.
        i += 2;
    }
    return QString::fromUtf8(out);
}

QString Refusal(const char* what) {
    return QStringLiteral("The database URL %1; expected %2")
        .arg(QLatin1String(what), kExpectedForm);
}

QString Encode(const QString& text, const QByteArray& keep = {}) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text, keep));
}

// Reads the parts after the scheme. Every refusal is a fixed text: a password
// typed with a stray '/' or '?' would otherwise end up quoted as a host or port.
class Parser {
  public:
    bool parse(QStringView rest);
    DatabaseUrl url;
    QString error;

  private:
    bool fail(const char* what) {
        // fail always returns false, so callers can write `return fail(...)`.
        error = Refusal(what);
        return false;
    }
    bool decodeInto(QStringView text, QString& into) {
        const std::optional<QString> decoded = Decode(text);
        if (!decoded) {
            return fail("has a broken percent escape");
        }
        into = *decoded;
        return true;
    }
    bool userInfo(QStringView text);
    bool hostPort(QStringView text);
    bool port(QStringView text);
    bool query(QStringView text);
};

// The authority runs up to the first '/' or '?', and the last '@' splits the user info from the
// host. For example, "u:p@h:5432/db" gives user u, password p, host h, port 5432 and database db.
bool Parser::parse(QStringView rest) {
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != u'/' && rest[end] != u'?') {
        ++end;
    }
    const QStringView authority = rest.left(end);
    const qsizetype at = authority.lastIndexOf(u'@');
    if (at >= 0 && !userInfo(authority.left(at))) {
        return false;
    }
    if (!hostPort(authority.mid(at + 1))) {
        return false;
    }
    QStringView path = rest.mid(end);
    const qsizetype question = path.indexOf(u'?');
    // The query is read after hostPort, so a host or port given there overrides the one in the
    // authority. For example, "/db?host=/tmp" puts the socket folder in host.
    if (question >= 0 && !query(path.mid(question + 1))) {
        return false;
    }
    // mid(1) drops the leading '/'. A URL with no path, such as "h?host=/s", leaves the database
    // empty.
    path = path.left(question >= 0 ? question : path.size());
    if (!decodeInto(path.mid(1), url.database)) {
        return false;
    }
    // An empty database name means the embedded file, so a URL must name one.
    return !url.database.isEmpty() || fail("names no database");
}

bool Parser::userInfo(QStringView text) {
    // Only the first ':' splits the user from the password, so the password may hold more colons.
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0) {
        return decodeInto(text, url.user);
    }
    return decodeInto(text.left(colon), url.user) && decodeInto(text.mid(colon + 1), url.password);
}

bool Parser::hostPort(QStringView text) {
    qsizetype colon = text.indexOf(u':');
    // A bracketed host is taken without decoding, and only a ':' may follow the ']'. For example,
    // "[::1]:5433" gives host ::1 and port 5433.
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0 || (close + 1 < text.size() && text[close + 1] != u':')) {
            return fail("has a broken host address");
        }
        url.host = text.mid(1, close - 1).toString();
        colon = close + 1 < text.size() ? close + 1 : -1;
    } else if (!decodeInto(text.left(colon >= 0 ? colon : text.size()), url.host)) {
        return false;
    }
    return colon < 0 || port(text.mid(colon + 1));
}

bool Parser::port(QStringView text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    // Every character must be a digit and the value must lie in 1..65535, so "0", "65536", "-1"
    // and "" are all refused.
    const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    if (!ok || !digits || value < 1 || value > 65535) {
        return fail("has a bad port");
    }
    url.port = value;
    return true;
}

bool Parser::query(QStringView text) {
    // Empty pieces from "&&" or a trailing '&' are skipped. Only host and port are known keys, and
    // a repeated key keeps its last value.
    for (QStringView pair : text.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        if (equals < 0) {
            return fail("has a parameter without a value");
        }
        QString key;
        QString value;
        if (!decodeInto(pair.left(equals), key) || !decodeInto(pair.mid(equals + 1), value)) {
            return false;
        }
        if (key == "host") {
            url.host = value;
        } else if (key != "port") {
            return fail("has an unknown parameter");
        } else if (!port(value)) {
            return false;
        }
    }
    return true;
}

std::optional<QStringView> AfterScheme(const QString& text) {
    // Both scheme spellings match in any letter case.
    for (QLatin1String scheme : {QLatin1String("postgresql://"), QLatin1String("postgres://")}) {
        if (text.startsWith(scheme, Qt::CaseInsensitive)) {
            return QStringView(text).sliced(scheme.size());
        }
    }
    return std::nullopt;
}

}  // namespace

QString DatabaseUrl::display() const {
    if (embedded()) {
        return {};
    }
    QString text = QStringLiteral("postgresql://");
    if (!user.isEmpty()) {
        text += Encode(user) + u'@';
    }
    const bool socket = host.startsWith(u'/');
    if (!socket) {
        // An IPv6 address keeps its colons inside brackets.
        text += host.contains(u':') ? QStringLiteral("[%1]").arg(host) : Encode(host);
        if (port != 0) {
            text += u':' + QString::number(port);
        }
    }
    text += u'/' + Encode(database);
    if (socket) {
        text += "?host=" + Encode(host, "/");
        if (port != 0) {
            text += "&port=" + QString::number(port);
        }
    }
    return text;
}

ParsedDatabaseUrl ParseDatabaseUrl(const QString& text) {
    // Blank text gives a default DatabaseUrl with no error, which is the embedded file.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    const std::optional<QStringView> rest = AfterScheme(trimmed);
    if (!rest) {
        return {{}, Refusal("is not a PostgreSQL URL")};
    }
    Parser parser;
    if (!parser.parse(*rest)) {
        return {{}, parser.error};
    }
    return {parser.url, {}};
}

void ApplyDatabaseUrl(const DatabaseUrl& url, QSqlDatabase& db) {
    db.setDatabaseName(url.database);
    if (!url.user.isEmpty()) {
        db.setUserName(url.user);
    }
    if (!url.password.isEmpty()) {
        db.setPassword(url.password);
    }
    if (!url.host.isEmpty()) {
        db.setHostName(url.host);
    }
    if (url.port != 0) {
        db.setPort(url.port);
    }
}

QString ServerFaultReason(const DatabaseUrl& url, const QSqlError& error) {
    // The server's own message comes first, and the driver's text is used only when there is none.
    // simplified folds line breaks and runs of spaces into single spaces.
    QString reason = error.databaseText().simplified();
    if (reason.isEmpty()) {
        reason = error.driverText().simplified();
    }
    if (!url.password.isEmpty()) {
        // Every copy of the URL's password becomes "***". A password that libpq found elsewhere is
        // not known here, so it stays as it is.
        reason.replace(url.password, QStringLiteral("***"));
    }
    return reason;
}
