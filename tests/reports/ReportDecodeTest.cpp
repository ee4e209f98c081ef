/*
 * Tests DecodeReportSlot, which reads one raw memory slot of the instrument into a ReportRecord
 * under a decode context, and two helpers that name extra sensors and operators. Each case zeroes
 * a slot and places chosen bytes at fixed offsets. It then decodes the slot with a context whose
 * firmware can vary and checks the fields those bytes select.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "reports/ReportDecode.h"

namespace {

// A slot of zero bytes with the given bytes placed at their offsets.
QByteArray slotWith(int size, std::initializer_list<std::pair<int, std::vector<int>>> bytes) {
    QByteArray slot(size, '\0');
    for (const auto& [offset, values] : bytes) {
        for (size_t i = 0; i < values.size(); ++i) {
            slot[offset + static_cast<int>(i)] = static_cast<char>(values[i]);
        }
    }
    return slot;
}

// CORangeIndex 3 shows up as the range code in the firmware test. Of the ten-digit analyzer, only
// the first eight characters are expected back.
ReportDecodeContext context(const QString& firmware = "6.0.1") {
    ReportDecodeContext c;
    c.instrument.firmware = firmware;
    c.instrument.type = 40;
    c.CORangeIndex = 3;
    c.Analyzer = "4000123456";
    c.Operator = "SERVICE       ";
    return c;
}

}  // namespace

TEST(ReportDecode, StatusByteAndNumberEncodings) {
    const struct {
        int status;
        bool present;
        int series;
        int range;
    } statuses[] = {{255, false, 3, 7}, {0x80, false, 0, 0}, {5, true, 1, 1}, {0x1F, true, 3, 7}};
    for (const auto& c : statuses) {
        SCOPED_TRACE(c.status);
        const ReportRecord r = DecodeReportSlot(slotWith(128, {{11, {c.status}}}), context());
        EXPECT_EQ(r.present, c.present);
        EXPECT_EQ(r.Series, c.series);
        EXPECT_EQ(r.CORangeCode, c.range);
    }

    const struct {
        std::vector<int> bytes;
        int offsetWord;
        int plainWord;
    } words[] = {
        {{0x2A, 0x88}, 2090, 0},  {{0, 0}, NoValue, 0},
        {{0xFF, 0xFF}, 32767, 0}, {{0x0F, 0x27}, 9999 - 32768, 9999},
        {{0x01, 0x80}, 1, 0},
    };
    // Each pair goes to offset 16 (O2) and to offset 0 (Number). O2 is the little-endian word
    // minus 32768: 0x882A is 34858, giving 2090, and 0x0000 gives NoValue. Number reads 0x270F as
    // 9999 and any word with its top bit set as 0.
    for (const auto& c : words) {
        SCOPED_TRACE(c.offsetWord);
        const ReportRecord r =
            DecodeReportSlot(slotWith(128, {{16, c.bytes}, {0, c.bytes}}), context());
        EXPECT_EQ(r.O2, c.offsetWord);
        EXPECT_EQ(r.Number, c.plainWord);
    }
}

// The two cases differ only in the third byte, 76 against 12, and that alone moves the year from
// 2005 to 2023 while day, month and time stay.
TEST(ReportDecode, PackedDateUsesTheBaseYearItsDayByteNames) {
    const struct {
        std::vector<int> bytes;
        QDateTime expected;
    } cases[] = {
        {{30, 14, 76, 42}, QDateTime(QDate(2023, 7, 12), QTime(14, 30))},
        {{30, 14, 12, 42}, QDateTime(QDate(2005, 7, 12), QTime(14, 30))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeReportSlot(slotWith(128, {{12, c.bytes}}), context()).DateTime, c.expected);
    }
}

// Before 5.6.2 a single report (series 0) takes its range code from the context, while a series
// member takes it from the slot. The word 0x81E3 at offset 60 gives 483, which is the dew point
// from 5.7.0 and the soot before that.
TEST(ReportDecode, FirmwareThresholds) {
    const struct {
        const char* firmware;
        int series;
        int range;  // CORangeIndex of the settings is 3
        bool dewPoint;
    } cases[] = {
        {"5.6.1", 0, 3, false}, {"5.6.1", 1, 0, false}, {"5.6.2", 0, 0, false},
        {"5.6.9", 0, 0, false}, {"5.7.0", 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        const QByteArray slot = slotWith(128, {{11, {c.series}}, {60, {0xE3, 0x81}}});
        const ReportRecord r = DecodeReportSlot(slot, context(c.firmware));
        EXPECT_EQ(r.CORangeCode, c.range);
        EXPECT_EQ(r.TD, c.dewPoint ? 483 : NoValue);
        EXPECT_EQ(r.LastSoot, c.dewPoint ? NoValue : 483);
    }
}

// Status 0 makes the slot present with series 0. Every field past byte 63 decodes as if its bytes
// were zero, so offset words give NoValue and byte fields give 0.
TEST(ReportDecode, ShortSlotsReadTheirMissingHalfAsZero) {
    QByteArray slot(64, '\x11');
    slot[11] = 0;
    const ReportRecord r = DecodeReportSlot(slot, context());
    for (qint16 value :
         {r.COu, r.NOxu, r.Tcomp, r.V_NO, r.NOm, r.NOrel, r.NOu, r.XXX, r.XXXm, r.XXXrel, r.XXXu}) {
        EXPECT_EQ(value, NoValue);
    }
    EXPECT_EQ(std::vector<int>({r.LastSoot1, r.LastSoot2, r.LastSoot3}), std::vector<int>(3, 0));
    EXPECT_EQ(std::vector<int>({r.LastP0, r.LastP1, r.LastDeltaP}), std::vector<int>(3, 0));
    EXPECT_EQ(r.SensorNameIII, "---");
    EXPECT_EQ(r.SensorNameXXX, "---");
    const QString digits = QString::fromLatin1(slot.toHex().toUpper());
    EXPECT_EQ(r.Hex.toStdString(), (digits + QString(64, '0') + QString(64, ' ')).toStdString());
    EXPECT_EQ(r.Analyzer, "40001234");
    EXPECT_EQ(r.Soot, NoValue);
}

// LastSoot1-3 are single bytes at offsets 88-90. The pressure words at 92 and 94 are divided by 10
// with halves going to even, so 125 gives 12 and 135 gives 14; PressureRangeHigh keeps them whole.
TEST(ReportDecode, PressureWordsRoundHalfToEvenUnlessTheHighRangeIsSet) {
    const QByteArray slot =
        slotWith(128, {{88, {2, 255, 3}}, {92, {125, 0}}, {94, {135, 0}}, {96, {0xFF, 0xFF}}});
    ReportDecodeContext c = context();
    ReportRecord r = DecodeReportSlot(slot, c);
    EXPECT_EQ(std::vector<int>({r.LastSoot1, r.LastSoot2, r.LastSoot3}),
              std::vector<int>({2, 255, 3}));
    EXPECT_EQ(std::vector<int>({r.LastP0, r.LastP1, r.LastDeltaP}), std::vector<int>({12, 14, 0}));
    c.PressureRangeHigh = true;
    r = DecodeReportSlot(slot, c);
    EXPECT_EQ(std::vector<int>({r.LastP0, r.LastP1}), std::vector<int>({125, 135}));
}

// Type 21 reads nine offset words from offset 88. A high byte of 0x80 over a low byte of 10+i
// gives 10+i.
TEST(ReportDecode, PressureMeterReadsNineWordsWhereOthersKeepSoot) {
    QByteArray slot(128, '\0');
    for (int i = 0; i < 9; ++i) {
        slot[88 + 2 * i] = static_cast<char>(10 + i);
        slot[89 + 2 * i] = static_cast<char>(0x80);
    }
    ReportDecodeContext c = context();
    c.instrument.type = 21;
    const ReportRecord r = DecodeReportSlot(slot, c);
    EXPECT_EQ(std::vector<int>({r.T1, r.T2, r.PressAbs, r.PressLo, r.PressHi, r.PressCor,
                                r.LastPressLo, r.LastPressHi, r.LastPressCor}),
              std::vector<int>({10, 11, 12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(r.LastSoot1, 255);  // no soot measurement on a pressure meter
}

TEST(ReportDecode, ExtraSensorNamesAndOperator) {
    const char* names[] = {"---", "SO2", "SO2",   "NO2",    "H2S",
                           "H2S", "Cl2", "NO_AE", "NO2-AE", "---"};
    for (int code = 7; code <= 16; ++code) {
        EXPECT_EQ(ExtraSensorName(static_cast<quint8>(code)), names[code - 7]) << code;
    }
    // Both results are 14 characters long. Trailing NUL bytes are not kept, 0xA3 is expected to
    // read as Ł, and the short name is padded with spaces.
    EXPECT_EQ(OperatorNameFromBytes(QByteArray("JAN KOWALSKI  \0\0", 16)), "JAN KOWALSKI  ");
    EXPECT_EQ(OperatorNameFromBytes(QByteArray("\xA3UKASZ", 6)),
              QString::fromUtf8("ŁUKASZ        "));
}
