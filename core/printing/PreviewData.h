#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <array>

#include "reports/ReportChecks.h"

struct Session;

// One label and value line of a page section. The label is a text key when
// it starts with "Txt", else shown as it is.
struct LabelledValue {
    QString label;
    QString value = QStringLiteral("---");
};

// One line of the results table: value places 0 for a single report, 1-3 for
// the partial results of a series and 4 for its average.
struct ResultRow {
    QString longName;
    QString shortName;
    std::array<QString, 5> values{"---", "---", "---", "---", "---"};
    QString unit;
    QString column;
};

inline constexpr int kMaxResultRows = 76;

// Everything the printed page of one stored report shows.
struct PreviewData {
    bool found = false;
    qint64 key = 0;
    int number = 0;
    int customerNo = 0;
    bool triple = false;
    QList<LabelledValue> customer;
    QList<LabelledValue> boiler;
    QList<LabelledValue> analyzer;
    QList<LabelledValue> report;
    QList<LabelledValue> fuel;
    QList<LabelledValue> company;
    QList<ResultRow> results;
    QString comment;
    QString sensorIII;  // names of the gases in the extra toxic channels
    QString sensorXXX;
    // The checks that apply to the printed result (the series average, or the
    // single report), as the customer is shown them.
    QList<CheckResult> checks;
};

// Gathers the page of the stored report with that key: its customer and
// boiler, its fuel, the series it belongs to and the service company. A
// database that cannot be reached is reported and leaves "---" everywhere.
PreviewData ZbierzDane(Session& session, qint64 key);

// A stored value as the page shows it: trimmed, "---" when nothing is left or
// it is the instrument's no-value mark -32768.
QString PrintedValue(const QVariant& value);

// The short name with "III" and "XXX" (any case) replaced by the report's
// sensor names, where those are known.
QString PrintedShortName(const QString& shortName, const QString& sensorIII,
                         const QString& sensorXXX);

// Cuts the first line of at most width characters off rest: up to the first
// CR LF (which is dropped) or the first width characters.
QString OdetnijdoCRLF(QString& rest, int width);
// The first count lines cut from the text.
QList<QString> CutLines(const QString& text, int width, int count);
