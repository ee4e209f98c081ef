#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <optional>

#include "instrument/Instrument.h"

// The instrument's language sources: assembler-style include files whose "db"
// lines hold the bytes of the replaceable language.

// What the converter remembers between lines: whether it is inside a
// conditional block, and whether the half it is in applies.
struct SourceConverterState {
    bool inBlock = false;
    bool conditionTrue = false;
    bool inElse = false;
};

// The bytes one source line yields. Lines are taken as the file's own bytes,
// so a quoted character keeps the code the source was written in.
QByteArray ConvertSourceLine(SourceConverterState& state, const QByteArray& line,
                             const Instrument& instrument);
// The bytes of a whole source, its lines in order.
QByteArray ConvertSource(const QByteArray& source, const Instrument& instrument);
// The first data byte of a source; nothing when no line yields data.
std::optional<quint8> FirstDataByte(const QByteArray& source, const Instrument& instrument);

// The data in 16-byte blocks, the last one filled up with zeros.
QList<QByteArray> SplitIntoBlocks(const QByteArray& data);
