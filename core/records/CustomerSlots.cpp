/*
 * Converts the instrument's customer slots between bytes and text and works out the colours the
 * customers window shows. Numbers are two-byte little-endian values in 16-byte blocks, and text is
 * four 32-character Windows-1250 lines per slot. Colours are handed to used slots in order, so a
 * customer row can be matched to the colour of its slot.
 */
#include "records/CustomerSlots.h"

#include "app/Cp1250.h"

QString SlotLine(const QString& text) {
    return text.left(kSlotLineLength).leftJustified(kSlotLineLength, ' ');
}

std::array<quint16, kSlotCount> DecodeSlotNumbers(const QByteArray& table) {
    std::array<quint16, kSlotCount> numbers;
    numbers.fill(kEmptySlotNumber);
    // The loop stops at the table's end, so slots beyond a short table keep the empty number.
    for (int k = 0; k < kSlotCount && 16 * k + 1 < table.size(); ++k) {
        // The low byte comes first; for example, bytes 0x39 and 0x30 give 0x3039, which is 12345.
        const quint16 n = quint8(table.at(16 * k)) | quint8(table.at(16 * k + 1)) << 8;
        numbers[k] = n == 0xFFFF ? kEmptySlotNumber : n;
    }
    return numbers;
}

QStringList DecodeSlotLines(const QByteArray& text) {
    QStringList lines;
    for (int i = 0; i < kSlotLineCount; ++i) {
        lines.append(DecodeCp1250(text.mid(kSlotLineLength * i, kSlotLineLength)));
    }
    return lines;
}

QByteArray EncodeSlotNumber(quint16 number) {
    QByteArray block(16, ' ');
    block[0] = char(number & 0xFF);
    block[1] = char(number >> 8);
    return block;
}

QChar CharacterOutsideCp1250(const QString& text) {
    for (const QChar c : text) {
        // A character without a byte comes back as "?".
        if (DecodeCp1250(EncodeCp1250(QString(c))) != QString(c)) {
            return c;
        }
    }
    return {};
}

std::optional<QByteArray> EncodeSlotLines(const QStringList& lines) {
    QByteArray bytes;
    for (int i = 0; i < kSlotLineCount; ++i) {
        // Missing lines become 32 blanks and long ones are cut, so each line encodes to 32 bytes
        // when every character takes one byte.
        const QString line = SlotLine(lines.value(i));
        if (!CharacterOutsideCp1250(line).isNull()) {
            return std::nullopt;
        }
        bytes += EncodeCp1250(line);
    }
    return bytes;
}

std::array<SlotColour, kSlotCount> SlotColours(const ClientSlotsType& slots) {
    std::array<SlotColour, kSlotCount> colours;
    int used = 0;
    for (int k = 0; k < kSlotCount; ++k) {
        if (slots[k].isEmpty()) {
            colours[k] = kEmptySlotColour;
        } else {
            // The colour darkens with each used slot before it; the third used slot (used = 2)
            // gets {231, 239, 128}, and a tenth would get {147, 183, 128}.
            colours[k] = {255 - 12 * used, 255 - 8 * used, 128};
            ++used;
        }
    }
    return colours;
}

QString SlotBoxText(const CustomerSlot& slot) {
    if (slot.isEmpty()) {
        return QStringLiteral("---");
    }
    return QStringLiteral("#%1").arg(slot.Number, 4, 10, QLatin1Char('0'));
}

std::optional<SlotColour> CustomerRowColour(int customerNo, const QStringList& lines,
                                            const ClientSlotsType& slots) {
    const auto colours = SlotColours(slots);
    std::optional<SlotColour> colour;
    for (int k = 0; k < kSlotCount; ++k) {
        if (slots[k].Number != customerNo) {
            continue;
        }
        bool same = true;
        for (int i = 0; i < kSlotLineCount; ++i) {
            same = same && lines.value(i).trimmed() == slots[k].Lines.value(i).trimmed();
        }
        if (same) {
            // There is no break, so a later matching slot overrides an earlier one and the last
            // match wins.
            colour = colours[k];
        }
    }
    return colour;
}
