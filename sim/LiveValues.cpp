/*
 * Simulates instrument readings as deterministic functions of time. Each channel is its base plus
 * swing·sin(seconds/(7+k)+k), so channels drift with different periods and phases and stay within
 * ±swing. LiveFrame formats channel values into 8-byte text fields. AdcSignals and SensorSignals
 * pack signal levels as offset 16-bit words. DisplayReadings formats a few chosen channels as
 * lines.
 */
#include "LiveValues.h"

#include <QString>

#include <cmath>

namespace {

struct Channel {
    const char* label;
    double base;
    double swing;  // peak deviation from the base
    int decimals;
};

// Channels 0 to 25 of a gas analyzer; the rest have no value.
constexpr Channel kChannels[] = {
    {"O2", 6.2, 0.4, 1},       {"CO2", 11.4, 0.3, 1},     {"CO", 42, 6, 0},
    {"NOX", 61, 4, 0},         {"CO", 52, 7, 0},          {"NOX", 125, 8, 0},
    {"COREL", 61, 8, 0},       {"NOXREL", 146, 9, 0},     {"EMM.CO", 15, 2, 0},
    {"EMM.NOX", 44, 3, 0},     {"COU", 58, 8, 0},         {"NOXU", 85, 6, 0},
    {"TGAS", 164.5, 3, 1},     {"TAMB", 21.3, 0.4, 1},    {"TINT", 27.8, 0.2, 1},
    {"UBAT", 6.12, 0.02, 2},   {"HUM", 41.0, 2, 1},       {"PRESS", -0.12, 0.03, 2},
    {"STACK", 7.9, 0.3, 1},    {"COLOSS", 0.0, 0, 1},     {"EFFIC", 92.1, 0.3, 1},
    {"EFFIC*", 98.4, 0.3, 1},  {"LAMBDA", 1.42, 0.03, 2}, {"TOXIDX", 0.4, 0.1, 1},
    {"EXCAIR", 0.42, 0.03, 2}, {"FLOW", 4.2, 0.4, 1},
};
constexpr int kChannelCount = sizeof(kChannels) / sizeof(kChannels[0]);

// For example, k=0 gives sin(seconds/7), a period of about 44 seconds, while k=5 gives
// sin(seconds/12+5).
double drift(double seconds, int k, double swing) {
    return swing * std::sin(seconds / (7.0 + k) + k);
}

double value(int k, double seconds) {
    return kChannels[k].base + drift(seconds, k, kChannels[k].swing);
}

void appendWord(QByteArray& bytes, int signedValue) {
    // The value is offset by 32768 and clamped, then stored low byte first. For example, 1200
    // becomes 33968 (0x84B0), bytes B0 84, and -32768 becomes 0.
    const int stored = qBound(0, signedValue + 32768, 65535);
    bytes.append(static_cast<char>(stored & 0xFF));
    bytes.append(static_cast<char>(stored >> 8));
}

}  // namespace

QByteArray LiveFrame(int fields, double seconds) {
    QByteArray frame;
    for (int k = 0; k < fields; ++k) {
        // Fields past the last channel show "---".
        const QString text = k < kChannelCount
                                 ? QString::number(value(k, seconds), 'f', kChannels[k].decimals)
                                 : QStringLiteral("---");
        // Short values are padded on the left, for example "164.5" becomes "  164.5". Values
        // longer than seven characters are cut to their first seven.
        frame.append(text.rightJustified(7, ' ').left(7).toLatin1());
        // The icon byte is the field index up to 69, and 71 for every later field.
        frame.append(static_cast<char>(k < 70 ? k : 71));
    }
    return frame;
}

QByteArray AdcSignals(double seconds) {
    QByteArray bytes;
    for (int i = 0; i < 16; ++i) {
        // Channels 12 to 15 get -32768, which stores as 0.
        const int signal = i < 12 ? 1200 + 350 * i + std::lround(drift(seconds, i, 25)) : -32768;
        appendWord(bytes, signal);
    }
    return bytes;
}

QByteArray SensorSignals(double seconds) {
    QByteArray bytes;
    for (int i = 0; i < 16; ++i) {
        // The drift index is i+3, so these signals do not move in step with ADC channels 0 to 2.
        const int signal = i < 3 ? 410 + 90 * i + std::lround(drift(seconds, i + 3, 12)) : -32768;
        appendWord(bytes, signal);
    }
    return bytes;
}

QStringList DisplayReadings(double seconds) {
    QStringList lines;
    // These are O2, CO2, the first CO, TGAS and EFFIC, each label padded to seven characters.
    for (int k : {0, 1, 2, 12, 20}) {
        lines.append(QString::fromLatin1(kChannels[k].label).leftJustified(7, ' ') +
                     QString::number(value(k, seconds), 'f', kChannels[k].decimals));
    }
    return lines;
}
