/*
 * Converts the lines of an assembler-style language source into data bytes. Each line is trimmed,
 * and empty lines and those starting with ';' or '$' give nothing. Lines starting with if, else or
 * endif update a SourceConverterState, which hides the branch not taken. A db statement, bare or
 * after a label, gives the characters of its quoted operands and its decimal operands as bytes.
 * The state must pass through the lines in order, as ConvertSource and FirstDataByte do, since a
 * conditional spans lines; SplitIntoBlocks cuts the result into zero-padded 16-byte blocks.
 */
#include "service/LanguageSource.h"

#include <optional>

#include "instrument/Capabilities.h"
#include "service/QuotedOperand.h"

namespace {

constexpr int kMaxOperands = 10;
constexpr int kBlock = 16;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isLabelStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isLabelChar(char c) {
    return isLabelStart(c) || (c >= '0' && c <= '9');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A CR left by splitting on '\n' is removed with the trailing blanks; leading CRs are not.
QByteArray trimmed(const QByteArray& line) {
    qsizetype from = 0;
    qsizetype to = line.size();
    while (from < to && isBlank(line.at(from))) {
        ++from;
    }
    while (to > from &&
           (isBlank(line.at(to - 1)) || line.at(to - 1) == '\r' || line.at(to - 1) == '\n')) {
        --to;
    }
    return line.mid(from, to - from);
}

// Where the operands of a "db" statement start at pos; nothing when none is there.
std::optional<qsizetype> dbOperands(const QByteArray& line, qsizetype pos) {
    // The keyword matches in any case and needs a blank after it: "DB 1,2" gives operands from 3,
    // while "dbx" or a bare "db" gives nothing.
    if (line.size() < pos + 3 || line.mid(pos, 2).toLower() != "db" || !isBlank(line.at(pos + 2))) {
        return std::nullopt;
    }
    return pos + 3;
}

// After a label ("name:" and blanks) a "db" statement; nothing otherwise.
std::optional<qsizetype> labelledOperands(const QByteArray& line) {
    // For "Tx5: DB 1" the label ends at the colon, the blank is skipped, and DB at 5 gives
    // operands from 8.
    if (line.isEmpty() || !isLabelStart(line.at(0))) {
        return std::nullopt;
    }
    qsizetype pos = 1;
    while (pos < line.size() && isLabelChar(line.at(pos))) {
        ++pos;
    }
    if (pos >= line.size() || line.at(pos) != ':') {
        return std::nullopt;
    }
    ++pos;
    while (pos < line.size() && isBlank(line.at(pos))) {
        ++pos;
    }
    return dbOperands(line, pos);
}

QByteArray operands(const QByteArray& line, qsizetype pos) {
    QByteArray data;
    // At most kMaxOperands operands are read from one line.
    for (int operand = 0; operand < kMaxOperands; ++operand) {
        while (pos < line.size() && isBlank(line.at(pos))) {
            ++pos;
        }
        // The end of the line or a comment ends the operands.
        if (pos >= line.size() || line.at(pos) == ';') {
            break;
        }
        if (IsSourceQuote(line, pos)) {
            data += QuotedOperand(line, pos);
        } else if (isDigit(line.at(pos))) {
            int value = 0;
            while (pos < line.size() && isDigit(line.at(pos))) {
                // Each digit folds the value modulo 256, so 300 goes 3, 30, then 44.
                value = (value * 10 + (line.at(pos++) - '0')) % 256;
            }
            data += char(value);
        } else {
            // Never consumed: every remaining operand of the line reads it again.
            data += QByteArray(kMaxOperands - operand, '\0');
            break;
        }
        // Anything after the value up to the next comma or comment is skipped.
        while (pos < line.size() && line.at(pos) != ',' && line.at(pos) != ';') {
            ++pos;
        }
        if (pos >= line.size() || line.at(pos) == ';') {
            break;
        }
        ++pos;
    }
    return data;
}

// True when the line was a conditional-block directive (and so yields nothing).
bool conditional(SourceConverterState& state, const QByteArray& line,
                 const Instrument& instrument) {
    // A new if replaces the state outright. Its branch counts as true only for an instrument with
    // PyranaLanguageBlocks and a line naming Pyrana_TR9.
    if (line.startsWith("if")) {
        state = {true,
                 Has(instrument, Capability::PyranaLanguageBlocks) && line.contains("Pyrana_TR9"),
                 false};
        return true;
    }
    if (line.startsWith("else")) {
        state.inElse = true;
        return true;
    }
    if (line.startsWith("endif")) {
        // endif resets the state to its default.
        state = {};
        return true;
    }
    return false;
}

}  // namespace

QByteArray ConvertSourceLine(SourceConverterState& state, const QByteArray& raw,
                             const Instrument& instrument) {
    const QByteArray line = trimmed(raw);
    if (line.isEmpty() || line.startsWith(';') || line.startsWith('$')) {
        return {};
    }
    if (conditional(state, line, instrument)) {
        return {};
    }
    // A true condition hides the else branch, and a false one hides the if branch.
    if (state.inBlock && state.conditionTrue == state.inElse) {
        return {};
    }
    // A bare db is tried before a labelled one.
    auto start = dbOperands(line, 0);
    if (!start) {
        start = labelledOperands(line);
    }
    return start ? operands(line, *start) : QByteArray();
}

QByteArray ConvertSource(const QByteArray& source, const Instrument& instrument) {
    SourceConverterState state;
    QByteArray data;
    for (const QByteArray& line : source.split('\n')) {
        data += ConvertSourceLine(state, line, instrument);
    }
    return data;
}

std::optional<quint8> FirstDataByte(const QByteArray& source, const Instrument& instrument) {
    SourceConverterState state;
    for (const QByteArray& line : source.split('\n')) {
        const QByteArray data = ConvertSourceLine(state, line, instrument);
        if (!data.isEmpty()) {
            // Only the first byte of the first line that yields data counts; nothing is returned
            // when no line does.
            return quint8(data.at(0));
        }
    }
    return std::nullopt;
}

QList<QByteArray> SplitIntoBlocks(const QByteArray& data) {
    QList<QByteArray> blocks;
    for (qsizetype from = 0; from < data.size(); from += kBlock) {
        // 20 bytes give two blocks, the second holding 4 data bytes and 12 zeros; empty data give
        // no blocks.
        blocks.append(data.mid(from, kBlock).leftJustified(kBlock, '\0'));
    }
    return blocks;
}
