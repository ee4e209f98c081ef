#include "reports/ReportExport.h"

#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringEncoder>

#include "app/ErrorReport.h"
#include "reports/ReportColumns.h"
#include "reports/ReportQueries.h"
#include "reports/ReportsDatabase.h"
#include "session/Session.h"

namespace {

// Captions and units come from the catalogue up to LastPressLo.
constexpr int kCaptionedColumns = 61;
constexpr int kRowsPerWrite = 256;

// A value in double quotes and followed by ";", a quote inside it doubled.
void appendQuoted(QString& line, QStringView text) {
    line += u'"';
    if (text.contains(u'"')) {
        for (QChar c : text) {
            line += c;
            if (c == u'"') {
                line += c;
            }
        }
    } else {
        line += text;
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

enum class ColumnKind { Plain, Date, Time };

// Builds the lines in memory a batch at a time and writes each batch in the
// system's encoding.
class ExportWriter {
  public:
    ExportWriter(Session& session, QSaveFile& file)
        : session_(session),
          file_(file),
          encoder_(QStringEncoder::System),
          locale_(QLocale::system()),
          dateFormat_(localeDateFormat()),
          timeFormat_(locale_.timeFormat(QLocale::ShortFormat)) {}

    void header(const QSqlRecord& record) {
        const QList<ReportColumnDef> catalogue = BuildReportColumns().mid(0, kCaptionedColumns);
        QString units;
        appendQuoted(batch_, u"RecordNo");
        appendQuoted(units, u" ");
        for (int i = 1; i < record.count(); ++i) {
            const QString name = record.fieldName(i);
            const ReportColumnDef* def = nullptr;
            for (const ReportColumnDef& entry : catalogue) {
                def = entry.Name == name ? &entry : def;
            }
            appendQuoted(batch_, def ? ReportColumnCaption(session_, *def) : name);
            appendQuoted(units, def ? def->Unit : QStringLiteral(" "));
        }
        batch_ += u"\r\n";
        batch_ += units;
        batch_ += u"\r\n";
        kinds_.clear();
        for (int i = 0; i < record.count(); ++i) {
            const QString name = record.fieldName(i);
            kinds_.append(name == QLatin1String("Date")   ? ColumnKind::Date
                          : name == QLatin1String("Time") ? ColumnKind::Time
                                                          : ColumnKind::Plain);
        }
    }

    void row(const QSqlQuery& q) {
        for (int i = 0; i < kinds_.size(); ++i) {
            const QString text = valueText(kinds_[i], q.value(i));
            const QStringView value = QStringView(text).trimmed();
            appendQuoted(batch_, value.isEmpty() ? QStringView(u"---") : value);
        }
        batch_ += u"\r\n";
    }

    bool flush() {
        const QByteArray bytes = encoder_.encode(batch_);
        batch_.resize(0);
        return file_.write(bytes) == bytes.size();
    }

  private:
    // Dates and times are stored in ISO form and exported in the user's form.
    // Reports come in runs of one day, so the last conversion is kept.
    QString valueText(ColumnKind kind, const QVariant& value) {
        QString text = value.toString();
        if (kind == ColumnKind::Plain) {
            return text;
        }
        auto& [stored, shown] = kind == ColumnKind::Date ? lastDate_ : lastTime_;
        if (text != stored) {
            stored = text;
            shown = kind == ColumnKind::Date ? dateText(text) : timeText(text);
        }
        return shown;
    }
    QString dateText(const QString& iso) const {
        const QDate date = QDate::fromString(iso, Qt::ISODate);
        return date.isValid() ? locale_.toString(date, dateFormat_) : iso;
    }
    QString timeText(const QString& iso) const {
        const QTime time = QTime::fromString(iso, Qt::ISODate);
        return time.isValid() ? locale_.toString(time, timeFormat_) : iso;
    }

    Session& session_;
    QSaveFile& file_;
    QStringEncoder encoder_;
    QLocale locale_;
    QString dateFormat_;
    QString timeFormat_;
    QList<ColumnKind> kinds_;
    std::pair<QString, QString> lastDate_;
    std::pair<QString, QString> lastTime_;
    QString batch_;
};

RuntimeError fileError(const QSaveFile& file) {
    return {75, QStringLiteral("Export"), file.fileName() + ": " + file.errorString()};
}

}  // namespace

QString DefaultExportFileName(const Session& session, const QDate& day) {
    return session.DataFolder + "/database_export_" + day.toString(QStringLiteral("yyyy.MM.dd")) +
           ".csv";
}

QString ExportReports(Session& session, const QString& path, ExportFailure* failure) {
    ExportFailure ignored = ExportFailure::None;
    ExportFailure& why = failure ? *failure : ignored;
    const QString target =
        QFileInfo(path.isEmpty() ? DefaultExportFileName(session, QDate::currentDate()) : path)
            .absoluteFilePath();
    const qint64 total = CountReports(session);
    ReportsDb connection(session);
    if (total < 0 || !connection.isOpen()) {
        why = ExportFailure::Database;
        ShowNoDatabase(session);
        return {};
    }
    QSqlQuery q(connection.db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT * FROM Reports ORDER BY [#] ASC"))) {
        why = ExportFailure::Database;
        ReportError(session, QStringLiteral("WypelnijSiatke"),
                    {1, QStringLiteral("Export"), q.lastError().text()});
        return {};
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        why = ExportFailure::File;
        ReportError(session, QStringLiteral("WypelnijSiatke"), fileError(file));
        return {};
    }
    session.frontend.setProgress(0, static_cast<int>(total));
    ExportWriter writer(session, file);
    writer.header(q.record());
    bool written = true;
    for (qint64 done = 1; written && q.next(); ++done) {
        writer.row(q);
        if (done % kRowsPerWrite == 0) {
            written = writer.flush();
            session.frontend.setProgress(static_cast<int>(done), static_cast<int>(total));
        }
    }
    written = writer.flush() && written && file.commit();
    session.frontend.setProgress(0, 0);
    if (!written) {
        why = ExportFailure::File;
        ReportError(session, QStringLiteral("WypelnijSiatke"), fileError(file));
        return {};
    }
    session.frontend.showMessage(session.Texts["TxtRap_039"] + "\r\n" + target,
                                 session.Texts["TxtRap_041"], MessageIcon::Information);
    return target;
}
