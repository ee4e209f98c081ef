#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

#include "instrument/Instrument.h"

// Memory area 18 holds the calibration; the live signals come from area 27.
constexpr quint8 kCalibrationArea = 18;
constexpr quint8 kLiveSignalArea = 27;
constexpr int kCalibrationBaseSize = 64;  // from address 0
constexpr quint16 kExtraZeroAddress = 1056;
constexpr quint16 kExtraRefAddress = 1072;
constexpr int kAdcChannels = 12;

// The calibration of the analogue channels as last read, in stored units
// (signals and zeroes as signed numbers, the 0x8000 offset removed). The raw
// blocks are kept so a write gives back every byte no window owns.
struct CalibrationRecord {
    std::array<int, kAdcChannels> AdcZero{};
    qint64 TambRef = 0;
    qint64 TintRef = 0;
    int TgasRef = 0;
    int UbatRef = 0;
    int PressRef = 0;
    int ResHiRef = 0;
    int Rh1Ref = 0;
    int Rh2Ref = 0;
    int CORef = 0;
    int NOxRef = 0;
    int TambRefSig = 0;
    int TintRefSig = 0;
    int TgasRefSig = 0;
    int UbatRefSig = 0;
    int PressRefSig = 0;
    int ResHiRefSig = 0;
    int Rh1RefSig = 0;
    int Rh2RefSig = 0;
    int CORefSig = 0;
    int NOxRefSig = 0;
    qint64 TcompRef = 0;
    int PressXRef = 0;
    int TcompRefSig = 0;
    int PressXRefSig = 0;
    int FlowRefSig = 0;
    int AbsPressRef1 = 0;
    int AbsPressRef2 = 0;
    int AbsPressRefSig1 = 0;
    int AbsPressRefSig2 = 0;

    QByteArray Base;       // 64 bytes from address 0
    QByteArray ExtraZero;  // 16 bytes from 1056 ("QB70p")
    QByteArray ExtraRef;   // 16 bytes from 1072 ("QB70p")
};
