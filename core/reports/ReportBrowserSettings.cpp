/*
 * Reads and writes the browser's two list-mode check boxes and each catalogue entry's visibility
 * and width in one settings section. There is one key per entry position, so an entry's setting
 * follows its index in the catalogue, and the verdict filter is neither read nor stored here.
 */
#include "reports/ReportBrowserSettings.h"

#include "app/AppSettings.h"
#include "session/Session.h"

namespace {

QString keyOf(int entry) {
    return QStringLiteral("rowVis_Width%1").arg(entry);
}

}  // namespace

void ApplyColumnSetting(ReportColumnDef& column, const QString& value) {
    column.Visible = value.startsWith('1');
    const int width = value.mid(2, 10).trimmed().toInt();
    // "1_2400" gives visible at width 2400. The default "1500" starts with 1 and its "00" reads as
    // 0, so it gives visible at 1500.
    column.Width = static_cast<qint16>(width < 50 || width > 32767 ? 1500 : width);
}

QString ColumnSettingText(const ReportColumnDef& column) {
    // Visible flag, underscore, width: the form ApplyColumnSetting reads back.
    return QStringLiteral("%1_%2").arg(column.Visible ? 1 : 0).arg(column.Width);
}

ReportListMode ReadBrowserSettings(Session& session, QList<ReportColumnDef>& catalogue) {
    const QString section = QString::fromLatin1(kBrowserSection);
    ReportListMode mode;
    mode.partial = ReadIni(session, section, "chkCzesciowe", "0") == "1";
    mode.incomplete = ReadIni(session, section, "chkNiepelne", "0") == "1";
    for (int i = 0; i < catalogue.size(); ++i) {
        ApplyColumnSetting(catalogue[i], ReadIni(session, section, keyOf(i), "1500"));
    }
    return mode;
}

void SaveBrowserSettings(Session& session, const QList<ReportColumnDef>& catalogue,
                         ReportListMode mode) {
    const QString section = QString::fromLatin1(kBrowserSection);
    SaveIniAlpha(session, section, "chkCzesciowe", mode.partial ? "1" : "0");
    SaveIniAlpha(session, section, "chkNiepelne", mode.incomplete ? "1" : "0");
    for (int i = 0; i < catalogue.size(); ++i) {
        SaveIniAlpha(session, section, keyOf(i), ColumnSettingText(catalogue[i]));
    }
}
