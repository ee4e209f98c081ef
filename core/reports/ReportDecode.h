#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "instrument/Instrument.h"
#include "reports/ReportRecord.h"

struct Session;

// What decoding a slot needs to know of the instrument it came from.
struct ReportDecodeContext {
    Instrument instrument;
    quint8 CORangeIndex = 0;
    bool PressureRangeHigh = false;
    QString Analyzer;  // 8 characters
    QString Operator;  // 14 characters
};

// Name of the third or fourth gas sensor from its type code; "---" when unknown.
QString ExtraSensorName(quint8 code);
// The slot's bytes as 256 characters: a 64-byte slot gives its 128 digits,
// 64 "0" and 64 blanks.
QString ReportHexText(const QByteArray& slot);
// The operator field of the instrument (14 bytes) as 14 characters.
QString OperatorNameFromBytes(const QByteArray& bytes);

// Decodes one slot of 64 or 128 bytes. Pure.
ReportRecord DecodeReportSlot(const QByteArray& slot, const ReportDecodeContext& context);

// The context of the connected instrument: its serial number, settings and
// the operator name of the last download.
ReportDecodeContext DecodeContextFor(const Session& session);
// Decodes ReportTable[slot] from the bytes already placed in it.
void DecodeReport(Session& session, int slot);
