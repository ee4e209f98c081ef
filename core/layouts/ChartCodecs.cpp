/*
 * Converts chart settings between the instrument's bytes and program values, and describes the
 * chart quantities of each instrument kind. Limits are stored as a minimum and a maximum per
 * quantity, each a 16-bit little-endian word offset by 32768. The active charts are a bitmask with
 * one bit per quantity number. The caption, quantity and default-maximum tables are all indexed by
 * quantity number, so they must stay in that order.
 */
#include "layouts/ChartCodecs.h"

#include <cmath>
#include <limits>

#include "instrument/Capabilities.h"

namespace {

// Written in place of any limit outside plus or minus 32767.
constexpr qint32 kReplacement = 30000;

// clang-format off
const char* const kAnalyzerCaptions[] = {
    "O2", "CO2", "CO", "NOx", "COm", "NOxm", "CO rel", "NOx rel", "CO [g/GJ]", "NOx [g/GJ]",
    "COu", "NOxu", "Tgas", "Tamb", "Tint", "Ubat", "%rH", "Pressure", "Stack loss", "CO loss",
    "Eta", "Eta*", "Lambda", "Tox. index", "Excess Air", "Flow",
};
// The pressure meter's quantities in the order of its check boxes.
const int kPressureMeterQuantities[] = {13, 14, 12, 16, 17, 36, 38, 39, 25, 15};
const char* const kPressureMeterCaptions[] = {
    "T1", "Tint", "T2", "Humidity", "PressLo", "PressHi", "PressAbs", "PressCor", "Flow", "Ubat",
};
// Usual maxima as shown; "QB70p" has its own for 26-39.
const int kDefaultMax[] = {10, 10, 20, 50, 500, 1000, 1000, 5000, 20, 20, 20, 20, 250, 40, 40, 7,
                           100, 1000, 20, 20, 100, 100, 2, 100, 200, 10, 1, 1, 1, 1, 1, 1};
const int kPlusDefaultMax[] = {30, 500, 5000, 20, 20, 20, 500, 2000, 20, 20, 500, 40, 100, 1000};
// clang-format on

}  // namespace

void DecodeChartLimits(const QByteArray& bytes, int first, int count, ChartLimitsType& limits) {
    auto word = [&bytes](int at) {
        // Bytes 0x00 0x80 give 32768 - 32768 = 0, and 0xFF 0xFF give 32767. Quantity first+i reads
        // bytes 4i to 4i+3, so `bytes` must hold 4*count bytes.
        return qint32(quint8(bytes.at(at)) | quint8(bytes.at(at + 1)) << 8) - 32768;
    };
    for (int i = 0; i < count; ++i) {
        limits[first + i] = {word(4 * i), word(4 * i + 2)};
    }
}

QByteArray EncodeChartLimits(ChartLimitsType& limits, int first, int count) {
    QByteArray bytes;
    auto put = [&bytes](qint32& value) {
        // `value` is a reference, so the caller's limit becomes 30000 too and stays in step with
        // what is written. 40000 becomes 30000, stored as 62768: bytes 0x30 0xF5.
        if (value > 32767 || value < -32767) {
            value = kReplacement;
        }
        const int stored = value + 32768;
        bytes.append(char(stored & 0xFF));
        bytes.append(char(stored >> 8));
    };
    for (int q = first; q < first + count; ++q) {
        put(limits[q].min);
        put(limits[q].max);
    }
    return bytes;
}

bool ChartOn(const ActiveChartsType& active, int quantity) {
    // Quantity 10 is bit 2 of byte 1. Numbers out of range read as off.
    return quantity >= 0 && quantity < kChartQuantities &&
           (active[quantity / 8] >> (quantity % 8)) & 1;
}

void SetChartOn(ActiveChartsType& active, int quantity, bool on) {
    if (quantity < 0 || quantity >= kChartQuantities) {
        return;
    }
    const auto bit = quint8(1 << (quantity % 8));
    active[quantity / 8] = on ? active[quantity / 8] | bit : active[quantity / 8] & ~bit;
}

bool EnsureOneChartOn(InstrumentKind kind, ActiveChartsType& active) {
    // Only quantities 0 to 25 are checked: three whole bytes plus the low two bits of byte 3. With
    // none on, one default is switched on: quantity 12 (byte 1, value 16) for the pressure meter
    // and quantity 0 otherwise.
    if (active[0] || active[1] || active[2] || (active[3] & 0x03)) {
        return false;
    }
    if (kind == InstrumentKind::PressureMeter) {
        active[1] = 16;
    } else {
        active[0] = 1;
    }
    return true;
}

bool HasMoreCharts(InstrumentKind kind) {
    return kind == InstrumentKind::QB70p || kind == InstrumentKind::PressureMeter;
}

std::vector<int> ChartQuantities(InstrumentKind kind) {
    std::vector<int> list;
    switch (kind) {
        case InstrumentKind::PressureMeter:
            // The pressure meter's quantities follow its check-box order, not numeric order.
            return {std::begin(kPressureMeterQuantities), std::end(kPressureMeterQuantities)};
        case InstrumentKind::QB70:
            for (int q = 0; q <= 25; ++q) {
                list.push_back(q);
            }
            return list;
        case InstrumentKind::QB70p:
            for (int q = 0; q <= 38; ++q) {
                list.push_back(q);
            }
            return list;
        default:
            return list;
    }
}

int ChartPageCount(InstrumentKind kind) {
    switch (kind) {
        case InstrumentKind::PressureMeter:
            return 2;
        case InstrumentKind::QB70:
            return 4;
        default:
            return 5;
    }
}

QStringList ChartBoxCaptions(const QuantityContext& c) {
    QStringList captions;
    if (c.instrument.kind() == InstrumentKind::PressureMeter) {
        for (const char* caption : kPressureMeterCaptions) {
            captions << QString::fromLatin1(caption);
        }
        return captions;
    }
    for (const char* caption : kAnalyzerCaptions) {
        captions << QString::fromLatin1(caption);
    }
    // An unknown kind gets no captions.
    if (c.instrument.kind() != InstrumentKind::QB70p) {
        return c.instrument.kind() == InstrumentKind::QB70 ? captions : QStringList{};
    }
    // From this firmware, slot 1's captions are named after the sensor fitted there instead of CO.
    if (Has(c.instrument, Capability::NamedFirstSensor)) {
        captions[2] = c.tox1;
        captions[4] = c.tox1 + "m";
        captions[5] = "NOxm";
        captions[6] = c.tox1 + "rel";
        captions[8] = "E" + c.tox1;
        captions[9] = "ENOx";
        captions[10] = c.tox1 + "u";
    }
    // Each of the two further slots adds five captions. With the last three this gives 26 + 10 + 3
    // = 39 captions, matching quantities 0 to 38.
    for (const QString& tox : {c.tox2, c.tox3}) {
        captions << tox << tox + "m" << tox + "rel" << tox + "u"
                 << "E" + tox;
    }
    captions << "PdiffX"
             << "Tcomp"
             << "T dew";
    return captions;
}

ActiveChartsType DefaultActiveCharts(InstrumentKind kind) {
    if (kind == InstrumentKind::PressureMeter) {
        // Bytes {0, 48, 2, 0, 80} switch on quantities 12, 13, 17, 36 and 38, all in the pressure
        // meter's list. The analyser default turns on 0 to 3, 12, 13, 17, 20, 22 and 32 to 34.
        return {0, 48, 2, 0, 80};
    }
    return {15, 48, 82, 0, 7};
}

void SetDefaultChartLimits(const QuantityCatalogue& catalogue, ChartLimitsType& limits) {
    const bool plus = HasMoreCharts(catalogue.kind());
    // Kinds with more charts fill quantities 0 to 39 and take 26 to 39 from the 14 plus maxima.
    // Others fill 0 to 31 from the 32 usual maxima.
    const int last = plus ? 39 : 31;
    for (int q = 0; q <= last; ++q) {
        const int max = plus && q >= 26 ? kPlusDefaultMax[q - 26] : kDefaultMax[q];
        // Maxima are in display units and are scaled into stored units: 20 at scale 10 is stored
        // as 200.
        limits[q] = {0, max * catalogue.QuantityScale(quint8(q))};
    }
}

QString FormatChartValue(qint32 stored, int scale) {
    // Stored 1234 at scale 100 shows as "12.34"; a scale under 10 shows no decimals.
    const int decimals = scale >= 1000 ? 3 : scale >= 100 ? 2 : scale >= 10 ? 1 : 0;
    return QString::number(double(stored) / scale, 'f', decimals);
}

std::optional<qint32> ParseChartValue(const QString& text, int scale) {
    bool ok = false;
    // A comma works as the decimal point, so "1,5" at scale 10 gives 15. Values beyond the qint32
    // range give nothing.
    const double value = QString(text).replace(',', '.').trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    const double stored = std::round(value * scale);
    if (std::fabs(stored) > std::numeric_limits<qint32>::max()) {
        return std::nullopt;
    }
    return qint32(stored);
}
