#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

// One gas sensor slot: 0 O2, 1 CO, 2 NO (or second toxic), 3 third toxic.
struct SensorRecord {
    quint32 Serial = 0;
    quint8 DateCode = 255;
    quint8 TypeCode = 0;
    int Month = 0;  // decoded from DateCode
    int Year = 0;
};

// Measuring range of a toxic slot: range code and the range without its offset.
struct SlotRangeRecord {
    quint8 Code = 0;
    int Range = 0;
};

// ppm-to-mg/m3 factors, each stored as factor x 1000.
struct PpmToMgFactors {
    quint16 CO = 0;
    quint16 NO = 0;
    quint16 NO2 = 0;
    quint16 SO2 = 0;
    quint16 H2S = 0;
    quint16 NOx = 0;  // shown as the Cl2 factor on most "QB70p" instruments
};

// The instrument's user settings as last read. Raw bytes are kept as read;
// every flag bit a window shows is decoded again into its own boolean.
struct AnalyzerSettings {
    QByteArray ConfigBlock = QByteArray(16, '\0');
    quint8 Contrast = 0;
    quint8 ModeFlags = 0;
    quint8 ResolutionFlags = 0;
    quint8 FunctionFlags = 0;
    std::array<quint8, 3> PrintoutFormat{};
    quint8 BacklightOffDelay = 0;
    quint8 HardwareFlags = 0;
    std::array<quint8, 11> AveragingTime{};
    PpmToMgFactors PpmToMgFactor;
    QString SerialNumber;
    QString SerialPrefix;
    quint16 NOinNOx = 0;
    quint8 MenuLanguage = 0;
    quint8 CORangeIndex = 0;
    int COSensorLimit = 0;
    quint16 ReportCounter = 0;
    quint8 CalibrationStatus = 0;
    std::array<SensorRecord, 4> SensorRecords{};
    quint8 Backlight = 0;
    quint8 NewDisplay = 0;
    quint8 BatteryType = 0;
    std::array<SlotRangeRecord, 4> SlotRange{};  // slots 1..3; [0] unused
    bool PressureRangeHigh = false;

    // ModeFlags
    bool FixedO2Reference = false;  // bit 0
    bool Onorm = false;             // bit 1
    bool CalibrationLock = false;   // bit 2
    // ResolutionFlags
    bool HiResTemperature = false;  // bit 0
    bool HiResCO = false;           // bit 1
    bool HiResNOx = false;          // bit 2
    bool HiResO2 = false;           // bit 3
    bool HiResPressure = false;     // bit 4
    bool HiResHumidity = false;     // bit 5
    bool HiResTox4 = false;         // bit 6
    // FunctionFlags
    bool FastPrinter = false;            // bit 1
    bool O2ZeroingByCOCal = false;       // bit 2
    bool PrintPartialResults = false;    // bit 3
    bool COTest = false;                 // bit 5
    bool RechargeableBatteries = false;  // bit 6
    bool StopPumpOnHold = false;         // bit 7
    // HardwareFlags
    bool O2Range25 = false;          // bit 0
    bool ToxZeroingByO2Cal = false;  // bit 1
    bool PumpOff = false;            // bit 2
    bool PumpHigh = false;           // bit 3
    bool HumiditySensor = false;     // bit 4
    bool NOxOrPress2Sensor = false;  // bit 5
    bool USDateFormat = false;       // bit 7
};
