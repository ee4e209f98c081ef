#pragma once

#include <QByteArray>
#include <QString>

// Windows-1250, the single-byte code page of the instrument's texts and of
// language files written by older tools. A character it cannot hold becomes "?".
QString DecodeCp1250(const QByteArray& bytes);
QByteArray EncodeCp1250(const QString& text);

// Text files of the program are UTF-8; one that is not valid UTF-8 was
// written by an older tool and is read as Windows-1250.
QString DecodeTextFile(const QByteArray& bytes);
