#pragma once

#include <QStringList>

#include "Simulator.h"

// The single-byte writes the simulated instrument received, as
// "area@address=value", in order.
inline QStringList ByteWrites(const Simulator& sim) {
    QStringList writes;
    for (const QByteArray& f : sim.frames()) {
        if (quint8(f.at(0)) == 4) {
            const int address = quint8(f.at(2)) | quint8(f.at(3)) << 8;
            writes << QStringLiteral("%1@%2=%3")
                          .arg(quint8(f.at(1)))
                          .arg(address)
                          .arg(quint8(f.at(4)));
        }
    }
    return writes;
}

// The same without the values.
inline QStringList WrittenAddresses(const Simulator& sim) {
    QStringList addresses;
    for (const QString& w : ByteWrites(sim)) {
        addresses << w.section('=', 0, 0);
    }
    return addresses;
}

// "18@384..391" for a run of addresses.
inline QStringList AddressRun(int area, int from, int to) {
    QStringList run;
    for (int a = from; a <= to; ++a) {
        run << QStringLiteral("%1@%2").arg(area).arg(a);
    }
    return run;
}
