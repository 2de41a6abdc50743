// Linked into the test programs that drive the simulated radio, in place of the program's
// own time-outs (src/link/serial_timeouts.cpp, whose library member is then never pulled
// in): a radio that stays silent on purpose costs a fraction of a second per wait instead
// of the program's 300 ms per byte asked. The interval between bytes stays well above what
// the simulated radio needs to send a whole frame.
#include "link/serial_port.h"

namespace Mod_basComm {

Timeouts TimeoutsFor(int, int) { return Timeouts{60, 0, 150, 0, 150}; }

}  // namespace Mod_basComm
