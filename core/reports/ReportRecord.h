#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <vector>

#include "reports/ReportTable.h"

// A stored quantity without a value ("---" on screen).
inline constexpr qint16 NoValue = -32768;

// One decoded report of the instrument's memory, or a series average.
// Quantities are in stored units; the divisors that give display units live
// with the database columns.
struct ReportRecord {
    bool present = false;
    quint8 Series = 0;  // `1-2-3`: 0 single, 1-3 member of a triple series, 4 its average
    quint8 CORangeCode = 0;
    QDateTime DateTime;
    QString Analyzer;  // 8 characters
    QString Operator;  // 14 characters
    quint8 DeviceType = 0;

    int Number = 0;
    int Customer = 0;
    int O2ref = 0;
    int AvrTime = 0;
    quint8 FuelNo = 0;

    qint16 Draft = NoValue;
    qint16 O2 = NoValue;
    qint16 CO2 = NoValue;
    qint16 CO = NoValue;
    qint16 NOx = NoValue;
    qint16 COmg = NoValue;
    qint16 NOxmg = NoValue;
    qint16 COrel = NoValue;
    qint16 NOxrel = NoValue;
    qint16 Tgas = NoValue;
    qint16 Tamb = NoValue;
    qint16 Tint = NoValue;
    qint16 Press = NoValue;
    qint16 EA = NoValue;
    qint16 TI = NoValue;
    qint16 SL = NoValue;
    qint16 SCO = NoValue;
    qint16 ETA = NoValue;
    qint16 ETA1 = NoValue;
    qint16 Lambda = NoValue;
    qint16 Flow = NoValue;
    qint16 V_RH = NoValue;
    qint16 COinAir = NoValue;  // `CO in Air`
    qint16 TD = NoValue;
    qint16 LastSoot = NoValue;
    qint16 COu = NoValue;
    qint16 NOxu = NoValue;
    qint16 Tcomp = NoValue;
    qint16 V_NO = NoValue;
    qint16 NOm = NoValue;
    qint16 NOrel = NoValue;
    qint16 NOu = NoValue;
    qint16 XXX = NoValue;
    qint16 XXXm = NoValue;
    qint16 XXXrel = NoValue;
    qint16 XXXu = NoValue;
    qint16 Soot = NoValue;

    // Pressure meter only.
    qint16 T1 = NoValue;
    qint16 T2 = NoValue;
    qint16 PressAbs = NoValue;
    qint16 PressLo = NoValue;
    qint16 PressHi = NoValue;
    qint16 PressCor = NoValue;
    qint16 LastPressLo = NoValue;
    qint16 LastPressHi = NoValue;
    qint16 LastPressCor = NoValue;

    quint8 O2Type = 0;
    quint8 COType = 0;
    quint8 NOType = 0;
    quint8 SO2Type = 0;
    QString SensorNameIII;
    QString SensorNameXXX;

    // The last soot measurement; 255 = reading not taken.
    int LastSoot1 = 255;
    int LastSoot2 = 255;
    int LastSoot3 = 255;
    qint16 LastP0 = 0;
    qint16 LastP1 = 0;
    qint16 LastDeltaP = 0;

    QByteArray Raw;  // the slot's bytes, 64 or 128
    QString Hex;     // 256 characters for a slot, empty for an average
};
