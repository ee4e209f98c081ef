#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

#include "records/FuelTables.h"

// One fuel as the instrument's user-fuel slots and the Fuels table hold it.
// The dew point is in degrees Celsius here; the slot stores tenths of a kelvin.
struct FuelRecord {
    int number = 255;  // Fuel No, 0-255
    QString name;      // up to 20 characters
    double CO2max = 0;
    double HV = 0;
    double A1 = 0;
    double B = 0;
    double Alpha = 0;
    double O2ref = 0;
    double Vss = 0;
    double Vair = 0;
    double DewPoint = 0;  // column "Eta bonus"
    quint8 Kind = 0;      // 0 gaseous, anything else not gaseous

    bool gaseous() const { return Kind == 0; }
    friend bool operator==(const FuelRecord&, const FuelRecord&) = default;
};

inline constexpr int kFuelRecordSize = 40;
inline constexpr int kUserFuelBytes = kUserFuelSlots * kFuelRecordSize;
inline constexpr quint8 kUserFuelArea = 18;
inline constexpr quint16 kUserFuelAddress = 414;
inline constexpr int kFuelNameLength = 20;
inline constexpr int kFirstFreeFuel = 6;
inline constexpr int kUnusedFuel = 255;  // a slot the instrument does not show

// 0-5 are the built-in fuels, 200-255 the maker's: neither may be edited,
// deleted or put into a slot (255 may, to empty the slot).
bool IsProtectedFuel(int number);
// The dictionary key of a built-in fuel's name; empty for other numbers.
QString BuiltInFuelNameKey(int number);

// Whole number nearest to the value, a half going to the even neighbour.
qint64 RoundHalfEven(double value);

FuelRecord DecodeFuelRecord(const QByteArray& record);
// The value that does not fit the record's 16-bit fields, by field name;
// empty when every one fits.
QString FuelRecordProblem(const FuelRecord& fuel);
// Values that do not fit are clamped; callers check FuelRecordProblem first.
QByteArray EncodeFuelRecord(const FuelRecord& fuel);

UserFuelsType DecodeUserFuels(const QByteArray& bytes);
QByteArray EncodeUserFuels(const UserFuelsType& fuels);
// What an erased slot holds: fuel 255, NUL name, zeros, dew point 0 °C.
QByteArray EmptyUserFuelsImage();
