// Times the import of a 500,000-line digital contact database file started from the import
// dialog against the same import run directly on the core (as the list import benchmark
// does), and says how often the progress window was drawn and how long the windows went
// without a turn of the event loop. Run it optimised:
//   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DHV_BUILD_BENCH=ON
//   cmake --build build/release --target hv_list_import_timing
//   QT_QPA_PLATFORM=offscreen build/release/bench/hv_list_import_timing
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/editor_commands.h"
#include "app/frm_list_exchange.h"
#include "app/frm_main.h"
#include "app/startup.h"
#include "exchange/list_export.h"
#include "exchange/list_import.h"
#include "exchange/list_import_run.h"
#include "model/codeplug.h"
#include "model/init_data.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "support/full_codeplug.h"
#include "support/scratch_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Answers every box with its default, lets the windows run as the desktop program does, and
// keeps the longest stretch between two turns of the event loop.
class TimingUI final : public UI::UserInterface {
 public:
  UI::Answer MsgBox(const std::string&, UI::Buttons b, UI::Icon, const std::string&) override {
    return UI::DefaultAnswer(b);
  }
  std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::optional<std::string> Password(const std::string&, const std::string&) override { return {}; }
  std::optional<std::string> ChooseFile(const UI::FileDialog&) override { return {}; }
  void Yield() override {
    const auto now = Clock::now();
    if (last_ != Clock::time_point{}) longest = std::max(longest, now - last_);
    ++turns;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    last_ = Clock::now();
  }
  void Start() {
    last_ = Clock::now();
    longest = {};
    turns = 0;
  }
  Clock::duration longest{};
  int turns = 0;

 private:
  Clock::time_point last_{};
};

// Counts the paints of the progress window's bars.
class PaintCounter final : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && o->objectName().startsWith("ProgressBar1_")) ++paints;
    return false;
  }
  int paints = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Paths::SetProgramDir(std::string(HV_SOURCE_DIR) + "/resources");
  TimingUI ui;
  UI::Install(&ui);
  ModMain::StartUpData();
  auto w = std::make_unique<frmMain>();
  EditorCommands::Register(*w);
  w->Form_Load();
  w->show();

  TestSupport::ScratchDir dir;
  TestSupport::MakeFullCodeplug(Data, 1);
  const std::string path = dir / "database.CSV";
  if (!Mod_ListExport::ExportToFile(15, path, Unheard()).ok) return 1;
  ModInitData::InitAllData();

  // The core alone, as the list import benchmark measures it.
  double core = 1e300;
  for (int i = 0; i < 3; ++i) {
    const auto t = Clock::now();
    Mod_List_Fun::ResetImportLists();
    Mod_List::ImportFromFile(15, path, Unheard());
    Mod_List::FinishImport(Unheard());
    core = std::min(core, Ms(Clock::now() - t));
  }
  std::printf("core import of the 500,000-line database file: %.1f ms (best of 3)\n", core);

  PaintCounter counter;
  app.installEventFilter(&counter);
  double dialog = 1e300, slowestTurn = 0, paintsPerSecond = 0;
  int paints = 0, turns = 0;
  for (int i = 0; i < 3; ++i) {
    ModInitData::InitAllData();
    ListWindows::Frm_Import* d = ListWindows::Frm_Import::ShowModeless(w.get());
    d->findChild<QLineEdit*>("TextBox1_15")->setText(QString::fromStdString(path));
    QApplication::processEvents();
    counter.paints = 0;
    ui.Start();
    // The run and the take-over, up to the redraw of the grids (timed apart below).
    const auto t = Clock::now();
    const auto r = Mod_List::RunImport([&] {
      std::array<std::string, 22> paths{};
      paths[15] = path;
      return paths;
    }(), Unheard());
    const double ms = Ms(Clock::now() - t);
    if (!r.allTaken) return 2;
    d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);   // the next one is a new dialog
    if (ms < dialog) {
      dialog = ms;
      paints = counter.paints;
      turns = ui.turns;
      slowestTurn = Ms(ui.longest);
      paintsPerSecond = paints * 1000.0 / ms;
    }
  }
  std::printf("the same through the import run with the progress window: %.1f ms (best of 3), %+.1f%%\n", dialog,
              (dialog / core - 1) * 100);
  std::printf("  progress bars painted %d times (%.1f a second), %d turns of the event loop, longest gap %.1f ms\n",
              paints, paintsPerSecond, turns, slowestTurn);

  // The whole button: the run, then every grid redrawn.
  ModInitData::InitAllData();
  ListWindows::Frm_Import* d = ListWindows::Frm_Import::ShowModeless(w.get());
  d->findChild<QLineEdit*>("TextBox1_15")->setText(QString::fromStdString(path));
  counter.paints = 0;
  ui.Start();
  const auto t = Clock::now();
  d->findChild<QPushButton*>("Command_Import")->click();
  std::printf("Command_Import click (run and redraw of every grid): %.1f ms, progress painted %d times, longest gap %.1f ms\n",
              Ms(Clock::now() - t), counter.paints, Ms(ui.longest));
  app.removeEventFilter(&counter);
  UI::Install(nullptr);
  return 0;
}
