#include "FuzzSupport.h"
#include "instrument/Instrument.h"
#include "link/Clock.h"
#include "link/Conversions.h"
#include "link/Frame.h"
#include "link/Identification.h"

// The instrument's replies the program takes apart: identification, clock text
// and packed date, whatever bytes a broken line brings.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session& session = FuzzSession();
    QByteArray bytes = FuzzBytes(data, size);
    const quint8 code = TakeByte(bytes);
    FrameLength(code);
    BuildFrame(code, 1, 2, 3, bytes.left(PayloadLength(code)), 0);
    ApplyIdentification(session, bytes.left(5));
    IdentitySerialText(session.instrument);
    IdentityModelText(session.instrument);
    ParseClockText(bytes.left(16));
    DecodePackedDateTime(QString::fromLatin1(bytes.left(8)));
    return 0;
}
