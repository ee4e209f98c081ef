#include "reports/ReportCsv.h"

#include <QDate>
#include <QFile>
#include <QSqlError>
#include <QSqlRecord>
#include <QTime>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

#include "database/BusyWait.h"
#include "database/SqlDialect.h"
#include "reports/ReportColumns.h"

namespace {

// Captions and units come from the catalogue up to LastPressLo.
constexpr int kCaptionedColumns = 61;
// More than the minutes of a day, which reports are timed in; a cache that
// fills up is emptied, so memory stays bounded whatever is stored.
constexpr qsizetype kShownLimit = 4096;

// A value in double quotes and followed by ";", a quote inside it doubled.
void appendQuoted(QString& line, QStringView text) {
    line += u'"';
    for (QChar c : text) {
        line += c;
        if (c == u'"') {
            line += c;
        }
    }
    line += u"\";";
}

QString localeDateFormat() {
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) {
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    return format;
}

// Whether the system's encoding is UTF-8, so SQLite's bytes can be written as they are.
bool systemEncodingIsUtf8() {
    const QByteArray probe = QStringEncoder(QStringEncoder::System).encode(u"\u00e9\u20ac");
    return probe == "\xc3\xa9\xe2\x82\xac";
}

// The blanks QString::trimmed removes, as far as they are ASCII.
bool isAsciiBlank(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

char* CsvBatch::room(qsizetype n) {
    if (storage_.size() - size_ < n) {
        storage_.resize(std::max(2 * storage_.size(), size_ + n));
    }
    return storage_.data() + size_;
}

void CsvBatch::append(QByteArrayView bytes) {
    used(std::copy_n(bytes.data(), bytes.size(), room(bytes.size())));
}

ReportCsv::ReportCsv(const QString& databasePath, QSqlDatabase* server)
    : path_(databasePath),
      server_(server ? std::make_unique<SqlQuery>(*server) : nullptr),
      encoder_(QStringEncoder::System),
      utf8_(systemEncodingIsUtf8()),
      locale_(QLocale::system()),
      dateFormat_(localeDateFormat()),
      timeFormat_(locale_.timeFormat(QLocale::ShortFormat)) {}

ReportCsv::~ReportCsv() {
    sqlite3_finalize(query_);
    sqlite3_close(db_);
}

bool ReportCsv::start() {
    if (server_) {
        return startOnServer();
    }
    // One thread reads this connection: SQLite need not lock it for every value.
    if (sqlite3_open_v2(QFile::encodeName(path_).constData(), &db_,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
        sqlite3_busy_timeout(db_, DatabaseBusyMilliseconds()) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "SELECT * FROM Reports ORDER BY [#] ASC", -1, &query_, nullptr) !=
            SQLITE_OK) {
        error_ = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
        return false;
    }
    QStringList names;
    for (int i = 0; i < sqlite3_column_count(query_); ++i) {
        // Named as the Qt SQL layer names a column: without double quotes.
        names.append(QString::fromUtf8(sqlite3_column_name(query_, i)).remove(u'"'));
    }
    nameColumns(names);
    return true;
}

void ReportCsv::nameColumns(const QStringList& names) {
    names_ = names;
    for (const QString& name : names) {
        kinds_.append(name == QLatin1String("Date")   ? Kind::Date
                      : name == QLatin1String("Time") ? Kind::Time
                                                      : Kind::Plain);
    }
}

// A forward-only query: the driver hands the rows over one at a time.
bool ReportCsv::startOnServer() {
    server_->setForwardOnly(true);
    if (!server_->exec(QStringLiteral("SELECT * FROM Reports ORDER BY [#] ASC"))) {
        error_ = server_->lastError().text();
        return false;
    }
    const QSqlRecord record = server_->record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i) {
        names.append(record.fieldName(i));
    }
    nameColumns(names);
    return true;
}

bool ReportCsv::appendServerRow(CsvBatch& out) {
    if (!server_->next()) {
        if (server_->lastError().isValid()) {
            error_ = server_->lastError().text();
        }
        return false;
    }
    for (int i = 0; i < kinds_.size(); ++i) {
        const QVariant value = server_->value(i);
        const QString text = value.isNull() ? QString() : value.toString();
        out.append(field(kinds_[i] == Kind::Plain ? text : shownText(kinds_[i], text)));
    }
    out.append("\r\n");
    return true;
}

void ReportCsv::appendHeader(Session& session, CsvBatch& out) {
    const QList<ReportColumnDef> catalogue = BuildReportColumns().mid(0, kCaptionedColumns);
    QString captions;
    QString units;
    appendQuoted(captions, u"RecordNo");
    appendQuoted(units, u" ");
    for (int i = 1; i < names_.size(); ++i) {
        const QString& name = names_[i];
        const ReportColumnDef* def = nullptr;
        for (const ReportColumnDef& entry : catalogue) {
            def = entry.Name == name ? &entry : def;
        }
        appendQuoted(captions, def ? ReportColumnCaption(session, *def) : name);
        appendQuoted(units, def ? def->Unit : QStringLiteral(" "));
    }
    const QByteArray lines =
        encoder_.encode(captions + QLatin1String("\r\n") + units + QLatin1String("\r\n"));
    out.append(lines);
}

bool ReportCsv::appendRow(CsvBatch& out) {
    if (server_) {
        return appendServerRow(out);
    }
    const int step = sqlite3_step(query_);
    if (step != SQLITE_ROW) {
        if (step != SQLITE_DONE) {
            error_ = QString::fromUtf8(sqlite3_errmsg(db_));
        }
        return false;
    }
    for (int i = 0; i < kinds_.size(); ++i) {
        appendValue(out, i);
    }
    out.append("\r\n");
    return true;
}

// The value is taken once and read through the sqlite3_value_* calls, which
// cost a fraction of a sqlite3_column_* call each. Only this thread reads the
// connection, so the value needs no protection.
void ReportCsv::appendValue(CsvBatch& out, int column) {
    sqlite3_value* value = sqlite3_column_value(query_, column);
    const Kind kind = kinds_[column];
    if (kind != Kind::Plain) {
        appendDateOrTime(out, value, kind);
    } else if (!appendPlainAscii(out, value)) {
        out.append(field(valueText(value)));
    }
}

// Nearly every value is a short ASCII text or a whole number, whose bytes are
// already what the file needs; everything else takes the slower way through
// QString, which gives exactly what the Qt SQL layer gave.
bool ReportCsv::appendPlainAscii(CsvBatch& out, sqlite3_value* value) {
    const int type = sqlite3_value_type(value);
    if (!utf8_ || (type != SQLITE_TEXT && type != SQLITE_INTEGER)) {
        return false;
    }
    const auto* text = sqlite3_value_text(value);
    qsizetype size = sqlite3_value_bytes(value);
    unsigned char high = 0;
    for (qsizetype i = 0; i < size; ++i) {
        high |= text[i];
    }
    if (high & 0x80) {
        return false;
    }
    while (size > 0 && isAsciiBlank(text[size - 1])) {
        --size;
    }
    while (size > 0 && isAsciiBlank(*text)) {
        ++text;
        --size;
    }
    char* to = out.room(2 * size + 6);  // every byte a doubled quote at worst
    *to++ = '"';
    if (size == 0) {
        to = std::copy_n("---", 3, to);
    }
    if (std::memchr(text, '"', size) == nullptr) {
        to = std::copy_n(reinterpret_cast<const char*>(text), size, to);
    } else {
        for (qsizetype i = 0; i < size; ++i) {
            *to++ = static_cast<char>(text[i]);
            if (text[i] == '"') {
                *to++ = '"';
            }
        }
    }
    *to++ = '"';
    *to++ = ';';
    out.used(to);
    return true;
}

void ReportCsv::appendDateOrTime(CsvBatch& out, sqlite3_value* value, Kind kind) {
    if (sqlite3_value_type(value) != SQLITE_TEXT) {
        out.append(field(shownText(kind, valueText(value))));
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const QByteArray stored = QByteArray::fromRawData(text, sqlite3_value_bytes(value));
    QHash<QByteArray, QByteArray>& shown = shown_[kind == Kind::Date ? 0 : 1];
    const auto known = shown.constFind(stored);
    if (known != shown.constEnd()) {
        out.append(*known);
        return;
    }
    // Copied first: reading the value as UTF-16 may free the UTF-8 text.
    const QByteArray key(stored.constData(), stored.size());
    const QByteArray finished = field(shownText(kind, valueText(value)));
    if (shown.size() >= kShownLimit) {
        shown.clear();
    }
    shown.insert(key, finished);
    out.append(finished);
}

QByteArray ReportCsv::field(QStringView text) {
    QString line;
    const QStringView value = text.trimmed();
    appendQuoted(line, value.isEmpty() ? QStringView(u"---") : value);
    return encoder_.encode(line);
}

// The value as the Qt SQL layer turns it into a QVariant, and that into text.
QString ReportCsv::valueText(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return QString::number(sqlite3_value_int64(value));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_value_double(value)).toString();
        case SQLITE_BLOB:
            return QString::fromUtf8(static_cast<const char*>(sqlite3_value_blob(value)),
                                     sqlite3_value_bytes(value));
        default: {
            const void* text = sqlite3_value_text16(value);
            return QString(static_cast<const QChar*>(text),
                           sqlite3_value_bytes16(value) / qsizetype(sizeof(QChar)));
        }
    }
}

// Dates and times are stored in ISO form and exported in the user's form.
QString ReportCsv::shownText(Kind kind, const QString& stored) const {
    if (kind == Kind::Date) {
        const QDate date = QDate::fromString(stored, Qt::ISODate);
        return date.isValid() ? locale_.toString(date, dateFormat_) : stored;
    }
    const QTime time = QTime::fromString(stored, Qt::ISODate);
    return time.isValid() ? locale_.toString(time, timeFormat_) : stored;
}
