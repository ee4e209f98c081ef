#include "FuelsImage.h"

#include "Simulator.h"

namespace {

// Byte for byte, so a fault in the program's encoder cannot be hidden by the
// same fault here. Propane as the database ships it (#7); wood pellets (#12)
// with a heating value of 18.0 where the database has 17.5; rapeseed oil
// (#40), which the database does not have; an unused slot (255).
const char* const kSlots[] = {
    "50726f70616e65202020202020202020202020208900a403681001000000030084084c090007be0c",
    "576f6f642070656c6c6574732020202020202020cb00b400c819000000000d00c201cc01010c8c0c",
    "5261706573656564206f696c2020202020202020970076012413010000000300c003100401287d0c",
    "00000000000000000000000000000000000000000000000000000000000000000000000000ffac0a",
};
constexpr int kAddress = 414;
constexpr int kRecordSize = 40;

}  // namespace

void LoadFuelsImage(Simulator& sim) {
    if (sim.config().typeCode == 21) {
        return;  // the pressure meter has no fuels
    }
    for (int i = 0; i < 4; ++i) {
        sim.memory(18).write(kAddress + kRecordSize * i, QByteArray::fromHex(kSlots[i]));
    }
}
