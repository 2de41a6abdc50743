/*
 * Spreads two waits over a port's five time-outs.
 */
#include "link/serial_port.h"

namespace Mod_basComm {

// Values are positional, so they must follow the field order of Timeouts.
Timeouts TimeoutsFor(int readMs, int writeMs) { return Timeouts{readMs, readMs, readMs, writeMs, writeMs}; }

}  // namespace Mod_basComm
