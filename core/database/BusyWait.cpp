#include "database/BusyWait.h"

#include <atomic>

namespace {

// Long enough for another program's whole download to commit.
std::atomic<int> busyMilliseconds{5000};

}  // namespace

int DatabaseBusyMilliseconds() {
    return busyMilliseconds.load();
}

void SetDatabaseBusyMilliseconds(int ms) {
    busyMilliseconds.store(ms);
}
