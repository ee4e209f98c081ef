#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

#include "layouts/LayoutTables.h"
#include "layouts/QuantityCatalogue.h"

// The chart settings of the instrument's data EEPROM (memory area 18): a
// range per quantity and a bit per quantity that offers its chart.

constexpr quint8 kChartArea = 18;
constexpr quint16 kChartLimitsAddress = 584;       // quantities 0-31, 128 bytes
constexpr quint16 kChartSwitchesAddress = 752;     // switch bytes 0-3
constexpr quint16 kChartMoreLimitsAddress = 1112;  // quantities 32-39, 32 bytes
constexpr quint16 kChartMoreSwitchAddress = 1176;  // switch byte 4
constexpr int kChartLimitsSize = 128;
constexpr int kChartMoreLimitsSize = 32;

// Stored values: what the user sees times the quantity's scale.
struct ChartLimit {
    qint32 min = 0;
    qint32 max = 0;
    bool operator==(const ChartLimit&) const = default;
};

// Decodes `count` quantities from `first` on, four bytes each.
void DecodeChartLimits(const QByteArray& bytes, int first, int count, ChartLimitsType& limits);
// A limit the instrument cannot hold (beyond ±32767) becomes 30000, in the
// table too, so what is shown matches what is sent.
QByteArray EncodeChartLimits(ChartLimitsType& limits, int first, int count);

bool ChartOn(const ActiveChartsType& active, int quantity);
void SetChartOn(ActiveChartsType& active, int quantity, bool on);
// The instrument needs a chart among quantities 0-25: when none is on, O2
// (T2 on the pressure meter) is switched on. True when it changed anything.
bool EnsureOneChartOn(InstrumentKind kind, ActiveChartsType& active);
// Whether this kind keeps quantities 32-39 and switch byte 4.
bool HasMoreCharts(InstrumentKind kind);

// The quantities the window offers, in the order of its check boxes; frame
// i of page p shows entry 8·p + i.
std::vector<int> ChartQuantities(InstrumentKind kind);
int ChartPageCount(InstrumentKind kind);
// The caption of each check box in ChartQuantities order.
QStringList ChartBoxCaptions(const QuantityContext& context);

ActiveChartsType DefaultActiveCharts(InstrumentKind kind);
// Minimum 0 and the usual maximum for every quantity this kind keeps.
void SetDefaultChartLimits(const QuantityCatalogue& catalogue, ChartLimitsType& limits);

// A stored value as the limit boxes show it ("0", "0.0", ...).
QString FormatChartValue(qint32 stored, int scale);
// The stored value of a typed number; nothing when the text is not one.
std::optional<qint32> ParseChartValue(const QString& text, int scale);
