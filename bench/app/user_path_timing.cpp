// Times what a user does with a full-size codeplug (4002 channels, 10,000 contacts, 500,000
// database contacts) through the real main window: File > Open, File > Save, Tools > Import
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
// full transfer over the pseudo-terminal takes minutes); HV_TIMING_RADIO=0 leaves them out.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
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

bool Shown(const UI::ScriptedUI& ui, const std::string& text) {
  for (const auto& m : ui.messages)
    if (m.text == text) return true;
  return false;
}

// One line of the table: the step through the windows, the core alone and the bare limit.
void Report(const char* step, const std::vector<double>& window, const std::vector<double>& core,
            const std::vector<double>& limit, const char* limitText, bool ok) {
  const double w = Median(window), c = Median(core), l = Median(limit);
  std::printf("%-44s %9.1f ms   core %9.1f ms   limit %8.1f ms (%s)   %.1fx the limit%s\n", step, w, c, l, limitText,
              l > 0 ? w / l : 0.0, ok ? "" : "   FAILED");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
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
  ModPreFile::GetCurAllData();
  const std::string full = dir / "full.rdt";
  if (!ModPreFile::SaveFileDataAs(full)) return 1;
  std::string fileBytes;
  if (!Paths::ReadFile(full, fileBytes)) return 1;
  std::printf("full codeplug: %zu bytes in the file; medians of %d runs (radio steps: %d)\n", fileBytes.size(), runs,
              radioRuns);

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
      ok = ok && ModPreFile::CurFileName == full && Shown(ui, "Load File OK");

      ModInitData::InitAllData();
      ModPreFile::CurFileName = full;
      t = Clock::now();
      ok = ok && Mod_FileVersion::OpenDataFile(1) != 0;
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
      ok = ok && Shown(ui, "Save File OK");

      t = Clock::now();
      ok = ok && ModPreFile::SaveFileData();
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
      ok = ok && windows.Done() && Shown(ui, "Export Complete!");

      t = Clock::now();
      ok = ok && Mod_ListExport::ExportToFile(15, csv).ok;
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
      ok = Mod_List::ImportFromFile(15, csv) && ok;
      Mod_List::FinishImport();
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

  // ---- Program > Read and Program > Write against the simulated radio -------------------
  if (EnvInt("HV_TIMING_RADIO", 1) != 0) {
    TestSupport::SimRadio sim;
    if (!sim.IsOpen()) return 3;
    sim.SetRecording(false);
    TestSupport::MakeFullCodeplug(Data, 1);
    ModPreFile::GetCurAllData();
    ModComm::CommObjSel[0] = ModComm::CommObjSel[1] = 1;
    ModComm::ClearCommData();
    ModComm::ClearBlockMap();
    ModComm::SetCommDataByAll();
    sim.LoadMarkedBlocks(ModComm::CommData(), ModComm::CommBlockMap());
    sim.SetIdentity("R440MB", static_cast<uint8_t>(ModMain::BandType), "V110");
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
