#include "session/Session.h"

#include "session/Connection.h"

Session::Session(Frontend& ui) : frontend(ui), Lang(*this) {
    link.onLost = [this](LinkLoss how) { InstrumentLost(*this, how); };
}
