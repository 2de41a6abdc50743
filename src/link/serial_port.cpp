#include "link/serial_port.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <fstream>
#include <tuple>

#include "model/lang.h"
#include "model/my_setup.h"
#include "platform/ui_show.h"

namespace Mod_basComm {

std::string CommPortNo;
int CommPortHandle = 0;
bool CommPortOpen = false;
bool TransferCancelled = false;
std::function<void()> WhileWaiting;

namespace {

using Clock = std::chrono::steady_clock;

Timeouts g_timeouts;
std::string g_lastError;

std::string SystemReason(int err) { return std::strerror(err); }

void SetError(const std::string& what) { g_lastError = what; }

speed_t BaudConstant(int baud) {
  switch (baud) {
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    case 460800: return B460800;
    case 921600: return B921600;
    default: return B0;
  }
}

int MsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

const std::string& LastError() { return g_lastError; }

void RecordCommHandle(int handle) {
  Notices notes;
  MySetup::Set("CommHandle", std::to_string(handle), notes);
  // The port opens and closes inside the windows' commands, with or without a transfer view
  // installed (the main window's close, the APRS viewer): a failing write is said here.
  UI::Show(notes);
}


namespace {

std::string Text(int n) { return ModFunLang::GetLangText(n, "OTHER"); }

// Whether the user `user` is named a member of group `g` (the system's group list), although
// this process does not carry the group: it was added after the session began.
bool AddedSinceLogin(const struct group* g, const char* user) {
  if (!g || !user) return false;
  for (char** m = g->gr_mem; m && *m; ++m)
    if (std::strcmp(*m, user) == 0) return true;
  return false;
}

// What the user can do about a device that refused to open for lack of rights: the device's
// mode says whether its group may read and write it (join the group) or only its owner may
// (a udev rule must give it a group).
std::string PermissionHint(const struct stat& st) {
  const bool groupMayUse = (st.st_mode & S_IRGRP) && (st.st_mode & S_IWGRP);
  if (groupMayUse) {
    const struct group* g = ::getgrgid(st.st_gid);
    const std::string name = g ? g->gr_name : std::to_string(st.st_gid);
    const struct passwd* me = ::getpwuid(::geteuid());
    if (AddedSinceLogin(g, me ? me->pw_name : nullptr))
      return Text(99763) + " \"" + name + "\" " + Text(99764);
    return Text(99761) + " \"" + name + "\" (sudo usermod -aG " + name + " $USER), " + Text(99762);
  }
  const struct passwd* owner = ::getpwuid(st.st_uid);
  const std::string name = owner ? owner->pw_name : std::to_string(st.st_uid);
  return Text(99765) + " \"" + name + "\"; " + Text(99766);
}

}  // namespace

std::string OpenFailureReason(const std::string& path, int err) {
  std::string reason = SystemReason(err);
  if (err == EACCES || err == EPERM) {
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0) reason += " (" + PermissionHint(st) + ")";
  } else if (err == EBUSY || err == EWOULDBLOCK) {
    reason += " (" + Text(99767) + ")";
  } else if (err == ENOTTY) {
    reason += " (" + Text(99768) + ")";
  }
  return reason;
}

std::string PortAndReason(const std::string& path, const std::string& reason) {
  // With no port chosen, that is the whole reason: it is said once.
  const std::string where = path.empty() ? Text(99769) : path;
  return reason.empty() || reason == where ? where : where + ": " + reason;
}

namespace {
// A port's message: the program's text, then the port and the system's reason.
std::string PortText(int textNumber, const std::string& path, const std::string& reason) {
  std::string text = ModFunLang::GetLangText(textNumber, "OTHER");
  if (!text.empty()) text += "\n";
  text += PortAndReason(path, reason);
  return text;
}
}  // namespace

std::string PortErrorText(const std::string& path, const std::string& reason) { return PortText(2002, path, reason); }

std::string LinkLostText(const std::string& path, const std::string& reason) { return PortText(2009, path, reason); }

int OpenComm(const std::string& path) {
  g_lastError.clear();
  if (path.empty()) {
    SetError(Text(99769));
    return 0;
  }
  const int flags = O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    SetError(OpenFailureReason(path, errno));
    return 0;
  }
  if (fd == 0) {
    // 0 means "closed" to every caller: move the descriptor up.
    int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    ::close(fd);
    if (moved < 0) {
      SetError(SystemReason(errno));
      return 0;
    }
    fd = moved;
  }
  if (!::isatty(fd)) {
    SetError(OpenFailureReason(path, ENOTTY));
    ::close(fd);
    return 0;
  }
  // Another program holding the port (a modem manager probing it, a second copy of this
  // program) would take the radio's replies.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    SetError(OpenFailureReason(path, EBUSY));
    ::close(fd);
    return 0;
  }
  ::ioctl(fd, TIOCEXCL);
  return fd;
}

bool SetCommState(int handle, int baudRate, int byteSize, int stopBits, int parity, int eofChar) {
  (void)eofChar;  // no end-of-file processing in raw mode
  if (handle == 0) return false;
  termios tio{};
  if (::tcgetattr(handle, &tio) != 0) {
    SetError(OpenFailureReason(CommPortNo, errno));
    return false;
  }
  ::cfmakeraw(&tio);
  speed_t speed = BaudConstant(baudRate);
  if (speed == B0 || ::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0) {
    SetError("unsupported baud rate " + std::to_string(baudRate));
    return false;
  }
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS);
  switch (byteSize) {
    case 5: tio.c_cflag |= CS5; break;
    case 6: tio.c_cflag |= CS6; break;
    case 7: tio.c_cflag |= CS7; break;
    default: tio.c_cflag |= CS8; break;
  }
  if (stopBits == 2) tio.c_cflag |= CSTOPB;
  if (parity == 1) tio.c_cflag |= PARENB | PARODD;
  else if (parity == 2) tio.c_cflag |= PARENB;
  tio.c_cflag |= CLOCAL | CREAD;
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (::tcsetattr(handle, TCSANOW, &tio) != 0) {
    SetError(OpenFailureReason(CommPortNo, errno));
    return false;
  }
  return true;
}

bool SetCommTimeouts(int handle, int readMs, int writeMs) {
  if (handle == 0) return false;
  g_timeouts = TimeoutsFor(readMs, writeMs);
  return true;
}

const Timeouts& CommTimeouts() { return g_timeouts; }

void PurgeCommBuffers(int handle, bool rx, bool tx) {
  if (handle == 0) return;
  if (rx && tx) ::tcflush(handle, TCIOFLUSH);
  else if (rx) ::tcflush(handle, TCIFLUSH);
  else if (tx) ::tcflush(handle, TCOFLUSH);
}

int WriteComm(int handle, std::span<const uint8_t> bytes) {
  if (handle == 0 || bytes.empty()) return 0;
  const auto deadline = Clock::now() + std::chrono::milliseconds(
      static_cast<int64_t>(g_timeouts.writeMultiplierMs) * static_cast<int64_t>(bytes.size()) +
      g_timeouts.writeConstantMs);
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t k = ::write(handle, bytes.data() + done, bytes.size() - done);
    if (k > 0) {
      done += static_cast<std::size_t>(k);
      continue;
    }
    if (k < 0 && errno == EINTR) continue;
    if (k < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      SetError(SystemReason(errno));
      return -1;
    }
    pollfd p{handle, POLLOUT, 0};
    int r = ::poll(&p, 1, MsLeft(deadline));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;  // the write time-out: report what went out
    if ((p.revents & (POLLERR | POLLHUP | POLLNVAL)) && !(p.revents & POLLOUT)) {
      SetError(SystemReason(EIO));
      return -1;
    }
  }
  return static_cast<int>(done);
}

int ReadComm(int handle, std::size_t expected, std::vector<uint8_t>& out) {
  out.assign(expected, 0);
  if (handle == 0 || expected == 0) {
    out.clear();
    return 0;
  }
  const auto deadline = Clock::now() + std::chrono::milliseconds(
      static_cast<int64_t>(g_timeouts.readMultiplierMs) * static_cast<int64_t>(expected) +
      g_timeouts.readConstantMs);
  std::size_t got = 0;
  auto lastByte = Clock::now();
  while (got < expected && !TransferCancelled) {
    // Before the first byte the total time-out counts; after it also the gap between bytes.
    int wait = MsLeft(deadline);
    if (got > 0 && g_timeouts.intervalMs > 0)
      wait = std::min(wait, MsLeft(lastByte + std::chrono::milliseconds(g_timeouts.intervalMs)));
    ssize_t k = ::read(handle, out.data() + got, expected - got);
    if (k > 0) {
      got += static_cast<std::size_t>(k);
      lastByte = Clock::now();
      continue;
    }
    if (k == 0) {
      // A tty reads 0 bytes in non-blocking raw mode when nothing is there; after a
      // hang-up poll says so below.
    } else if (errno == EINTR) {
      continue;
    } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
      SetError(SystemReason(errno));
      out.clear();
      return -1;
    }
    if (wait <= 0) break;
    // The wait is cut into slices, between which the windows answer (a Cancel among them).
    const int slice = std::min(wait, kWaitSliceMs);
    pollfd p{handle, POLLIN, 0};
    int r = ::poll(&p, 1, slice);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      SetError(SystemReason(errno));
      out.clear();
      return -1;
    }
    if (r == 0) {
      if (slice == wait) break;  // time-out
      if (WhileWaiting) WhileWaiting();
      continue;
    }
    // The read just before found nothing, so a hang-up now means no more data will come.
    if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) {
      if (got > 0) break;  // hand over what came; the next read reports the hang-up
      SetError(SystemReason(p.revents & POLLNVAL ? EBADF : EIO) + " (the device was disconnected)");
      out.clear();
      return -1;
    }
  }
  out.resize(got);
  return static_cast<int>(got);
}

void CloseComm() {
  if (CommPortHandle != 0) {
    ::ioctl(CommPortHandle, TIOCNXCL);  // the exclusive mark outlives the descriptor otherwise
    ::flock(CommPortHandle, LOCK_UN);
    ::close(CommPortHandle);
  }
  CommPortHandle = 0;
  CommPortOpen = false;
  RecordCommHandle(0);
}

void ForgetRecordedHandle(Notices& notes) {
  CommPortHandle = 0;
  if (MySetup::Get("CommHandle", "0") != "0") MySetup::Set("CommHandle", "0", notes);
}

void ReadPortSetting() {
  std::string v = MySetup::Get("comPort");
  CommPortNo = (!v.empty() && v.find('/') != std::string::npos) ? v : std::string();
}

bool SavePortSetting(Notices& notes) { return MySetup::Set("comPort", CommPortNo, notes); }

}  // namespace Mod_basComm

namespace ModSetComm2 {

namespace {

// Sort key of a tty name: USB adapters first, then ACM modems, then the rest; within a name
// its number ("ttyUSB10" after "ttyUSB2").
struct PortKey {
  int rank;
  std::string stem;
  long number;
  std::string name;
  bool operator<(const PortKey& o) const {
    return std::tie(rank, stem, number, name) < std::tie(o.rank, o.stem, o.number, o.name);
  }
};

PortKey KeyOf(const std::string& name) {
  std::size_t digits = name.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
  PortKey k{2, name.substr(0, digits), -1, name};
  if (digits < name.size() && name.size() - digits <= 9) {
    long n = 0;
    std::from_chars(name.data() + digits, name.data() + name.size(), n);
    k.number = n;
  }
  if (k.stem == "ttyUSB") k.rank = 0;
  else if (k.stem == "ttyACM") k.rank = 1;
  return k;
}

bool Exists(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0;
}

// A serial-core port tells the kind of UART found at it; 0 is none (a name kept for a port
// that the machine does not have).
bool NoUartBehind(const std::string& ttyDir) {
  std::ifstream in(ttyDir + "/type");
  std::string type;
  if (!(in >> type)) return false;
  long v = -1;
  const auto res = std::from_chars(type.data(), type.data() + type.size(), v);
  return res.ec == std::errc() && v == 0;
}

}  // namespace

bool PortExists(const std::string& path) {
  struct stat st{};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

std::vector<std::string> ListPorts(const std::string& sysClassDir, const std::string& deviceDir) {
  std::vector<PortKey> found;
  if (DIR* d = ::opendir(sysClassDir.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name.empty() || name[0] == '.') continue;
      const std::string ttyDir = sysClassDir + "/" + name;
      if (!Exists(ttyDir + "/device") || NoUartBehind(ttyDir)) continue;
      if (PortExists(deviceDir + "/" + name)) found.push_back(KeyOf(name));
    }
    ::closedir(d);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  for (const PortKey& k : found) out.push_back(deviceDir + "/" + k.name);
  const std::string& configured = Mod_basComm::CommPortNo;
  if (PortExists(configured) && std::find(out.begin(), out.end(), configured) == out.end())
    out.push_back(configured);
  return out;
}

std::string GetFirstPort(const std::string& sysClassDir, const std::string& deviceDir) {
  auto ports = ListPorts(sysClassDir, deviceDir);
  return ports.empty() ? std::string() : ports.front();
}

}  // namespace ModSetComm2
