#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

#include "instrument/Instrument.h"

struct Session;

// What the names, units and scales depend on. Slot range codes are the
// measuring-range codes of toxic slots 1 to 3 ([0] unused).
struct QuantityContext {
    Instrument instrument;
    QString tox1 = QStringLiteral("CO");
    QString tox2 = QStringLiteral("NO");
    QString tox3;
    std::array<quint8, 4> slotRangeCode{};
};
QuantityContext QuantityContextOf(const Session& session);

// The measured quantities the instrument knows by a one-byte code: what the
// result screens, printouts and charts call them and how they are stored.
class QuantityCatalogue {
  public:
    explicit QuantityCatalogue(QuantityContext context);
    explicit QuantityCatalogue(const Session& session);

    InstrumentKind kind() const { return c_.instrument.kind(); }
    QString QuantityName(quint8 code) const;
    QString QuantityUnit(quint8 code) const;
    // Divisor between a stored value and the value shown: 1, 10, 100 or 1000.
    int QuantityScale(quint8 code) const;
    // The numbered text the screen editor lists; empty when this kind has none.
    QString ScreenLabel(quint8 code) const;

    // Codes 0 to this have entries of their own; every later code is "***".
    static constexpr int kLastCatalogued = 42;

  private:
    QString withSensors(const char* pattern) const;

    QuantityContext c_;
    bool newFirmware_;
};
