#pragma once

#include "database/BusyWait.h"

// A lock held by the test itself is never let go during the wait: the refusal
// it leads to need not take the full wait of the program.
class ShortBusyWait {
  public:
    ShortBusyWait() : before_(DatabaseBusyMilliseconds()) { SetDatabaseBusyMilliseconds(300); }
    ~ShortBusyWait() { SetDatabaseBusyMilliseconds(before_); }
    ShortBusyWait(const ShortBusyWait&) = delete;
    ShortBusyWait& operator=(const ShortBusyWait&) = delete;

  private:
    int before_;
};
