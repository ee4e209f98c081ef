/*
 * Defines the fixed catalogue of report table columns as four lists joined in table order, and
 * answers lookups on it: a column's position, the unit its decoded value is in, and the caption
 * shown for it. One helper builds each entry from a name, a declared SQL type, a flag mask and
 * header texts. The lookups build their own copy of the catalogue on their first call and search
 * it by exact name.
 */
#include "reports/ReportColumns.h"

#include "session/Session.h"

namespace {

// Bit flags for entry(): M makes a column mandatory, C keeps it out of the chooser and H hides it.
// They combine, as C | H does for the raw hex and sensor type columns.
enum Flag { None = 0, M = 1, C = 2, H = 4 };

// Width keeps its default of 1500 because no entry sets it; Group stays 0 except for LastSoot1-3
// (group 1) and LastP0, LastP1 and LastDeltaP (group 2).
ReportColumnDef entry(const char* name, const char* type, int flags, const char* caption,
                      const char* description, const char* unit, int group = 0) {
    ReportColumnDef d;
    // Names, captions, descriptions and units are read as UTF-8 because units such as "[°C]" carry
    // non-ASCII characters, while the SQL type is plain ASCII.
    d.Name = QString::fromUtf8(name);
    d.SqlType = QString::fromLatin1(type);
    d.Mandatory = (flags & M) != 0;
    d.NotInChooser = (flags & C) != 0;
    // Visible is the inverse of H, so only Tcomp, Hex, Hex2 and the four sensor type columns start
    // hidden.
    d.Visible = (flags & H) == 0;
    d.Caption = QString::fromUtf8(caption);
    d.Description = QString::fromUtf8(description);
    d.Unit = QString::fromUtf8(unit);
    d.Group = static_cast<qint16>(group);
    return d;
}

const char* const kText10 = "TEXT(10)";
const char* const kFull = "full_text";
// Unit text of a column that has no unit; the raw and type columns pass an empty unit instead.
const char* const kNone = "[---]";

// The thirteen identifying columns; #, Number, 1-2-3 and Analyzer are the mandatory ones.
QList<ReportColumnDef> identityColumns() {
    return {
        entry("#", "LONG", M, "#", kFull, kNone),
        entry("Number", "LONG", M, "TxtRap_032", kFull, kNone),
        entry("1-2-3", "INTEGER", M, "TxtRap_034", kFull, kNone),
        entry("Date", "DATETIME", None, "TxtRap_035", kFull, kNone),
        entry("Time", "DATETIME", None, "TxtRap_036", kFull, kNone),
        entry("Device", "TEXT(50)", None, "TxtRap_037", kFull, kNone),
        entry("Analyzer", kText10, M, "TxtGSen_002", kFull, kNone),
        entry("Operator", "TEXT(50)", None, "TxtPrev_010", kFull, kNone),
        entry("Customer", "INTEGER", None, "TxtKlient_003", kFull, kNone),
        entry("Comment", "TEXT(255)", None, "TxtKlient_006", kFull, kNone),
        entry("Fuel No", "BYTE", None, "TxtFuel_021", kFull, kNone),
        entry("Avr Time", "LONG", None, "TxtRap_002", kFull, "[s]"),
        entry("O2ref", kText10, C, "O2ref", kFull, kNone),
    };
}

QList<ReportColumnDef> gasColumns() {
    return {
        entry("O2", kText10, None, "O2", "TxtVal_O2", "[%]"),
        entry("CO2", kText10, None, "CO2", "TxtVal_CO2", "[%]"),
        entry("CO", kText10, None, "CO", "TxtVal_CO", "[ppm]"),
        entry("COmg", kText10, None, "COm", "TxtVal_COmg", "[mg/m3]"),
        entry("COrel", kText10, None, "COrel", "TxtVal_COrel", "[mg/m3]"),
        entry("COu", kText10, None, "COu", "TxtVal_COu", "[ppm]"),
        entry("CO in Air", kText10, None, "CO in Air", "TxtVal_COinAir", "[ppm]"),
        entry("V_NO", kText10, None, "NO", "TxtVal_NO", "[ppm]"),
        entry("NOm", kText10, None, "NOm", "TxtVal_NOmg", "[mg/m3]"),
        entry("NOrel", kText10, None, "NOrel", "TxtVal_NOrel", "[mg/m3]"),
        entry("NOu", kText10, None, "NOu", "TxtVal_NOu", "[ppm]"),
        entry("NOx", kText10, None, "NOx", "TxtVal_NOx", "[ppm]"),
        entry("NOxmg", kText10, None, "NOxm", "TxtVal_NOxmg", "[mg/m3]"),
        entry("NOxrel", kText10, None, "NOxrel", "TxtVal_NOxrel", "[mg/m3]"),
        entry("NOxu", kText10, None, "NOxu", "TxtVal_NOxu", "[ppm]"),
        entry("SensorNameIII", kText10, None, "SensorNameIII", "TxtVal_SensorNameXXX", kNone),
        entry("SensorNameXXX", kText10, None, "SensorNameXXX", "TxtVal_SensorNameXXX", kNone),
        entry("XXX", kText10, None, "XXX", "TxtVal_XXX", "[ppm]"),
        entry("XXXm", kText10, None, "XXXm", "TxtVal_XXXmg", "[mg/m3]"),
        entry("XXXrel", kText10, None, "XXXrel", "TxtVal_XXXrel", "[mg/m3]"),
        entry("XXXu", kText10, None, "XXXu", "TxtVal_XXXu", "[ppm]"),
    };
}

QList<ReportColumnDef> combustionColumns() {
    return {
        entry("Tgas", kText10, None, "Tgas", "TxtVal_Tgas", "[°C]"),
        entry("Tamb", kText10, None, "Tamb", "TxtVal_Tamb", "[°C]"),
        entry("T1", kText10, None, "T1", "TxtVal_T1", "[°C]"),
        entry("T2", kText10, None, "T2", "TxtVal_T2", "[°C]"),
        entry("Tint", kText10, None, "Tint", "TxtVal_Tint", "[°C]"),
        entry("Tcomp", kText10, C | H, "Tcomp", "TxtVal_Tcomp", "[°C]"),
        entry("Press", kText10, None, "Press", "TxtVal_Press", "[Pa]"),
        entry("Flow", kText10, None, "Flow", "TxtVal_Flow", "[m/s]"),
        entry("EA", kText10, None, "EA", "TxtVal_EA", "[%]"),
        entry("TI", kText10, None, "TI", "TxtVal_TI", "[%]"),
        entry("SL", kText10, None, "SL", "TxtVal_SL", "[%]"),
        entry("SCO", kText10, None, "SCO", "TxtVal_SCO", "[%]"),
        entry("ETA", kText10, None, "ETA", "TxtVal_ETA", "[%]"),
        entry("ETA1", kText10, None, "ETA1", "TxtVal_ETA1", "[%]"),
        entry("Lambda", kText10, None, "Lambda", "TxtVal_Lambda", kNone),
        entry("V_RH", kText10, None, "%RH", "TxtVal_RH", "[%]"),
        entry("Draft", kText10, None, "Draft", "TxtVal_Draft", "[Pa]"),
        entry("Soot", kText10, C, "Soot", "TxtVal_Soot", "[°B]"),
        entry("LastSoot", kText10, None, "LastSoot", "TxtVal_LastSoot", "[°B]"),
        entry("LastSoot1", kText10, None, "LastSoot1", "TxtVal_LastSoot1", "[°B]", 1),
        entry("LastSoot2", kText10, None, "LastSoot2", "TxtVal_LastSoot2", "[°B]", 1),
        entry("LastSoot3", kText10, None, "LastSoot3", "TxtVal_LastSoot3", "[°B]", 1),
    };
}

QList<ReportColumnDef> pressureAndRawColumns() {
    return {
        entry("PressAbs", kText10, None, "PressAbs", "TxtVal_PressAbs", "[hPa]"),
        entry("PressLo", kText10, None, "PressLo", "TxtVal_PressLo", "[Pa]"),
        entry("PressHi", kText10, None, "PressHi", "TxtVal_PressHi", "[hPa]"),
        entry("PressCor", kText10, None, "PressCor", "TxtVal_PressCor", "[Pa]"),
        entry("LastPressLo", kText10, None, "LastPressLo", "TxtVal_LastPressLo", "[Pa]"),
        entry("LastPressHi", kText10, None, "LastPressHi", "TxtVal_LastPressHi", "[hPa]"),
        entry("LastPressCor", kText10, None, "LastPressCor", "TxtVal_LastPressCor", "[Pa]"),
        entry("LastP0", kText10, None, "LastP0", "TxtVal_LastP0", "[Pa]", 2),
        entry("LastP1", kText10, None, "LastP1", "TxtVal_LastP1", "[Pa]", 2),
        entry("LastDeltaP", kText10, None, "LastDeltaP", "TxtVal_LastDeltaP", "[Pa]", 2),
        entry("Hex", "TEXT(128)", C | H, "Hex", kFull, ""),
        entry("Hex2", "TEXT(255)", C | H, "Hex2", kFull, ""),
        entry("O2Type", kText10, C | H, "extension", kFull, ""),
        entry("COType", kText10, C | H, "extension", kFull, ""),
        entry("NOType", kText10, C | H, "extension", kFull, ""),
        entry("SO2Type", kText10, C | H, "extension", kFull, ""),
        entry("TD", kText10, None, "TD", "TxtFuel_019", "[°C]"),
    };
}

}  // namespace

// Joins the lists into 13 + 21 + 22 + 17 = 73 entries, the count kReportColumnCount states; adding
// an entry to any list shifts every later index.
QList<ReportColumnDef> BuildReportColumns() {
    return identityColumns() + gasColumns() + combustionColumns() + pressureAndRawColumns();
}

int ReportColumnIndex(const QString& name) {
    // Built on the first call only and reused afterwards; the linear search returns the first
    // entry whose name matches exactly, case included.
    static const QList<ReportColumnDef> catalogue = BuildReportColumns();
    for (int i = 0; i < catalogue.size(); ++i) {
        if (catalogue[i].Name == name) {
            return i;
        }
    }
    return -1;
}

// Draft and Press give "[hPa]" although their catalogue unit is "[Pa]"; any other known column
// gives its catalogue unit, as "[ppm]" for CO, and an unknown name gives an empty string.
QString DecodedUnit(const QString& column) {
    // Draft ÷ 100 and pressure ÷ 1000 at decoding.
    if (column == QLatin1String("Draft") || column == QLatin1String("Press")) {
        return QStringLiteral("[hPa]");
    }
    static const QList<ReportColumnDef> catalogue = BuildReportColumns();
    // ReportColumnIndex searches its own copy built by the same function, so its index is valid in
    // this catalogue too.
    const int at = ReportColumnIndex(column);
    return at < 0 ? QString() : catalogue.at(at).Unit;
}

QString ReportColumnCaption(Session& session, const ReportColumnDef& column) {
    // Only captions beginning with "Txt" are looked up in the session's texts; plain ones such as
    // "#", "O2ref" or "extension" are shown as written.
    return column.Caption.startsWith(QLatin1String("Txt")) ? session.Texts[column.Caption]
                                                           : column.Caption;
}
