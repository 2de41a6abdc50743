// Times the main window: start-up to the first painted window with a new codeplug, showing
// every grid of a full-size codeplug, and switching database pages. Run it optimised:
//   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DHV_BUILD_BENCH=ON
//   cmake --build build/release --target hv_app_timing && build/release/bench/hv_app_timing
// (QT_QPA_PLATFORM=offscreen without a screen). Prints milliseconds per step.
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTableView>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/frm_main.h"
#include "editors/frm_2tone.h"
#include "editors/frm_5tone.h"
#include "editors/frm_special.h"
#include "editors/frm_dtmf.h"
#include "lists/list_update.h"
#include "app/startup.h"
#include "model/codeplug_fwd.h"
#include "model/init_data.h"
#include "app/quick_help.h"
#include "link/serial_port.h"
#include "model/ctcss.h"
#include "model/extended_flags.h"
#include "model/model_identity.h"
#include "model/software_edition.h"
#include "platform/paths.h"
#include "support/scripted_ui.h"
#include "support/full_codeplug.h"
#include "support/scratch_dir.h"
#include "model/current_file.h"

namespace {
// Elapsed milliseconds with a fraction, read from the steady clock so that a change of the system
// time cannot distort a figure. The start point is left as it was, so repeated calls with the same
// one give running totals.
double Ms(const std::chrono::steady_clock::time_point& t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace

// The steps build on each other through one window and the global Data: the grid, page, file and
// editor steps all work on what the earlier ones left, so moving one changes what the later ones
// measure.
int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  QApplication app(argc, argv);
  Paths::SetProgramDir(std::string(HV_SOURCE_DIR) + "/resources");
  UI::ScriptedUI ui;
  const double qt = Ms(start);
  // The variable only has to exist; its value is not looked at. These steps run in addition to
  // StartUpData below, and start is not reset, so the "data after" and start-up totals include
  // them. Compare totals only between runs with the same setting.
  if (std::getenv("HV_TIMING_STEPS")) {
    auto s0 = std::chrono::steady_clock::now();
    // Holds s0 by reference and restarts it after printing, so each line covers just the calls
    // since the previous one, without the cost of the output.
    auto step = [&](const char* name) {
      std::printf("  %-28s %.1f ms\n", name, Ms(s0));
      s0 = std::chrono::steady_clock::now();
    };
    ModTestData::ReadSoftwareEdition(); step("edition");
    Mod_Extended::LoadExtendedFlags(); step("feature switches");
    Mod_CTCSS::Init_CTCSS(); step("tones");
    ModMain::ChooseLanguage(); Mod_KVT_Tree::HelpOn = Mod_KVT_Tree::LoadHelpByLanguage(); step("language and help");
    ModMain::InitSystemInfo(); ModMain::InitModelIdentity(); step("model");
    ModMain::ReadMySetup(); Mod_basComm::ReadPortSetting(); Notices setupNotes; Mod_basComm::ForgetRecordedHandle(setupNotes); step("mysetup");
    ModInitData::InitAllData(); step("new codeplug");
    ModInitData::InitEMGData(); step("radio information");
  }
  ModMain::StartUpData();
  const double data = Ms(start);
  auto w = std::make_unique<frmMain>();
  w->Form_Load();
  w->show();
  w->grab();  // the first paint of the whole window
  std::printf("start-up to first painted window: %.1f ms (Qt ready after %.1f ms, data after %.1f ms)\n", Ms(start), qt,
              data);
  auto t0 = std::chrono::steady_clock::now();
  ModInitData::InitAllData();
  std::printf("  a second new codeplug: %.1f ms\n", Ms(t0));

  // Filled before the clock starts, so building the test data is not part of the grid figure.
  TestSupport::MakeFullCodeplug(Data);
  auto t = std::chrono::steady_clock::now();
  w->ShowListByData();
  for (int kind = 0; kind < 20; ++kind) {
    w->ShowGrid(kind);
    w->ReShow_GridData(kind);
    // grab() renders into a pixmap at once instead of leaving a paint event for the event loop, so
    // the painting falls inside the measured time.
    w->Grid(kind)->grab();
  }
  std::printf("show and paint every grid of a full codeplug: %.1f ms\n", Ms(t));

  double worst = 0;
  for (int page = 0; page < 25; ++page) {
    t = std::chrono::steady_clock::now();
    // The node key is C17 followed by the page number: page 0 gives C170, page 24 gives C1724.
    w->NodeClick(QString("C17%1").arg(page));
    w->Grid(17)->grab();
    worst = std::max(worst, Ms(t));
  }
  std::printf("database page switch and paint, slowest of 25: %.1f ms\n", worst);

  t = std::chrono::steady_clock::now();
  QTableView* g = w->Grid(17);
  // Rows 0, 400, ... 19600 make the 50 jumps named in the output, on the page the loop above
  // showed last.
  for (int r = 0; r < 20000; r += 400) {
    g->scrollTo(w->Grid(17)->model()->index(r, 0));
    g->grab();
  }
  std::printf("scroll a database page in 50 jumps, painting each: %.1f ms\n", Ms(t));

  // Save As and Open of the full codeplug from the File menu, each until the window is
  // painted again (the file dialog answered at once).
  {
    TestSupport::ScratchDir dir;
    const std::string path = dir / "full.rdt";
    ui.files = {path};
    t = std::chrono::steady_clock::now();
    w->Action("mnuFileSaveAs")->trigger();
    w->grab();
    std::printf("File > Save As of a full codeplug: %.1f ms\n", Ms(t));
    ui.files = {path};
    t = std::chrono::steady_clock::now();
    // Reads back the file that Save As has just written, so the two must stay in this order.
    w->Action("mnuFileOpen")->trigger();
    w->grab();
    std::printf("File > Open of a full codeplug, grids shown: %.1f ms (%s)\n", Ms(t),
                ModPreFile::CurFileName == path ? "opened" : "NOT OPENED");
    ui.files = {path};
    t = std::chrono::steady_clock::now();
    // No grab follows, so this figure is the command alone, unlike the two before it.
    w->Action("mnuFileSave")->trigger();
    std::printf("File > Save over the same file: %.1f ms\n", Ms(t));
  }

  // After a signalling editor's OK: every channel slot re-validated, then the channel grid
  // reset and painted.
  w->ShowGrid(0);
  // Taken after ShowGrid, so switching to the channel grid is not counted.
  t = std::chrono::steady_clock::now();
  Mod_Update::CheckChannelSignallingRefs();
  w->Grid(0)->grab();
  std::printf("signalling reference check of 4002 channel slots with the channel grid redrawn: %.1f ms\n", Ms(t));
  t = std::chrono::steady_clock::now();
  {
    // The inner block destroys the dialog before the time is read, so closing it is counted too.
    // It also keeps this stack object from outliving its parent window's turn to delete children.
    FrmDTMF d(w.get());
    d.show();
    d.grab();
  }
  std::printf("DTMF editor opened and painted: %.1f ms\n", Ms(t));
  t = std::chrono::steady_clock::now();
  {
    Frm2Tone d(w.get());
    d.show();
    d.grab();
  }
  std::printf("2-tone editor opened and painted: %.1f ms\n", Ms(t));
  t = std::chrono::steady_clock::now();
  {
    Frm5Tone d(w.get());
    d.show();
    d.grab();
    // Printed while the dialog still exists, so its destruction is left out here, unlike in the
    // DTMF and 2-tone figures.
    std::printf("5-tone editor opened and painted: %.1f ms\n", Ms(t));
    t = std::chrono::steady_clock::now();
    {
      // Works on the rules of the open 5-tone editor, so it must be gone before d is.
      FrmSpecial s(d.Rules(), &d);
      s.show();
      s.grab();
    }
    std::printf("5-tone special code composer opened and painted: %.1f ms\n", Ms(t));
    t = std::chrono::steady_clock::now();
    d.Rules().CommandOK_Click();
    w->Grid(0)->grab();
    std::printf("5-tone editor OK with the channel grid redrawn: %.1f ms\n", Ms(t));
  }
  return 0;
}
