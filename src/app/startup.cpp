#include "app/startup.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

#include "app/editor_commands.h"
#include "app/forms.h"
#include "app/frm_main.h"
#include "app/radio_commands.h"
#include "app/tool_commands.h"
#include "app/qt_ui.h"
#include "app/quick_help.h"
#include "file/container.h"
#include "image/comm_log.h"
#include "image/production.h"
#include "import/sibling_load.h"
#include "link/serial_port.h"
#include "lists/grid_labels.h"
#include "model/codeplug.h"
#include "model/ctcss.h"
#include "model/current_file.h"
#include "model/extended_flags.h"
#include "model/init_data.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/my_setup.h"
#include "model/prefile.h"
#include "model/settings_writes.h"
#include "model/same_name.h"
#include "model/software_edition.h"
#include "platform/locale.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "platform/ui_show.h"

namespace ModMain {

std::string LastFileName;
std::array<int16_t, 4> MenuSwitches{};

namespace {

int16_t ReadNumber(const std::string& key) {
  const std::string v = MySetup::Get(key, "", 512);
  if (v.empty()) return 0;
  std::size_t i = (v[0] == '-' || v[0] == '+') ? 1 : 0;
  if (i >= v.size()) return 0;
  long n = 0;
  for (; i < v.size(); ++i) {
    if (v[i] < '0' || v[i] > '9') return 0;
    n = n * 10 + (v[i] - '0');
    if (n > 32767) return 0;
  }
  return static_cast<int16_t>(v[0] == '-' ? -n : n);
}

}  // namespace

void ChooseLanguage() {
  const std::string lcid = Locale::SystemLCID();
  int index = 1;
  if (lcid == "804") index = 2;
  else if (lcid == "404") index = 3;
  else if (lcid == "407") index = 4;
  else if (lcid == "419") index = 5;
  if (!ModTestData::IsChinaSoft) {
    const std::string& c = ModTestData::SoftCountry;
    if (c == ModTestData::SoftEnglish) index = 1;
    else if (c == ModTestData::SoftGerman) index = 4;
    else if (c == ModTestData::SoftRussian) index = 5;
    else if (c == ModTestData::SoftTChina) index = 3;
  }
  ModFunLang::SetLanguage(index);
}

void ReadMySetup() {
  LoadSameName();
  LastFileName = MySetup::Get("LastFile", "", 512);
  Mod_Font::ReadFontSetting();
  HighUnit = ReadNumber("highunit");
}

bool SaveSameName() {
  Notices notes;
  const bool ok = MySetup::Set("SameName", IsSameName > 0 ? "1" : "0", notes);
  UI::Show(notes);
  return ok;
}

void ReadMenuSwitches() {
  MenuSwitches.fill(0);
  std::string bytes;
  if (!Paths::ReadFile(Paths::ForRead("Setting.ini"), bytes)) return;
  for (std::size_t i = 0; i < MenuSwitches.size(); ++i) {
    if (bytes.size() < 2 * i + 2) break;
    MenuSwitches[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                           (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  }
}

bool WriteMenuSwitches() {
  std::string bytes;
  if (!Paths::ReadFile(Paths::ForRead("Setting.ini"), bytes)) bytes.clear();
  if (bytes.size() < 8) bytes.resize(8, '\0');
  for (std::size_t i = 0; i < MenuSwitches.size(); ++i) {
    const auto v = static_cast<uint16_t>(MenuSwitches[i]);
    bytes[2 * i] = static_cast<char>(v & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(v >> 8);
  }
  Notices notes;
  const bool ok = SettingsWrites::WriteFile(Paths::ForWrite("Setting.ini"), bytes, notes);
  UI::Show(notes);
  return ok;
}

void StartUpData(bool openLastFile) {
  ModTestData::ReadSoftwareEdition();
  ModTestData::ReadTestModeFlag();
  Mod_AutoTest::InitFactoryExportFlags();
  Mod_Extended::LoadExtendedFlags();
  Mod_CTCSS::Init_CTCSS();
  Mod_Log::CommLogOn = 0;
  ChooseLanguage();
  Mod_KVT_Tree::HelpOn = Mod_KVT_Tree::LoadHelpByLanguage();
  InitSystemInfo();
  InitModelIdentity();
  ReadMySetup();
  Mod_basComm::ReadPortSetting();
  // A descriptor recorded by an earlier run means nothing to this process.
  Notices notes;
  Mod_basComm::ForgetRecordedHandle(notes);
  UI::Show(notes);
  Mod_Edit::ResetEditState();
  SiblingImport::InstallAllReaders();
  ModInitData::InitAllData();
  ModInitData::InitEMGData();
  if (openLastFile) OpenLastFile();
  ReadMenuSwitches();
}

bool OpenLastFile(const std::function<void()>& adopted, Mod_FileVersion::PreparedOpen* prepared) {
  if (LastFileName.empty()) return false;
  if (!Paths::FileExists(LastFileName)) {
    UI::MsgBox(ModFunLang::GetLangText(99140, "OTHER") + "\n" + LastFileName, UI::Buttons::OK, UI::Icon::Warning);
    return false;
  }
  const std::string saved = ModPreFile::CurFileName;
  ModPreFile::CurFileName = LastFileName;
  Notices notes;
  const bool opened = Mod_FileVersion::OpenDataFile(1, notes, {SiblingImport::Registry(), adopted, prepared}) != 0;
  UI::Show(notes);
  if (opened) return true;
  ModPreFile::CurFileName = saved;
  return false;
}

namespace {

bool lastFilePending = false;

// Runs a step once the main window (or any of its parts) has been painted for the first time:
// queued behind that paint, so the painted window reaches the screen first. A window that is
// never painted (started minimised, say) gets the step after a short while all the same.
// Input that comes before the step has run (a key or a click right after the window shows)
// runs the step first and is then handled: a command the person starts acts on the codeplug
// the start opens, and the open never runs inside that command's own windows.
class AfterFirstPaint : public QObject {
 public:
  AfterFirstPaint(QWidget* window, std::function<void()> step) : QObject(window), window_(window), step_(std::move(step)) {
    qApp->installEventFilter(this);
    QTimer::singleShot(kUnpaintedMs, this, [this] { Run(); });
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (IsInput(e->type())) {
      Run();
      return false;
    }
    if (e->type() == QEvent::Paint && o->isWidgetType() && !queued_) {
      auto* w = static_cast<QWidget*>(o);
      if (w == window_ || window_->isAncestorOf(w)) {
        queued_ = true;
        QTimer::singleShot(0, this, [this] { Run(); });
      }
    }
    return false;
  }

 private:
  static constexpr int kUnpaintedMs = 1000;
  static bool IsInput(QEvent::Type t) {
    switch (t) {
      case QEvent::ShortcutOverride:
      case QEvent::KeyPress:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        return true;
      default:
        return false;
    }
  }
  void Run() {
    if (done_) return;
    done_ = true;
    qApp->removeEventFilter(this);
    step_();
    deleteLater();
  }
  QWidget* window_;
  std::function<void()> step_;
  bool queued_ = false;
  bool done_ = false;
};

}  // namespace

bool LastFilePending() { return lastFilePending; }

frmMain* ShowMainWindow() {
  StartUpData(false);
  // The last file is read and decoded on another thread while the window is built and drawn;
  // the open after the first paint takes the result (or, should that have failed, opens the
  // file itself as before).
  std::shared_ptr<Mod_FileVersion::PreparedOpen> prepared;
  if (!LastFileName.empty() && Paths::FileExists(LastFileName))
    prepared = std::make_shared<Mod_FileVersion::PreparedOpen>(LastFileName, FileData);
  auto* w = new frmMain;
  EditorCommands::Register(*w);
  RadioCommands::Register(*w);
  ToolCommands::Register(*w);
  w->Form_Load();
  w->show();
  // The keyboard belongs to the program from the start, also on a desktop without a window
  // manager to hand it over (a virtual X server): the menus' keys reach it at once.
  w->activateWindow();
  lastFilePending = !LastFileName.empty();
  if (lastFilePending) {
    new AfterFirstPaint(w, [w, prepared] {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      // The open fills the grids itself (the step it is handed): once, not again here.
      OpenLastFile([w] { w->ShowListByData(); }, prepared.get());
      QApplication::restoreOverrideCursor();
      lastFilePending = false;
    });
  }
  return w;
}

frmMain* Main() {
  static QtUi::QtUserInterface ui;
  UI::Install(&ui);
  QtUi::InstallQtTranslation(QLocale::system());
  return ShowMainWindow();
}

}  // namespace ModMain
