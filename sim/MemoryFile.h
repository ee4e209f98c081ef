#pragma once

#include <QString>

class Simulator;

// Loads memory contents into the simulator from a text file. Each line is
//     AREA ADDRESS HEXBYTES      bytes in hex, blanks between them allowed
//     AREA ADDRESS @FILE         the raw bytes of a file (relative to this one)
// with numbers in decimal or 0x-hex; blank lines and lines starting with "#"
// are skipped. Example:
//     # serial number
//     18 404 34 30 30 30 31 32 33 34 35 36
//     18 0 @eeprom.bin
// Returns an error text naming the line, empty on success.
QString LoadMemoryFile(Simulator& simulator, const QString& path);
