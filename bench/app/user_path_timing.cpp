// Times what a user does with a full-size codeplug (4002 channels, 10,000 contacts, 500,000
// database contacts) through the real main window: the start of the program (with empty
// settings, and with the full file as the last file, beside a bare Qt window of the same
// shape, each in a process of its own from its start to its first painted window), File > Open, File > Save, Tools > Import
// and Tools > Export of the database list, Program > Read and Program > Write against the
// simulated radio. Each step runs from the click to the painted window; beside it the run
// measures the same work without windows (the core) and the bare limit of the step (what no
// program can avoid: the file read and one copy of the live data, the write, flush and rename
// of the same bytes, ...), so that the figures of a loaded machine can still be compared.
// The radio steps print the decode or encode alone as their core: the rest is the line.
// Run it optimised:
//   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DHV_BUILD_BENCH=ON
//   cmake --build build/release --target hv_user_path_timing
//   QT_QPA_PLATFORM=offscreen build/release/bench/hv_user_path_timing
// (or under xvfb-run without QT_QPA_PLATFORM). HV_TIMING_RUNS sets the runs of each file and
// list step (5, the median is printed); HV_TIMING_RADIO_RUNS those of the radio steps (1: a
// full transfer over the pseudo-terminal takes minutes); HV_TIMING_RADIO=0 leaves them out,
// HV_TIMING_START=0 the starts.
// Each line ends with the process's peak resident size so far; the start lines give the
// started process's own peak and its resident size once painted.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/editor_commands.h"
#include "app/frm_main.h"
#include "app/radio_commands.h"
#include "app/startup.h"
#include "exchange/list_export.h"
#include "exchange/list_import.h"
#include "exchange/list_import_run.h"
#include "file/container.h"
#include "image/codec_all.h"
#include "image/comm.h"
#include "link/serial_port.h"
#include "model/codeplug.h"
#include "model/current_file.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "platform/paths.h"
#include "support/full_codeplug.h"
#include "support/scratch_dir.h"
#include "support/scripted_ui.h"
#include "support/sim_radio.h"
#include "support/shown.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The scripted answers, with the windows kept alive while a step waits (as the program's own
// interface does).
class PumpingUI final : public UI::ScriptedUI {
 public:
  void Yield() override {
    ++yields;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
};

// Answers the modal windows of a command in the order they come up, each by its objectName.
class Windows {
 public:
  Windows() {
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }
  void Then(const char* name, std::function<void(QWidget*)> act) { steps_.push_back({name, std::move(act)}); }
  bool Done() const { return steps_.empty(); }

 private:
  struct Step {
    std::string name;
    std::function<void(QWidget*)> act;
  };
  void Poll() {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible() || steps_.empty() || m->objectName().toStdString() != steps_.front().name) return;
    auto act = std::move(steps_.front().act);
    steps_.pop_front();
    QTimer::singleShot(0, m, [act = std::move(act), m] { act(m); });
  }
  QTimer timer_;
  std::deque<Step> steps_;
};

void Click(QWidget* w, const char* name) {
  if (auto* b = w->findChild<QPushButton*>(name)) b->click();
}

bool WasShown(const UI::ScriptedUI& ui, const std::string& text) {
  for (const auto& m : ui.messages)
    if (m.text == text) return true;
  return false;
}

long PeakMb() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024;
}

// One line of the table: the step through the windows, the core alone and the bare limit.
void Report(const char* step, const std::vector<double>& window, const std::vector<double>& core,
            const std::vector<double>& limit, const char* limitText, bool ok) {
  const double w = Median(window), c = Median(core), l = Median(limit);
  std::printf("%-44s %9.1f ms   core %9.1f ms   limit %8.1f ms (%s)   %.1fx the limit   peak so far %ld MB%s\n", step,
              w, c, l, limitText, l > 0 ? w / l : 0.0, PeakMb(), ok ? "" : "   FAILED");
  std::fflush(stdout);
}

// ---- The start, each in a process of its own --------------------------------------------

// The started process: the program's own start (or, with "bare", a plain Qt main window of the
// given size with the same parts: menus, a tool bar, a tree and a grid in a splitter over a
// text panel), painted once; then "painted" on stdout, then its resident size and its peak
// resident size in KB and the window's size.
int StartChild(int argc, char** argv) {
  const bool bare = std::strcmp(argv[2], "bare") == 0;
  QApplication app(argc, argv);
  std::unique_ptr<QMainWindow> w;
  if (bare) {
    w = std::make_unique<QMainWindow>();
    for (const char* menu : {"File", "Edit", "Program", "Model", "Tools", "View", "Help"}) {
      QMenu* m = w->menuBar()->addMenu(menu);
      for (int i = 0; i < 8; ++i) m->addAction(QString("%1 %2").arg(menu).arg(i));
    }
    QToolBar* bar = w->addToolBar("bar");
    for (int i = 0; i < 12; ++i) bar->addAction(QString::number(i));
    auto* tree = new QTreeWidget;
    for (int i = 0; i < 30; ++i) new QTreeWidgetItem(tree, QStringList(QString("node %1").arg(i)));
    auto* stack = new QStackedWidget;
    stack->addWidget(new QTableView);
    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(tree);
    split->addWidget(stack);
    auto* splitH = new QSplitter(Qt::Vertical);
    splitH->addWidget(split);
    splitH->addWidget(new QTextEdit);
    w->setCentralWidget(splitH);
    w->resize(std::atoi(argv[3]), std::atoi(argv[4]));
  } else {
    Paths::SetProgramDir(std::string(HV_SOURCE_DIR) + "/resources");
    w.reset(ModMain::Main());
  }
  w->show();
  w->grab();
  std::printf("painted\n");
  std::fflush(stdout);
  // The last file follows the first paint: the time until its data are painted too.
  while (!bare && ModMain::LastFilePending()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  w->grab();
  std::printf("loaded\n");
  std::fflush(stdout);
  // The process's own figures (a count taken by the parent would include the memory the
  // process held between its fork and its exec).
  long resident = 0, peak = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      std::sscanf(line, "VmRSS: %ld", &resident);
      std::sscanf(line, "VmHWM: %ld", &peak);
    }
    std::fclose(f);
  }
  std::printf("%ld %ld %d %d\n", resident, peak, w->width(), w->height());
  std::fflush(stdout);
  return 0;
}

struct Start {
  double ms = 0;          // from the fork to the first painted window
  double loadedMs = 0;    // from the fork to the window painted with the last file's data
  long peakKb = 0;        // the started process's peak resident size
  long residentKb = 0;    // its resident size once painted
  int width = 0, height = 0;
  bool ok = false;
};

// Starts this program as a StartChild with the given arguments and settings folder.
Start StartOnce(const std::vector<std::string>& args, const std::string& configDir) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "HV4100_CONFIG_DIR=", 18) != 0) env.emplace_back(*e);
  env.push_back("HV4100_CONFIG_DIR=" + configDir);
  std::vector<char*> argp, envp;
  for (const std::string& a : args) argp.push_back(const_cast<char*>(a.c_str()));
  argp.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
  if (n <= 0) return {};
  self.resize(static_cast<std::size_t>(n));

  Start s;
  int fds[2];
  if (::pipe(fds) != 0) return s;
  const auto t = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], 1);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execve(self.c_str(), argp.data(), envp.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return s;
  }
  FILE* out = ::fdopen(fds[0], "r");
  char line[256] = {};
  const bool painted = out && std::fgets(line, sizeof line, out) && std::strcmp(line, "painted\n") == 0;
  s.ms = Ms(t);
  const bool loaded = painted && std::fgets(line, sizeof line, out) && std::strcmp(line, "loaded\n") == 0;
  s.loadedMs = Ms(t);
  bool sized = false;
  if (loaded && std::fgets(line, sizeof line, out))
    sized = std::sscanf(line, "%ld %ld %d %d", &s.residentKb, &s.peakKb, &s.width, &s.height) == 4;
  if (out) std::fclose(out);
  int status = 0;
  ::waitpid(pid, &status, 0);
  s.ok = painted && sized && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return s;
}

void ReportStart(const char* step, const std::vector<Start>& starts, double limit, const char* limitText,
                 bool loaded = false) {
  std::vector<double> ms;
  long peak = 0, resident = 0;
  bool ok = !starts.empty();
  for (const Start& s : starts) {
    ms.push_back(loaded ? s.loadedMs : s.ms);
    peak = std::max(peak, s.peakKb);
    resident = std::max(resident, s.residentKb);
    ok = ok && s.ok;
  }
  const double m = Median(ms);
  std::printf("%-44s %9.1f ms   ", step, m);
  if (limit > 0) std::printf("limit %8.1f ms (%s)   %.1fx the limit   ", limit, limitText, m / limit);
  std::printf("peak %ld MB, resident when done %ld MB%s\n", peak / 1024, resident / 1024, ok ? "" : "   FAILED");
  std::fflush(stdout);
}

// The start with empty settings, the start with the full file as the last file, and the bare
// window of the program's shape, alternating so that a load on the machine falls on all three.
void TimeStarts(int runs, const TestSupport::ScratchDir& dir, const std::string& full, const char* self) {
  const std::string empty = dir / "start-empty", last = dir / "start-last";
  std::filesystem::create_directories(empty);
  std::filesystem::create_directories(last + "/language");
  {
    std::string setup = "[language]\r\nLastFile=" + full + "\r\n";
    std::string why;
    if (!Paths::WriteFileAtomic(last + "/language/mysetup.ini", setup.data(), setup.size(), &why)) return;
  }
  const Start warm = StartOnce({self, "--start", "program"}, empty);   // the libraries read once
  const std::string wd = std::to_string(warm.width), ht = std::to_string(warm.height);
  std::vector<Start> bare, program, withFile;
  for (int i = 0; i < runs; ++i) {
    bare.push_back(StartOnce({self, "--start", "bare", wd, ht}, empty));
    program.push_back(StartOnce({self, "--start", "program"}, empty));
    withFile.push_back(StartOnce({self, "--start", "program"}, last));
  }
  std::vector<double> bareMs;
  for (const Start& s : bare) bareMs.push_back(s.ms);
  const double b = Median(bareMs);
  ReportStart("bare Qt window, start to painted", bare, 0, "");
  ReportStart("start, empty settings, to painted window", program, b, "the bare window");
  ReportStart("start with the full file as last file", withFile, b, "the bare window");
  ReportStart("  ... to the file's data painted", withFile, b, "the bare window", true);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--start") == 0) return StartChild(argc, argv);
  QApplication app(argc, argv);
  Paths::SetProgramDir(std::string(HV_SOURCE_DIR) + "/resources");
  PumpingUI ui;
  const int runs = std::max(1, EnvInt("HV_TIMING_RUNS", 5));
  const int radioRuns = std::max(1, EnvInt("HV_TIMING_RADIO_RUNS", 1));
  TestSupport::ScratchDir dir;

  ModMain::StartUpData();
  auto w = std::make_unique<frmMain>();
  EditorCommands::Register(*w);
  RadioCommands::Register(*w);
  w->Form_Load();
  w->show();
  w->grab();

  // The full codeplug, saved once: the file the steps open.
  TestSupport::MakeFullCodeplug(Data, 1);
  TestSupport::KeepListsAsTheEditorsDo(Data);
  ModPreFile::GetCurAllData();
  const std::string full = dir / "full.rdt";
  if (!Shown::SaveFileDataAs(full)) return 1;
  std::string fileBytes;
  if (!Paths::ReadFile(full, fileBytes)) return 1;
  std::printf("full codeplug: %zu bytes in the file; medians of %d runs (radio steps: %d)\n", fileBytes.size(), runs,
              radioRuns);

  if (EnvInt("HV_TIMING_START", 1) != 0) TimeStarts(runs, dir, full, argv[0]);

  // ---- File > Open --------------------------------------------------------------------
  {
    std::vector<double> window, core, limit;
    bool ok = true;
    for (int i = 0; i < runs; ++i) {
      ModInitData::InitAllData();
      w->ShowListByData();
      w->grab();
      ui.Clear();
      ui.files = {full};
      auto t = Clock::now();
      w->Action("mnuFileOpen")->trigger();
      w->grab();
      window.push_back(Ms(t));
      ok = ok && ModPreFile::CurFileName == full && WasShown(ui, "Load File OK");

      ModInitData::InitAllData();
      ModPreFile::CurFileName = full;
      t = Clock::now();
      ok = ok && Shown::OpenDataFile(1) != 0;
      core.push_back(Ms(t));

      t = Clock::now();
      std::string bytes;
      ok = ok && Paths::ReadFile(full, bytes);
      { const CodeplugSnapshot copy(Data); }
      limit.push_back(Ms(t));
    }
    Report("File > Open, click to painted grid", window, core, limit, "file read + copy of the live data", ok);
  }

  // ---- File > Save --------------------------------------------------------------------
  {
    std::vector<double> window, core, limit;
    bool ok = true;
    const std::string bare = dir / "bare.rdt";
    for (int i = 0; i < runs; ++i) {
      Data.CHs[0].Name[0] = static_cast<char16_t>(u'A' + i % 26);   // an edit to save
      ui.Clear();
      auto t = Clock::now();
      w->Action("mnuFileSave")->trigger();
      w->grab();
      window.push_back(Ms(t));
      ok = ok && WasShown(ui, "Save File OK");

      t = Clock::now();
      ok = ok && Shown::SaveFileData();
      core.push_back(Ms(t));

      t = Clock::now();
      std::string why;
      ok = ok && Paths::WriteFileAtomic(bare, fileBytes.data(), fileBytes.size(), &why);
      limit.push_back(Ms(t));
    }
    Report("File > Save, click to \"Save File OK\"", window, core, limit, "write, flush, rename of the bytes", ok);
  }

  // ---- Tools > Export of the database list ----------------------------------------------
  const std::string csv = dir / "database.CSV";
  {
    std::vector<double> window, core, limit;
    bool ok = true;
    const std::string bare = dir / "bare.CSV";
    for (int i = 0; i < runs; ++i) {
      ui.Clear();
      Windows windows;
      windows.Then("Frm_Export", [&](QWidget* d) {
        d->findChild<QLineEdit*>("TextBox1_15")->setText(QString::fromStdString(csv));
        Click(d, "Command_Export");
      });
      auto t = Clock::now();
      w->Action("MnuToolOut")->trigger();
      w->grab();
      window.push_back(Ms(t));
      ok = ok && windows.Done() && WasShown(ui, "Export Complete!");

      t = Clock::now();
      ok = ok && Mod_ListExport::ExportToFile(15, csv, Unheard()).ok;
      core.push_back(Ms(t));

      std::string text;
      ok = ok && Paths::ReadFile(csv, text);
      t = Clock::now();
      std::string why;
      ok = ok && Paths::WriteFileAtomic(bare, text.data(), text.size(), &why);
      limit.push_back(Ms(t));
    }
    Report("Tools > Export of the database, click to done", window, core, limit, "write, flush, rename of the file", ok);
  }

  // ---- Tools > Import of the database list ----------------------------------------------
  {
    std::vector<double> window, core, limit;
    bool ok = true;
    for (int i = 0; i < runs; ++i) {
      ModInitData::InitAllData();
      w->ShowListByData();
      ui.Clear();
      auto t = Clock::now();
      w->Action("MnuToolIn")->trigger();
      QPointer<QWidget> d;   // the window closes itself after a completed run
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "Frm_Import" && top->isVisible()) d = top;
      QLineEdit* file = d ? d->findChild<QLineEdit*>("TextBox1_15") : nullptr;
      if (!file) {
        ok = false;
        break;
      }
      file->setText(QString::fromStdString(csv));
      Click(d, "Command_Import");
      w->grab();
      window.push_back(Ms(t));
      ok = ok && Data.RX_Contacts.Find(kRxContacts - 1) != nullptr;
      if (d) d->close();
      // As the event loop does after a click: the closed window is deleted before the next.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

      ModInitData::InitAllData();
      t = Clock::now();
      Mod_List_Fun::ResetImportLists();
      ok = Mod_List::ImportFromFile(15, csv, Unheard()) && ok;
      Mod_List::FinishImport(Unheard());
      core.push_back(Ms(t));

      // Read the file and split it into lines and fields.
      t = Clock::now();
      std::string text;
      ok = ok && Paths::ReadFile(csv, text);
      std::size_t fields = 0;
      for (char c : text) fields += c == ',' || c == '\r';
      limit.push_back(Ms(t));
      ok = ok && fields > kRxContacts;
    }
    Report("Tools > Import of the database, click to done", window, core, limit, "read and split the file", ok);
  }

  // ---- Tools > Import of the full list set, into the codeplug it was exported from --------
  {
    std::vector<double> window, core, limit;
    bool ok = true;
    TestSupport::MakeFullCodeplug(Data, 1);
    TestSupport::KeepListsAsTheEditorsDo(Data);
    ModPreFile::GetCurAllData();
    std::filesystem::create_directories(dir / "set");
    const std::string set = dir / "set/full.LST";
    Frm_Export::BuildListFileNames();   // the set's file names, as the export window does
    if (!Mod_ListExport::ExportToFileList(set, Unheard()).ok) return 1;
    // The codeplug as a user has it: opened from its file.
    const std::string source = dir / "set-source.rdt";
    if (!Shown::SaveFileDataAs(source)) return 1;
    ModPreFile::CurFileName = source;
    if (Shown::OpenDataFile(1) == 0) return 1;
    const auto full = std::make_unique<CodeplugData>(Data);
    for (int i = 0; i < runs; ++i) {
      Data = *full;
      ModPreFile::GetCurAllData();
      w->ShowListByData();
      w->grab();
      ui.Clear();
      ui.files = {set};
      auto t = Clock::now();
      w->Action("MnuToolIn")->trigger();
      QPointer<QWidget> d;
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "Frm_Import" && top->isVisible()) d = top;
      if (!d) {
        ok = false;
        break;
      }
      Click(d, "Command_List");
      w->grab();
      window.push_back(Ms(t));
      // Done when the run said only that it is complete and the window closed itself.
      const bool done = WasShown(ui, "Import Complete!") && (!d || !d->isVisible());
      if (!done || i == 0)
        for (const std::string& text : ui.Texts()) std::printf("  the window said: %s\n", text.substr(0, 300).c_str());
      ok = ok && done;
      if (d) d->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

      Data = *full;
      ModPreFile::GetCurAllData();
      t = Clock::now();
      const Mod_List::RunResult r = Mod_List::RunListSetImport(set, Unheard());
      core.push_back(Ms(t));
      ok = ok && r.completed && r.allTaken && !r.conflictsMet;

      // Read every file of the set.
      t = Clock::now();
      std::size_t bytes = 0;
      for (const auto& e : std::filesystem::directory_iterator(dir / "set")) {
        std::string text;
        ok = ok && Paths::ReadFile(e.path().string(), text);
        bytes += text.size();
      }
      limit.push_back(Ms(t));
      ok = ok && bytes > 0;
    }
    Report("Tools > Import of the list set, click to done", window, core, limit, "read the set's files", ok);
  }

  // ---- Program > Read and Program > Write against the simulated radio -------------------
  if (EnvInt("HV_TIMING_RADIO", 1) != 0) {
    TestSupport::SimRadio sim;
    if (!sim.IsOpen()) return 3;
    sim.SetRecording(false);
    TestSupport::MakeFullCodeplug(Data, 1);
    TestSupport::KeepListsAsTheEditorsDo(Data);
    ModPreFile::GetCurAllData();
    TestSupport::LoadRadioWithLiveData(sim);
    Mod_basComm::CommPortNo = sim.Path();

    for (const bool write : {false, true}) {
      std::vector<double> window, core, limit;
      bool ok = true;
      for (int i = 0; i < radioRuns; ++i) {
        if (!write) ModInitData::InitAllData();
        w->ShowListByData();
        w->grab();
        ui.Clear();
        Windows windows;
        windows.Then("Frm_Comm_Obj", [](QWidget* d) { Click(d, "CommandOK"); });   // when it asks
        auto t = Clock::now();
        w->Action(write ? "MnuProWrite" : "mnuProRead")->trigger();
        w->grab();
        window.push_back(Ms(t));
        // Done when the last box is the transfer's own report of success (no warning or error),
        // and a read has brought the whole database.
        const bool done = !ui.messages.empty() && ui.messages.back().icon != UI::Icon::Critical &&
                          ui.messages.back().icon != UI::Icon::Warning &&
                          (write || Data.RX_Contacts.Find(kRxContacts - 1) != nullptr);
        if (!done)
          for (const std::string& text : ui.Texts()) std::printf("  the window said: %s\n", text.c_str());
        ok = ok && done;
      }
      // The decode or encode alone (the rest of a transfer is the line, frame by frame).
      for (int i = 0; i < radioRuns; ++i) {
        ModComm::CommObjSel[0] = ModComm::CommObjSel[1] = 1;
        ModComm::ClearCommData();
        ModComm::ClearBlockMap();
        auto t = Clock::now();
        ModComm::SetCommDataByAll();
        if (write) core.push_back(Ms(t));
        t = Clock::now();
        if (!write) {
          ok = ModComm::DecodeAllOrRestore() && ok;
          core.push_back(Ms(t));
        }
      }
      Report(write ? "Program > Write, click to done" : "Program > Read, click to painted grid", window, core, limit,
             "the line: not measured; the core is the encode or decode alone", ok);
    }
    Mod_basComm::CloseComm();
  }
  return 0;
}
