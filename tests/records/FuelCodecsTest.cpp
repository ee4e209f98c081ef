/*
 * Checks the fixed-size binary record a fuel is stored in on the instrument. A blank-padded
 * 20-byte name comes first, then each value as a little-endian 16-bit word at a fixed offset,
 * scaled by its own factor and rounded half to even. FuelRecordProblem names the field whose value
 * no word can hold. The protected and built-in number rules are checked last.
 */
#include <gtest/gtest.h>

#include <limits>

#include "records/FuelCodecs.h"

namespace {

int word(const QByteArray& r, int offset) {
    return quint8(r.at(offset)) | quint8(r.at(offset + 1)) << 8;
}

FuelRecord propane() {
    FuelRecord f;
    f.number = 7;
    f.name = "Propane";
    f.CO2max = 13.7;
    f.HV = 93.2;
    f.A1 = 0.42;
    f.B = 0.01;
    f.O2ref = 3;
    f.Vss = 21.8;
    f.Vair = 23.8;
    f.DewPoint = 53;
    return f;
}

}  // namespace

TEST(FuelRecordCodec, StoresEachValueWithItsFactorRoundingHalvesToEven) {
    struct Case {
        const char* what;
        double FuelRecord::*field;
        double value;
        int offset;
        int stored;
    };
    // The cases give the factors: CO2max and HV by 10, A1 by 10000, B and Vss by 100. So 11.75 and
    // 11.85 both give 118, and B 0.125 gives 12.5, rounded to 12. Dew point is kept in tenths of a
    // kelvin: (70.5 + 273.2) * 10 = 3437, and 0 gives 2732.
    const Case cases[] = {
        {"CO2max half up to even", &FuelRecord::CO2max, 11.75, 20, 118},
        {"CO2max half down to even", &FuelRecord::CO2max, 11.85, 20, 118},
        {"heating value", &FuelRecord::HV, 34.04, 22, 340},
        {"A1", &FuelRecord::A1, 0.6325, 24, 6325},
        {"B", &FuelRecord::B, 0.125, 26, 12},
        {"dry flue gas", &FuelRecord::Vss, 5.51, 32, 551},
        {"dew point in tenths of a kelvin", &FuelRecord::DewPoint, 70.5, 38, 3437},
        {"dew point at zero", &FuelRecord::DewPoint, 0, 38, 2732},
    };
    for (const Case& c : cases) {
        FuelRecord f;
        f.*c.field = c.value;
        EXPECT_EQ(word(EncodeFuelRecord(f), c.offset), c.stored) << c.what;
    }
}

TEST(FuelRecordCodec, RecordLayoutAndRoundTrip) {
    const QByteArray r = EncodeFuelRecord(propane());
    ASSERT_EQ(r.size(), kFuelRecordSize);
    EXPECT_EQ(r.left(20), QByteArray("Propane             "));
    EXPECT_EQ(quint8(r.at(36)), 0);  // gaseous
    EXPECT_EQ(quint8(r.at(37)), 7);
    EXPECT_EQ(DecodeFuelRecord(r), propane());
    UserFuelsType slots;
    slots[2] = propane();
    EXPECT_EQ(DecodeUserFuels(EncodeUserFuels(slots)), slots);
    // Re-encoding a decoded image gives the same bytes, so reading and writing back leaves
    // untouched slots as they were.
    EXPECT_EQ(EncodeUserFuels(DecodeUserFuels(EncodeUserFuels(slots))), EncodeUserFuels(slots));
}

TEST(FuelRecordCodec, DecodesWhatTheInstrumentKeeps) {
    QByteArray r = EncodeFuelRecord(propane());
    r[36] = char(7);  // any non-zero kind is not gaseous
    r[30] = char(0x9A);
    r[31] = char(0x19);  // O2 reference 6554: read as 2
    const FuelRecord f = DecodeFuelRecord(r);
    EXPECT_FALSE(f.gaseous());
    EXPECT_EQ(f.O2ref, 2);
    const FuelRecord empty = DecodeUserFuels(EmptyUserFuelsImage())[3];
    EXPECT_EQ(empty.number, 255);
    EXPECT_EQ(empty.DewPoint, 0.0);
    EXPECT_EQ(empty.name, "");
}

TEST(FuelRecordCodec, NamesAValueTheSlotCannotHold) {
    FuelRecord f = propane();
    EXPECT_EQ(FuelRecordProblem(f), "");
    f.HV = -1;
    EXPECT_EQ(FuelRecordProblem(f), "HV");
    f = propane();
    // -300 lies below zero in tenths of a kelvin, so the dew point is refused under the name Eta
    // bonus.
    f.DewPoint = -300;
    EXPECT_EQ(FuelRecordProblem(f), "Eta bonus");
    f = propane();
    // 70000 exceeds the 65535 a 16-bit word holds.
    f.A1 = 7;  // 70000 in ten-thousandths
    EXPECT_EQ(FuelRecordProblem(f), "A1");
}

// An update file can give any number: ones no integer holds are refused, not converted.
TEST(FuelRecordCodec, NumbersBeyondEveryIntegerAreRefused) {
    for (double huge : {1e26, -1e26, std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN()}) {
        FuelRecord f = propane();
        f.CO2max = huge;
        EXPECT_EQ(FuelRecordProblem(f), "CO2max") << huge;
        f = propane();
        f.DewPoint = huge;
        EXPECT_EQ(FuelRecordProblem(f), "Eta bonus") << huge;
    }
}

TEST(FuelNumbers, ProtectedAndBuiltIn) {
    // The cases bracket the protected ranges 0 to 5 and 200 to 255; 6, the first number a user
    // fuel takes, has no built-in name key.
    for (int n : {0, 5, 200, 254, 255}) {
        EXPECT_TRUE(IsProtectedFuel(n)) << n;
    }
    for (int n : {6, 100, 199}) {
        EXPECT_FALSE(IsProtectedFuel(n)) << n;
    }
    EXPECT_EQ(BuiltInFuelNameKey(0), "TxtFuel_023");
    EXPECT_EQ(BuiltInFuelNameKey(5), "TxtFuel_028");
    EXPECT_EQ(BuiltInFuelNameKey(6), "");
}
