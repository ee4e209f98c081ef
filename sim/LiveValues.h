#pragma once

#include <QByteArray>
#include <QStringList>

// Readings of an instrument sampling flue gas: each drifts slowly around a
// typical value, as a function of the seconds since switch-on.

// Reply of command 2: fields of 8 bytes, a 7-character value and an icon code.
QByteArray LiveFrame(int fields, double seconds);
// Area 27: the ADC signals of channels 0 to 11 (u16 + 0x8000), 32 bytes.
QByteArray AdcSignals(double seconds);
// Area 28: the signals of the CO, NO and third sensor (u16 + 0x8000), 32 bytes.
QByteArray SensorSignals(double seconds);
// The first readings as display lines, such as "O2     20.9 %".
QStringList DisplayReadings(double seconds);
