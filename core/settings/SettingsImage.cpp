/*
 * Holds the instrument memory read during a settings download as one byte array per area, indexed
 * by address, and decodes it into AnalyzerSettings. put grows an area with zeros as needed, and
 * byte, word and bytes return zeros for anything not read, so decoding does not fail on short or
 * skipped reads. DecodeSettings decodes the config block and hardware byte before DecodeFlagBits,
 * which splits those raw bytes into booleans. Parts held only by the plus family are decoded only
 * when the instrument has that capability.
 */
#include "settings/SettingsImage.h"

#include "instrument/Capabilities.h"
#include "settings/SettingsCodecs.h"

namespace {

// Each entry is area, address, number of 16-byte blocks, and whether it is read for the plus
// family only. The decoders below use addresses these reads cover; for example, 392 and 394 fall
// inside the block at 384.
constexpr SettingsRead kReads[] = {
    {kAreaConfigBlock, 0, 1, false},
    {kAreaEeprom, 782, 1, false},
    {kAreaEeprom, 788, 1, false},
    {kAreaHardwareFlags, 0, 1, false},
    {kAreaEeprom, 384, 1, false},
    {kAreaEeprom, 1104, 1, true},
    {kAreaEeprom, 1182, 1, true},
    {kAreaEeprom, 1088, 1, true},
    {kAreaEeprom, 404, 1, false},
    {kAreaEeprom, 575, 1, false},
    {kAreaEeprom, 712, 1, false},
    {kAreaEeprom, 750, 1, false},
    {kAreaEeprom, 758, 2, false},
    // Read for every family although only "QB70p" keeps slot ranges there.
    {kAreaEeprom, 1183, 1, false},
};

constexpr quint16 kSensorRecords = 758;
constexpr quint16 kSlotRanges = 1183;

void decodeConfigBlock(AnalyzerSettings& s, const SettingsImage& image) {
    // bytes pads the block to 16, so the indexes up to 12 below are always in range.
    s.ConfigBlock = image.bytes(kAreaConfigBlock, 0, 16);
    const auto at = [&s](int i) { return quint8(s.ConfigBlock.at(i)); };
    s.Contrast = at(1);
    s.ModeFlags = at(4);
    s.ResolutionFlags = at(7);
    s.FunctionFlags = at(8);
    s.PrintoutFormat = {at(9), at(10), at(11)};
    s.BacklightOffDelay = at(12);
}

void decodeFactors(AnalyzerSettings& s, const SettingsImage& image, bool qb70p) {
    auto& f = s.PpmToMgFactor;
    f.CO = image.word(kAreaEeprom, 392);
    f.NOx = image.word(kAreaEeprom, 394);
    // Other families keep only the CO and NOx factors at 392 and 394.
    if (!qb70p) {
        return;
    }
    // In the plus family all six factors come from 1088 onward, two bytes each, overwriting the CO
    // and NOx values read above.
    quint16* const sixFactors[] = {&f.CO, &f.NO, &f.NO2, &f.SO2, &f.H2S, &f.NOx};
    for (int i = 0; i < 6; ++i) {
        *sixFactors[i] = image.word(kAreaEeprom, quint16(1088 + 2 * i));
    }
}

void decodeAveraging(AnalyzerSettings& s, const SettingsImage& image, bool qb70p) {
    for (int i = 0; i < 8; ++i) {
        s.AveragingTime[i] = image.byte(kAreaEeprom, quint16(384 + i));
    }
    // Entries 8 to 10 come from 1104 only in the plus family; otherwise they are left untouched.
    for (int i = 8; qb70p && i < 11; ++i) {
        s.AveragingTime[i] = image.byte(kAreaEeprom, quint16(1104 + i - 8));
    }
}

void decodeNumbers(AnalyzerSettings& s, const SettingsImage& image, const Instrument& instrument) {
    // Addresses 575 to 583 lie inside the block read at 575.
    s.NOinNOx = image.word(kAreaEeprom, 575);
    s.MenuLanguage = image.byte(kAreaEeprom, 578);
    // An index past the instrument's language list falls back to its first language.
    if (s.MenuLanguage >= (Has(instrument, Capability::PlusFamily) ? 7 : 10)) {
        s.MenuLanguage = 0;
    }
    s.CORangeIndex = image.byte(kAreaEeprom, 581);
    s.COSensorLimit = COSensorLimitFromWord(image.word(kAreaEeprom, 582), instrument);
    s.ReportCounter = image.word(kAreaEeprom, 712);
    s.CalibrationStatus = image.byte(kAreaEeprom, 750);
}

void decodeSensors(AnalyzerSettings& s, const SettingsImage& image, bool qb70p,
                   const QDate& today) {
    for (int i = 0; i < 4; ++i) {
        // Four six-byte records starting at 758 end at 782, inside the two blocks read there.
        const quint16 address = quint16(kSensorRecords + kSensorRecordSize * i);
        s.SensorRecords[i] =
            DecodeSensorRecord(image.bytes(kAreaEeprom, address, kSensorRecordSize), today);
    }
    for (int slot = 1; qb70p && slot <= 3; ++slot) {
        // Slot ranges 1 to 3 take three bytes each starting at 1183; index 0 is not filled.
        const quint16 address = quint16(kSlotRanges + kSlotRangeSize * (slot - 1));
        s.SlotRange[slot] = DecodeSlotRange(image.bytes(kAreaEeprom, address, kSlotRangeSize));
    }
}

}  // namespace

std::span<const SettingsRead> SettingsReads() {
    return kReads;
}

void SettingsImage::put(quint8 area, quint16 address, const QByteArray& bytes) {
    QByteArray& memory = areas_[area];
    const int end = address + bytes.size();
    // Any gap between the old end and the new data is filled with zeros, so the area is always
    // addressable up to the last byte put.
    if (memory.size() < end) {
        memory.append(QByteArray(end - memory.size(), '\0'));
    }
    memory.replace(address, bytes.size(), bytes);
}

quint8 SettingsImage::byte(quint8 area, quint16 address) const {
    const QByteArray memory = areas_.value(area);
    // Areas and addresses that were never read give 0.
    return address < memory.size() ? quint8(memory.at(address)) : 0;
}

quint16 SettingsImage::word(quint8 area, quint16 address) const {
    // Little-endian: the low byte is at the address and the high byte at address + 1.
    return quint16(byte(area, address) | byte(area, quint16(address + 1)) << 8);
}

QByteArray SettingsImage::bytes(quint8 area, quint16 address, int count) const {
    // Always returns exactly count bytes, zero-padded where the area is short.
    return areas_.value(area).mid(address, count).leftJustified(count, '\0', true);
}

AnalyzerSettings DecodeSettings(const SettingsImage& image, const Instrument& instrument,
                                const QDate& today) {
    const bool qb70p = Has(instrument, Capability::PlusFamily);
    AnalyzerSettings s;
    decodeConfigBlock(s, image);
    s.Backlight = image.byte(kAreaEeprom, 782);
    // Only the value 1 counts; any other byte, including 0xFF, gives 0.
    s.NewDisplay = image.byte(kAreaEeprom, 788) == 1 ? 1 : 0;
    s.HardwareFlags = image.byte(kAreaHardwareFlags, 0);
    DecodeFlagBits(s, instrument);
    decodeAveraging(s, image, qb70p);
    decodeFactors(s, image, qb70p);
    if (qb70p) {
        // Other families leave the battery type untouched.
        s.BatteryType = image.byte(kAreaEeprom, 1182);
    }
    const QByteArray serialField = image.bytes(kAreaEeprom, 404, 10);
    s.SerialNumber = SerialNumberFromField(serialField, instrument);
    s.SerialPrefix = SerialPrefixFromField(serialField);
    decodeNumbers(s, image, instrument);
    decodeSensors(s, image, qb70p, today);
    return s;
}
