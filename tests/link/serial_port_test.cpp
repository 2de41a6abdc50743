// The serial port over a pseudo-terminal: configuration, reads within time-outs, a vanished
// device, the port list and the recorded descriptor.
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "link_fixture.h"
#include "model/my_setup.h"
#include "platform/ini.h"

namespace link_test {
namespace {

using namespace Mod_basComm;

// A bare pseudo-terminal pair: the test plays the radio on the master side.
class Pty {
 public:
  Pty() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
    char name[128];
    if (::ptsname_r(master, name, sizeof name) == 0) path = name;
  }
  ~Pty() { CloseMaster(); }
  void CloseMaster() {
    if (master >= 0) ::close(master);
    master = -1;
  }
  int master = -1;
  std::string path;
};

// Waits until the port holds at least `count` bytes for reading; false when they have not
// arrived within a generous deadline.
bool WaitForBytes(int fd, int count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    int waiting = 0;
    if (::ioctl(fd, FIONREAD, &waiting) == 0 && waiting >= count) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, 10);
  }
}

class SerialPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CommPortHandle = 0;
    CommPortOpen = false;
    InstallLanguageFiles(folders);
  }
  void TearDown() override {
    CloseComm();
    CommPortNo.clear();
  }
  UI::ScriptedUI ui;
  TestSupport::IsolatedFolders folders;
};

TEST_F(SerialPortTest, OpenedPortIsRawAt921600EightNoneOne) {
  Pty pty;
  ASSERT_FALSE(pty.path.empty());
  CommPortNo = pty.path;
  const int fd = OpenComm(pty.path);
  ASSERT_GT(fd, 0);
  CommPortHandle = fd;
  ASSERT_TRUE(SetCommState(fd, 921600, 8, 0, 0, 26));
  termios tio{};
  ASSERT_EQ(::tcgetattr(fd, &tio), 0);
  EXPECT_EQ(::cfgetospeed(&tio), static_cast<speed_t>(B921600));
  EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_FALSE(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS));
  EXPECT_FALSE(tio.c_lflag & (ICANON | ECHO | ISIG));
  EXPECT_FALSE(tio.c_iflag & (IXON | ICRNL));
  EXPECT_FALSE(tio.c_oflag & OPOST);
  EXPECT_FALSE(SetCommState(0, 921600, 8, 0, 0, 26));
  EXPECT_FALSE(SetCommTimeouts(0, 300, 300));
}

TEST_F(SerialPortTest, ReadWaitsForTheExpectedBytesOrTimesOut) {
  Pty pty;
  const int fd = OpenComm(pty.path);
  ASSERT_GT(fd, 0);
  CommPortHandle = fd;
  ASSERT_TRUE(SetCommState(fd, 921600, 8, 0, 0, 26));
  ASSERT_TRUE(SetCommTimeouts(fd, 300, 300));
  std::vector<uint8_t> got;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ReadComm(fd, 24, got), 0) << "nothing arrived";
  EXPECT_TRUE(got.empty());
  // The program would wait 300 ms per byte asked and 300 ms more for a silent radio; this
  // test program links its short time-outs in their place, or every silent wait of the
  // tests would cost seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

  const uint8_t reply[] = {'V', 'Z', 0x06, 'x', 'y'};
  ASSERT_EQ(::write(pty.master, reply, sizeof reply), static_cast<ssize_t>(sizeof reply));
  EXPECT_EQ(ReadComm(fd, 3, got), 3) << "no more than asked for";
  EXPECT_EQ(got, (std::vector<uint8_t>{'V', 'Z', 0x06}));
  EXPECT_EQ(ReadComm(fd, 3, got), 2) << "what came before the gap";

  // Bytes the program sends reach the other side unchanged (no translation of CR, LF, 0x1A).
  const uint8_t frame[] = {'W', 0x0D, 0x0A, 0x1A, 0x11, 0x13, 0x00, 0xFF};
  EXPECT_EQ(WriteComm(fd, frame), static_cast<int>(sizeof frame));
  uint8_t seen[16];
  pollfd p{pty.master, POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 1000), 1);
  ASSERT_EQ(::read(pty.master, seen, sizeof seen), static_cast<ssize_t>(sizeof frame));
  EXPECT_EQ(std::memcmp(seen, frame, sizeof frame), 0);

  // Purging drops what has not been read.
  ASSERT_EQ(::write(pty.master, reply, 3), 3);
  ASSERT_TRUE(WaitForBytes(fd, 3));
  PurgeCommBuffers(fd, true, true);
  EXPECT_EQ(ReadComm(fd, 3, got), 0);
}

TEST_F(SerialPortTest, DeviceThatGoesAwayIsReportedNotWaitedFor) {
  Pty pty;
  const int fd = OpenComm(pty.path);
  ASSERT_GT(fd, 0);
  CommPortHandle = fd;
  ASSERT_TRUE(SetCommState(fd, 921600, 8, 0, 0, 26));
  SetCommTimeouts(fd, 300, 300);
  pty.CloseMaster();
  std::vector<uint8_t> got;
  EXPECT_EQ(ReadComm(fd, 24, got), -1);
  EXPECT_FALSE(LastError().empty());
  const uint8_t frame[] = {'E', 'N', 'D'};
  EXPECT_EQ(WriteComm(fd, frame), -1);
}

TEST_F(SerialPortTest, CloseRecordsNoHandleAndCloseWithoutPortStillDoes) {
  Pty pty;
  CommPortNo = pty.path;
  CommPortHandle = OpenComm(pty.path);
  ASSERT_GT(CommPortHandle, 0);
  RecordCommHandle(CommPortHandle);
  EXPECT_EQ(Ini::GetString("language", "CommHandle", "", MySetup::ReadPath()), std::to_string(CommPortHandle));
  const int fd = CommPortHandle;
  CommPortOpen = true;
  CloseComm();
  EXPECT_EQ(CommPortHandle, 0);
  EXPECT_FALSE(CommPortOpen);
  EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "the port's descriptor is closed";
  EXPECT_EQ(Ini::GetString("language", "CommHandle", "", MySetup::ReadPath()), "0");
  RecordCommHandle(9);
  CloseComm();
  EXPECT_EQ(Ini::GetString("language", "CommHandle", "", MySetup::ReadPath()), "0");
  // The port can be opened again after a close (no exclusive mark left behind).
  const int again = OpenComm(pty.path);
  EXPECT_GT(again, 0) << LastError();
  if (again > 0) ::close(again);
}

TEST_F(SerialPortTest, PortHeldByThisProgramCannotBeOpenedTwice) {
  Pty pty;
  const int first = OpenComm(pty.path);
  ASSERT_GT(first, 0);
  EXPECT_EQ(OpenComm(pty.path), 0);
  EXPECT_NE(LastError().find("in use"), std::string::npos) << LastError();
  CommPortHandle = first;
  CloseComm();
}

TEST_F(SerialPortTest, DescriptorRecordedByAnEarlierRunIsNeverClosed) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_TRUE(Ini::WriteString("language", "CommHandle", std::to_string(fds[0]), MySetup::WritePath()));
  Notices notes;
  ForgetRecordedHandle(notes);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(CommPortHandle, 0);
  EXPECT_NE(::fcntl(fds[0], F_GETFD), -1) << "a descriptor of this process was closed";
  EXPECT_EQ(Ini::GetString("language", "CommHandle", "", MySetup::ReadPath()), "0");
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST_F(SerialPortTest, OpenFailureNamesTheReason) {
  EXPECT_EQ(OpenComm(folders.User("missing/ttyUSB0")), 0);
  EXPECT_EQ(LastError(), "No such file or directory");
  EXPECT_EQ(OpenComm(""), 0);
  // A permission failure says what the device's mode allows: a device its group may read and
  // write asks the user to join that group; one only its owner may use asks for a udev rule
  // (a group without both rights is of no use to join).
  const std::string file = folders.WriteUser("dev/ttyS9", "");
  struct stat st{};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  const struct group* g = ::getgrgid(st.st_gid);
  const struct passwd* owner = ::getpwuid(st.st_uid);
  const std::string group = g ? g->gr_name : std::to_string(st.st_gid);
  const std::string user = owner ? owner->pw_name : std::to_string(st.st_uid);
  const std::string join = ModFunLang::GetLangText(99761, "OTHER") + " \"" + group + "\"";
  const std::string rule = ModFunLang::GetLangText(99765, "OTHER") + " \"" + user + "\"; " +
                           ModFunLang::GetLangText(99766, "OTHER");
  const struct {
    mode_t mode;
    const std::string& says;
  } modes[] = {{0660, join}, {0670, join}, {0600, rule}, {0640, rule}, {0620, rule}, {0606, rule}};
  for (const auto& m : modes) {
    ASSERT_EQ(::chmod(file.c_str(), m.mode), 0);
    const std::string reason = OpenFailureReason(file, EACCES);
    EXPECT_EQ(reason.rfind("Permission denied (", 0), 0u) << reason;
    EXPECT_NE(reason.find(m.says), std::string::npos) << std::oct << m.mode << ": " << reason;
    EXPECT_EQ(reason.find(&m.says == &join ? rule : join), std::string::npos) << std::oct << m.mode << ": " << reason;
  }
  // The hints speak the user's language.
  for (int n : {99761, 99765, 99767, 99768}) EXPECT_FALSE(ModFunLang::GetLangText(n, "OTHER").empty()) << n;
  EXPECT_NE(OpenFailureReason(file, EBUSY).find(" (" + ModFunLang::GetLangText(99767, "OTHER") + ")"), std::string::npos);
  EXPECT_NE(OpenFailureReason(file, ENOTTY).find(" (" + ModFunLang::GetLangText(99768, "OTHER") + ")"), std::string::npos);
  EXPECT_EQ(PortErrorText("/dev/ttyUSB3", "Permission denied"),
            ModFunLang::GetLangText(2002, "OTHER") + "\n/dev/ttyUSB3: Permission denied");
  // With no port chosen, the open's own reason is that very text: the message says it once.
  const std::string none = ModFunLang::GetLangText(99769, "OTHER");
  ASSERT_FALSE(none.empty());
  EXPECT_EQ(OpenComm(""), 0);
  EXPECT_EQ(LastError(), none);
  EXPECT_EQ(PortErrorText("", LastError()), ModFunLang::GetLangText(2002, "OTHER") + "\n" + none);
  EXPECT_EQ(PortErrorText("", "Input/output error"), ModFunLang::GetLangText(2002, "OTHER") + "\n" + none + ": Input/output error");
}

TEST_F(SerialPortTest, PortListTakesTheKernelsSerialDevicesInNumberOrder) {
  namespace fs = std::filesystem;
  // A tty class folder as the kernel shows it: adapters and a real board port have a device
  // behind them; ttyS1..ttyS3 are names kept for ports the machine lacks (no UART type);
  // tty0 and console are no ports at all (no device).
  TestSupport::ScratchDir sys, dev;
  struct Tty {
    const char* name;
    bool device;
    const char* type;   // nullptr: no type attribute (not a serial-core port)
  };
  const Tty ttys[] = {
      {"ttyS0", true, "4\n"},   {"ttyS1", true, "0\n"},   {"ttyS2", true, "0"},     {"ttyS3", true, "0\n"},
      {"ttyUSB10", true, nullptr}, {"ttyACM0", true, nullptr}, {"ttyUSB2", true, nullptr}, {"ttyUSB0", true, nullptr},
      {"ttyAMA0", true, "95\n"}, {"tty0", false, nullptr},   {"console", false, nullptr}, {"ttyUSB7", true, nullptr},
  };
  for (const Tty& t : ttys) {
    fs::create_directories(sys.path() / t.name);
    if (t.device) fs::create_directory_symlink(sys.path(), sys.path() / t.name / "device");
    if (t.type) sys.Write(std::string(t.name) + "/type", t.type);
    if (std::string_view(t.name) != "ttyUSB7")   // its node has not appeared in /dev (yet)
      fs::create_symlink("/dev/null", dev.path() / t.name);
  }
  dev.Write("ttyACM0.bak", "");
  CommPortNo.clear();
  const std::string s = sys.path().string(), d = dev.path().string();
  EXPECT_EQ(ModSetComm2::ListPorts(s, d), (std::vector<std::string>{d + "/ttyUSB0", d + "/ttyUSB2", d + "/ttyUSB10",
                                                                     d + "/ttyACM0", d + "/ttyAMA0", d + "/ttyS0"}));
  EXPECT_EQ(ModSetComm2::GetFirstPort(s, d), d + "/ttyUSB0");

  // A node that is no character device is not offered.
  fs::remove(dev.path() / "ttyAMA0");
  dev.Write("ttyAMA0", "not a device");
  EXPECT_FALSE(ModSetComm2::PortExists(d + "/ttyAMA0"));
  const auto withoutBoard = ModSetComm2::ListPorts(s, d);
  EXPECT_EQ(std::count(withoutBoard.begin(), withoutBoard.end(), d + "/ttyAMA0"), 0);
  ASSERT_EQ(withoutBoard.size(), 5u);

  // A configured port outside the list is added when it exists, once.
  Pty pty;
  CommPortNo = pty.path;
  EXPECT_TRUE(ModSetComm2::PortExists(pty.path));
  EXPECT_EQ(ModSetComm2::ListPorts(s, d).back(), pty.path);
  EXPECT_EQ(ModSetComm2::ListPorts(s, d).size(), 6u);
  CommPortNo = d + "/ttyACM0";
  EXPECT_EQ(ModSetComm2::ListPorts(s, d), withoutBoard);
  CommPortNo = d + "/ttyACM9";
  EXPECT_EQ(ModSetComm2::ListPorts(s, d), withoutBoard);

  // No tty class folder, no ports.
  TestSupport::ScratchDir empty;
  CommPortNo.clear();
  EXPECT_TRUE(ModSetComm2::ListPorts(empty.path().string(), d).empty());
  EXPECT_EQ(ModSetComm2::GetFirstPort(empty.path().string(), d), "");
}

TEST_F(SerialPortTest, PortSettingIsADevicePath) {
  CommPortNo = "/dev/ttyUSB1";
  Notices notes;
  ASSERT_TRUE(SavePortSetting(notes));
  EXPECT_TRUE(notes.empty());
  CommPortNo.clear();
  ReadPortSetting();
  EXPECT_EQ(CommPortNo, "/dev/ttyUSB1");
  // The old program's port number names no device here.
  ASSERT_TRUE(Ini::WriteString("language", "comPort", "3", MySetup::WritePath()));
  ReadPortSetting();
  EXPECT_EQ(CommPortNo, "");
}

}  // namespace
}  // namespace link_test
