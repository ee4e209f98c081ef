/*
 * Exports every report to a CSV file. It counts the reports, opens the database, starts a
 * ReportCsv on it and streams the header and rows into a WholeFileWriter, updating progress along
 * the way. Each failure shows one message and is returned as an ExportFailure.
 */
#include "reports/ReportExport.h"

#include <QFileInfo>

#include "app/FileUtil.h"
#include "database/ReportQueries.h"
#include "database/ReportsDatabase.h"
#include "database/SqlDialect.h"
#include "reports/ReportCsv.h"
#include "session/Session.h"

namespace {

// Progress is reported every 256 rows; the batch is written once it holds 1 << 20 bytes.
constexpr int kRowsPerProgress = 256;
constexpr qsizetype kBytesPerWrite = 1 << 20;

// The export failed on the file: says which file and why, in the system's words.
ExportFailure fileFailed(Session& session, const QString& path, const QString& why) {
    session.frontend.showMessage(session.Texts["TxtRap_046"] + ' ' + path + ": " + why,
                                 session.Texts["TxtRap_041"], MessageIcon::Critical);
    return ExportFailure::File;
}

ExportFailure refused(Session& session, FileTarget target, const QString& path) {
    session.frontend.showMessage(RefusedTargetText(session, target, path),
                                 session.Texts["TxtRap_041"], MessageIcon::Exclamation);
    return ExportFailure::File;
}

ExportFailure databaseFailed(Session& session, const QString& why) {
    session.frontend.showMessage(
        session.Texts["TxtRap_047"] + ' ' + DatabaseInUse(session) + ": " + why,
        session.Texts["TxtRap_041"], MessageIcon::Critical);
    return ExportFailure::Database;
}

// Streams the rows into the file a batch at a time, so memory stays the same
// however many reports there are.
ExportFailure writeRows(Session& session, ReportCsv& csv, WholeFileWriter& file, qint64 total) {
    CsvBatch batch;
    csv.appendHeader(session, batch);
    qint64 done = 0;
    bool more = true;
    // appendRow returns false both after the last row and on a database error, and that final pass
    // still writes whatever the batch holds.
    while (more) {
        more = csv.appendRow(batch);
        done += more ? 1 : 0;
        if (!more || batch.size() >= kBytesPerWrite) {
            if (!file.write(batch.bytes())) {
                return fileFailed(session, file.path(), file.error());
            }
            batch.clear();
        }
        if (done % kRowsPerProgress == 0) {
            session.frontend.setProgress(static_cast<int>(done), static_cast<int>(total));
        }
    }
    // A database error is reported ahead of an encoding failure, and commit runs only when neither
    // occurred.
    if (!csv.error().isEmpty()) {
        return databaseFailed(session, csv.error());
    }
    if (csv.encodingFailed()) {
        return fileFailed(session, file.path(), session.Texts["TxtFile_003"]);
    }
    return file.commit() ? ExportFailure::None : fileFailed(session, file.path(), file.error());
}

ExportFailure exportTo(Session& session, const QString& target) {
    const qint64 total = CountReports(session);
    ReportsDb connection(session);  // also makes a missing database
    // A negative count is treated like a connection that did not open.
    if (total < 0 || !connection.isOpen()) {
        ShowNoDatabase(session);
        return ExportFailure::Database;
    }
    // Rows come through the server connection when there is one, otherwise from the file at
    // ConnectionString.
    ReportCsv csv(session.ConnectionString, IsServer(connection.db()) ? &connection.db() : nullptr);
    if (!csv.start()) {
        return databaseFailed(session, csv.error());
    }
    WholeFileWriter file(target);
    if (!file.open()) {
        // A target that is not Replaceable gets the refusal text as a warning; any other failure
        // shows the writer's own error.
        return file.target() != FileTarget::Replaceable ? refused(session, file.target(), target)
                                                        : fileFailed(session, target, file.error());
    }
    session.frontend.setProgress(0, static_cast<int>(total));
    const ExportFailure result = writeRows(session, csv, file, total);
    session.frontend.setProgress(0, 0);
    return result;
}

}  // namespace

QString DefaultExportFileName(const Session& session, const QDate& day) {
    return session.DataFolder + "/database_export_" + day.toString(QStringLiteral("yyyy.MM.dd")) +
           ".csv";
}

QString ExportReports(Session& session, const QString& path, ExportFailure* failure) {
    // An empty path becomes database_export_yyyy.MM.dd.csv for today in DataFolder; either path is
    // made absolute.
    const QString target =
        QFileInfo(path.isEmpty() ? DefaultExportFileName(session, QDate::currentDate()) : path)
            .absoluteFilePath();
    const ExportFailure result = exportTo(session, target);
    if (failure) {
        *failure = result;
    }
    // The failure message has already been shown, so only an empty string is returned.
    if (result != ExportFailure::None) {
        return {};
    }
    session.frontend.showMessage(session.Texts["TxtRap_039"] + "\r\n" + target,
                                 session.Texts["TxtRap_041"], MessageIcon::Information);
    return target;
}
