#pragma once

#include <QtGlobal>

#include <array>

class QString;
struct ChartLimit;
struct ScreenLine;

// The layout tables as the session keeps them, declared apart from their
// codecs so that holding one costs a file almost nothing to compile.

constexpr int kScreenCount = 4;
constexpr int kScreenLines = 12;
using ScreenTableType = std::array<std::array<ScreenLine, kScreenLines>, kScreenCount>;

constexpr int kPrintoutCount = 4;
constexpr int kPrintoutLines = 30;
constexpr int kUserTextCount = 16;
using PrintoutTableType = std::array<std::array<quint8, kPrintoutLines>, kPrintoutCount>;
using UserTextsType = std::array<QString, kUserTextCount>;

constexpr int kChartQuantities = 40;
constexpr int kChartSwitchBytes = 5;
using ChartLimitsType = std::array<ChartLimit, kChartQuantities>;
using ActiveChartsType = std::array<quint8, kChartSwitchBytes>;
