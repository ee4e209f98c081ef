#pragma once

#include <QtGlobal>

// The quoted operands of the language sources, read alike by the converter
// (on the file's own bytes) and by the text-to-bitmap tool (on decoded text).

// Either quote opens an operand and only the same one closes it, so a text in
// single quotes may hold double quotes and the other way round.
template <typename Text>
bool IsSourceQuote(const Text& line, qsizetype pos) {
    return pos < line.size() && (line.at(pos) == '\'' || line.at(pos) == '"');
}

// The operand from its opening quote at pos; a doubled quote stands for one.
// pos ends after the closing quote; closed tells whether there was one.
template <typename Text>
Text QuotedOperand(const Text& line, qsizetype& pos, bool* closed = nullptr) {
    const auto quote = line.at(pos++);
    Text text;
    while (pos < line.size()) {
        const auto c = line.at(pos++);
        if (c != quote) {
            text += c;
        } else if (pos < line.size() && line.at(pos) == quote) {
            text += quote;
            ++pos;
        } else {
            if (closed) {
                *closed = true;
            }
            return text;
        }
    }
    if (closed) {
        *closed = false;
    }
    return text;
}
