#pragma once

// Runs pending events of the calling thread; when none is pending, sleeps until
// one arrives (a byte on a port, a timer) or maxWaitMs has passed.
void PumpEventsOnce(int maxWaitMs);
