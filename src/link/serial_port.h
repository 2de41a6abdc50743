#pragma once
// The programming cable: a serial device (a USB serial adapter, a built-in port or a
// pseudo-terminal) opened raw at 921600 baud, 8 data bits, no parity, one stop bit. Reads
// and writes are blocking within time-outs measured with poll(); nothing here runs a thread.
//
// A port is named by its device path. Every failure keeps the system's reason, so that the
// message can name the path and say why (for a permission failure: which group owns the
// device).
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "model/notice.h"

namespace Mod_basComm {

// The configured port: a device path ("/dev/ttyUSB0"); key comPort of mysetup.ini.
extern std::string CommPortNo;
// The open port's descriptor; 0 while closed. Only ever set by OpenComm in this process.
extern int CommPortHandle;
// Set when a transfer's port has been opened: the receive pump's start latch.
extern bool CommPortOpen;

// Opens the device read/write, without becoming its controlling terminal, for this program
// alone (other programs are kept out while it is open). Returns the descriptor, or 0 when
// the open failed (LastError then tells why).
int OpenComm(const std::string& path);
// Sets baud rate, data bits, stop bits (0 = one, 2 = two), parity (0 none, 1 odd, 2 even)
// and raw mode (no echo, no line editing, no flow control, no character translation).
// The end-of-file character of the old serial API has no meaning in raw mode and is
// accepted for the same argument list. False on a descriptor 0 or when the device refuses.
bool SetCommState(int handle, int baudRate, int byteSize, int stopBits, int parity, int eofChar);
// The time-outs of reads and writes, in milliseconds: the interval allowed between two
// bytes, and per read or write a total of (multiplier x bytes + constant).
struct Timeouts {
  int intervalMs = 300;
  int readMultiplierMs = 300;
  int readConstantMs = 300;
  int writeMultiplierMs = 300;
  int writeConstantMs = 300;
};
// The time-outs SetCommTimeouts(handle, readMs, writeMs) gives the port: interval, read
// multiplier and read constant all readMs; write multiplier and constant both writeMs. It
// has a source file of its own (serial_timeouts.cpp), so that a program driving a radio
// that may stay silent on purpose can link a definition with shorter waits in its place.
Timeouts TimeoutsFor(int readMs, int writeMs);
// Applies TimeoutsFor(readMs, writeMs) to the open port. False on a descriptor 0.
bool SetCommTimeouts(int handle, int readMs, int writeMs);
// The time-outs the port has now (the last SetCommTimeouts).
const Timeouts& CommTimeouts();
// Discards what has not been read (rx) and what has not been sent yet (tx).
void PurgeCommBuffers(int handle, bool rx, bool tx);
// Writes the whole frame; returns the count written (the frame's length when all went out),
// 0 for an empty frame or a closed port, -1 when the device failed (LastError tells why).
int WriteComm(int handle, std::span<const uint8_t> bytes);
// Reads up to `expected` bytes into `out` within the read time-outs: returns the count (0
// when nothing arrived in time), -1 when the device failed or went away. A long wait runs
// WhileWaiting every kWaitSliceMs, and ends at once when TransferCancelled is set, with what
// had come.
int ReadComm(int handle, std::size_t expected, std::vector<uint8_t>& out);
inline constexpr int kWaitSliceMs = 20;
// Run between the slices of a read's wait (the progress window keeps answering its Cancel
// with it); none unless a window installs it.
extern std::function<void()> WhileWaiting;
// Set by the user's cancel of a running transfer (the progress window's Cancel or Escape):
// the waits end and the transfer ends as failed. A transfer's start clears it.
extern bool TransferCancelled;
// Closes the open port (never anything else), CommPortHandle := 0, CommPortOpen := false,
// and records CommHandle=0 in mysetup.ini.
void CloseComm();

// Records the open descriptor as key CommHandle of mysetup.ini ("0" when closed). A write
// that fails is shown at once: the port opens and closes in the middle of the windows'
// commands, not as a step of its own.
void RecordCommHandle(int handle);

// The system's reason for the last failure of OpenComm, SetCommState, WriteComm or
// ReadComm, in words ("Permission denied: ...").
const std::string& LastError();
// The port and the system's reason, as a message names them ("no port selected" once, when none is).
std::string PortAndReason(const std::string& path, const std::string& reason);
// The message for a port that cannot be used: language text 2002, the path and the reason.
std::string PortErrorText(const std::string& path, const std::string& reason);
// The message for a port that failed in the middle of a transfer (the cable pulled, the
// device gone): language text 2009, the path and the reason.
std::string LinkLostText(const std::string& path, const std::string& reason);
// The reason for an open failure with this errno (the group owning the device is named
// for a permission failure).
std::string OpenFailureReason(const std::string& path, int err);

// Start-up: a descriptor number that an earlier run recorded in mysetup.ini means nothing
// to this process (the system released it when that run ended), so it is never closed;
// the record is simply reset to 0 (a failing write reported in `notes`). CommPortHandle
// stays 0.
void ForgetRecordedHandle(Notices& notes);

// The key comPort of mysetup.ini (language/mysetup.ini, section language) into CommPortNo,
// and back. A value that is not a device path (a port number of the old program) leaves
// CommPortNo empty. A failing write is reported in `notes`.
void ReadPortSetting();
bool SavePortSetting(Notices& notes);


}  // namespace Mod_basComm

namespace ModSetComm2 {

// The serial ports of the machine, as the kernel's tty class lists them: every entry of
// sysClassDir that has a device behind it (a USB or ACM adapter, a port of the main board),
// except a serial-core port whose `type` says no UART answers at it (the dozens of legacy
// ttyS names every machine has). Each is listed by its node in deviceDir when that node is a
// character device: ttyUSB* first, then ttyACM*, then the others, in number order within a
// name. CommPortNo follows when it is configured, exists and is not already listed (a
// pseudo-terminal, a symbolic link).
std::vector<std::string> ListPorts(const std::string& sysClassDir = "/sys/class/tty",
                                   const std::string& deviceDir = "/dev");
// Whether the path is a character device that exists.
bool PortExists(const std::string& path);
// The first port of ListPorts; empty when there is none.
std::string GetFirstPort(const std::string& sysClassDir = "/sys/class/tty", const std::string& deviceDir = "/dev");

}  // namespace ModSetComm2
