#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

// The instrument's ten customer slots (A to J) as bytes and back. Pure.

inline constexpr quint8 kCustomerArea = 6;
inline constexpr quint16 kSlotNumberTable = 12384;  // 16 bytes per slot
inline constexpr quint16 kSlotTextTable = 12544;    // 128 bytes per slot
inline constexpr int kSlotCount = 10;
inline constexpr int kSlotLineCount = 4;
inline constexpr int kSlotLineLength = 32;
// The instrument reads this number as "no customer".
inline constexpr quint16 kEmptySlotNumber = 9999;
// Slots and reports hold a signed 16-bit customer number.
inline constexpr int kLargestCustomerNo = 32767;

struct CustomerSlot {
    quint16 Number = kEmptySlotNumber;
    QStringList Lines = QStringList(kSlotLineCount, QString(kSlotLineLength, ' '));

    bool isEmpty() const { return Number == kEmptySlotNumber; }
    bool operator==(const CustomerSlot&) const = default;
};
using ClientSlotsType = std::array<CustomerSlot, kSlotCount>;

inline quint16 SlotNumberAddress(int k) {
    return quint16(kSlotNumberTable + 16 * k);
}
inline quint16 SlotTextAddress(int k) {
    return quint16(kSlotTextTable + 128 * k);
}

// A line as a slot holds it: cut or blank-padded to 32 characters.
QString SlotLine(const QString& text);
// The ten numbers of the 160-byte number table; erased memory (65535) is an empty slot.
std::array<quint16, kSlotCount> DecodeSlotNumbers(const QByteArray& table);
// The four lines of a slot's 128 text bytes, taken as they are.
QStringList DecodeSlotLines(const QByteArray& text);
// The 16-byte number block: low byte, high byte, fourteen blanks.
QByteArray EncodeSlotNumber(quint16 number);
// The 128 text bytes in Windows-1250; nothing when a character has no byte there.
std::optional<QByteArray> EncodeSlotLines(const QStringList& lines);
// The first character of a text that Windows-1250 cannot hold; null when none.
QChar CharacterOutsideCp1250(const QString& text);

// --- How the customers window shows the slots -------------------------------

struct SlotColour {
    int red = 0, green = 0, blue = 0;
    bool operator==(const SlotColour&) const = default;
};
inline constexpr SlotColour kEmptySlotColour{192, 255, 192};

// Each used slot gets its own colour in the order A to J; empty slots share one.
std::array<SlotColour, kSlotCount> SlotColours(const ClientSlotsType& slots);
// "---" for an empty slot, else "#" and the number in at least four digits.
QString SlotBoxText(const CustomerSlot& slot);
// The colour of a customer row: that of the last slot holding its number with
// the same lines (blanks trimmed, case counts); none when no slot does.
std::optional<SlotColour> CustomerRowColour(int customerNo, const QStringList& lines,
                                            const ClientSlotsType& slots);
