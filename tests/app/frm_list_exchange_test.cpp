// The list export and import dialogs and the conflict viewer, driven offscreen by objectName
// from the main window's Tools menu.
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "app/editor_commands.h"
#include "app/frm_list_exchange.h"
#include "app/frm_main.h"
#include "app/grid_model.h"
#include "app/startup.h"
#include "app_fixture.h"
#include "exchange/list_conflicts.h"
#include "exchange/list_export.h"
#include "exchange/list_dialogs.h"
#include "exchange/list_import_run.h"
#include "link/progress.h"
#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/conversions.h"
#include "lists/value_text.h"
#include "model/init_data.h"
#include "file/change_test.h"
#include "model/prefile.h"
#include "model/records/channel.h"
#include "model/rx_contacts.h"
#include "platform/paths.h"
#include "support/full_codeplug.h"
#include "support/shown.h"

namespace {

class ListExchangeWindows : public AppTest::WindowTest {
 protected:
  // The edition with the list exchange in its Tools menu.
  std::unique_ptr<frmMain> Start() {
    return AppTest::StartMainWindow([] { ModTestData::IsChinaSoft = false; });
  }
  static QWidget* OpenImport() {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->objectName() == "Frm_Import" && t->isVisible()) return t;
    return nullptr;
  }
  // Every button and text box of a form, in the order Tab reaches them from the first one.
  static std::set<QWidget*> ReachedByTab(QWidget* form) {
    std::set<QWidget*> reached;
    QWidget* first = form->findChild<QLineEdit*>("TextBox1_0");
    QWidget* w = first;
    for (int i = 0; i < 200 && w; ++i) {
      if (w->focusPolicy() & Qt::TabFocus) reached.insert(w);
      w = w->nextInFocusChain();
      if (w == first) break;
    }
    return reached;
  }
  static void ExpectFormDesign(QWidget* form, const char* buttonName, const char* runName) {
    for (int i = 0; i < 22; ++i) {
      auto* b = form->findChild<QPushButton*>(QString("%1_%2").arg(buttonName).arg(i));
      ASSERT_NE(b, nullptr) << i;
      const int text = i < 20 ? 29110 + i : (i == 20 ? 291100 : 291101);
      EXPECT_EQ(b->text(), Lang::Text(text)) << i;
      EXPECT_NE(form->findChild<QLineEdit*>(QString("TextBox1_%1").arg(i)), nullptr) << i;
    }
    EXPECT_NE(form->findChild<QScrollArea*>(), nullptr);
    const std::set<QWidget*> reached = ReachedByTab(form);
    for (QWidget* w : form->findChildren<QPushButton*>()) EXPECT_TRUE(reached.count(w)) << w->objectName().toStdString();
    for (QWidget* w : form->findChildren<QLineEdit*>()) EXPECT_TRUE(reached.count(w)) << w->objectName().toStdString();
    for (const char* n : {"Command_List", runName, "Command_Close"})
      EXPECT_NE(form->findChild<QPushButton*>(n), nullptr) << n;
  }
  // Whether the second row of a grid shows the text in one of its cells.
  static bool GridShows(frmMain& w, int kind, const QString& text, int row = 1) {
    GridModel* m = w.Model(kind);
    for (int c = 0; c < m->columnCount(); ++c)
      if (m->data(m->index(row, c), Qt::DisplayRole).toString() == text) return true;
    return false;
  }
  TestSupport::ScratchDir dir;
};

TEST_F(ListExchangeWindows, ExportDialogWritesTheChosenFileAndCloses) {
  auto w = Start();
  const std::string path = dir / "zones.CSV";
  ui_.files = {path};
  AppTest::WithModal([&] { w->Action("MnuToolOut")->trigger(); },
            [&](QWidget* d) {
              EXPECT_EQ(d->objectName(), "Frm_Export");
              EXPECT_EQ(d->windowTitle(), Lang::Text(29130));
              ExpectFormDesign(d, "Command1", "Command_Export");
              d->findChild<QPushButton*>("Command1_2")->click();
              EXPECT_EQ(d->findChild<QLineEdit*>("TextBox1_2")->text().toStdString(), path);
              d->findChild<QPushButton*>("Command_Export")->click();
              EXPECT_FALSE(d->isVisible());
            });
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"Export Complete!"});
  std::string written;
  ASSERT_TRUE(Paths::ReadFile(path, written));
  EXPECT_EQ(written, Mod_ListExport::BuildListFile(2));
}

TEST_F(ListExchangeWindows, ImportDialogIsModelessAndClosesAfterACompletedRun) {
  auto w = Start();
  // A radio ID file written by the export, read back into a new codeplug.
  Codeplug::Persons(Data)[1].Valid = 1;
  Codeplug::Persons(Data)[1].Code = 7654321;
  Codeplug::Persons(Data)[1].Name.Set("Imported");
  const std::string path = dir / "Kennungen ä.CSV";
  ASSERT_TRUE(Mod_ListExport::ExportToFile(1, path, Shown::Talk()).ok);
  ModInitData::InitAllData();
  w->ShowListByData();
  EXPECT_FALSE(GridShows(*w, 1, "Imported"));

  // Cancel at the notice: no dialog.
  ui_.answers = {UI::Answer::Cancel};
  w->Action("MnuToolIn")->trigger();
  EXPECT_EQ(OpenImport(), nullptr);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].buttons, UI::Buttons::OKCancel);

  ui_.Clear();
  w->Action("MnuToolIn")->trigger();
  QPointer<QWidget> d = OpenImport();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), Lang::Text(29100));
  ExpectFormDesign(d, "CommandButton1", "Command_Import");
  // The main window stays usable beside it.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(w->isEnabled());
  w->ShowGrid(5);
  // A second Tools command brings the same dialog forward.
  w->Action("MnuToolIn")->trigger();
  EXPECT_EQ(OpenImport(), d.data());

  ui_.Clear();
  ui_.files = {path};
  d->findChild<QPushButton*>("CommandButton1_1")->click();
  EXPECT_EQ(d->findChild<QLineEdit*>("TextBox1_1")->text().toStdString(), path);
  d->findChild<QPushButton*>("Command_Import")->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(d.isNull() || !d->isVisible());
  // The list the file replaces is named before it is read.
  const std::string question = Mod_Edit::OtherText(99410) + "\n" + ListDialogs::PlainCaption(1) + "\n" + Mod_Edit::OtherText(99411);
  EXPECT_EQ(ui_.Texts(), (std::vector<std::string>{question, "Import Complete!"}));
  EXPECT_TRUE(Mod_List::ImportDone);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::Persons(Data)[1].Name), "Imported");
  EXPECT_TRUE(GridShows(*w, 1, "Imported"));
  EXPECT_FALSE(Mod_Progress::ProgressShown);
}

TEST_F(ListExchangeWindows, ImportDialogStaysOpenWhenAFileIsNotImported) {
  auto w = Start();
  ui_.answers = {UI::Answer::OK};
  w->Action("MnuToolIn")->trigger();
  QPointer<QWidget> d = OpenImport();
  ASSERT_NE(d, nullptr);
  const std::string missing = dir / "missing.CSV";
  d->findChild<QLineEdit*>("TextBox1_3")->setText(QString::fromStdString(missing));
  ui_.Clear();
  d->findChild<QPushButton*>("Command_Import")->click();
  ASSERT_FALSE(d.isNull());
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(ui_.Texts().back(), Mod_List::NotImportedMessage({missing}));
  EXPECT_EQ(d->findChild<QLineEdit*>("TextBox1_3")->text().toStdString(), missing);
  EXPECT_TRUE(d->findChild<QPushButton*>("Command_Import")->isEnabled());
  d->findChild<QPushButton*>("Command_Close")->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(d.isNull() || !d->isVisible());
}

// A zone file whose member names no channel, and one whose duplicate name the user keeps at the
// question: each is refused at its line, the dialog stays open and the zones stay as they were.
TEST_F(ListExchangeWindows, ImportDialogRefusesAnUnknownMemberAndAKeptDuplicateName) {
  auto w = Start();
  ChannelData& ch = Codeplug::CHs(Data)[0];
  ch.Valid = 1;
  ch.Name.Set("Alpha");
  ch.RX_Fre = 145.5;
  Zone& z = Codeplug::Zones(Data)[0];
  z.Valid = 1;
  z.ZoneName.Set("North");
  z.CH_Count = 1;
  z.CH_Index[0] = 0;
  const std::string exported = dir / "zones.CSV";
  ASSERT_TRUE(Mod_ListExport::ExportToFile(2, exported, Shown::Talk()).ok);
  std::string text;
  ASSERT_TRUE(Paths::ReadFile(exported, text));
  const std::size_t lineEnd = text.find("\r\n") + 2;
  const std::string header = text.substr(0, lineEnd), line = text.substr(lineEnd);
  ASSERT_EQ(line.rfind("\"1\",\"North\",\"Alpha\"", 0), 0u) << line;
  std::string unknown = header + line;
  unknown.replace(unknown.find("\"Alpha\""), 7, "\"Nowhere\"");
  const std::string twice = header + line + "\"2\"" + line.substr(3);
  z.ZoneName.Set("Before");
  w->ShowListByData();
  ModPreFile::GetCurAllData();

  struct Case {
    const char* what;
    std::string text;
    std::deque<UI::Answer> answers;
    std::string reason;
    int line, column;
  } cases[] = {
      {"unknown member", unknown, {}, Mod_Edit::OtherText(99420) + " (" + ListDialogs::PlainCaption(0) + "): \"Nowhere\"", 2, 3},
      // The lists replaced, go on at the duplicate, do not rename, the refusal, the incomplete
      // run, and no conflict list.
      {"kept duplicate", twice,
       {UI::Answer::Yes, UI::Answer::Yes, UI::Answer::No, UI::Answer::OK, UI::Answer::OK, UI::Answer::No},
       Mod_Edit::OtherText(99720), 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir / (std::string(c.what) + ".CSV");
    { std::ofstream(path, std::ios::binary) << c.text; }
    ui_.Clear();
    w->Action("MnuToolIn")->trigger();
    QPointer<QWidget> d = OpenImport();
    ASSERT_NE(d, nullptr);
    d->findChild<QLineEdit*>("TextBox1_2")->setText(QString::fromStdString(path));
    ui_.answers = c.answers;
    d->findChild<QPushButton*>("Command_Import")->click();
    ASSERT_FALSE(d.isNull());
    EXPECT_TRUE(d->isVisible());
    const auto texts = ui_.Texts();
    const std::string refusal = path + "\n" + Mod_List::LinePlace(c.line, c.column) + ": " + c.reason + "\n" + Mod_Edit::OtherText(99400);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), refusal), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), Mod_List::NotImportedMessage({path})), 1);
    EXPECT_TRUE(Data == FileData);
    EXPECT_FALSE(ModPreFile::IsDataChanged());
    EXPECT_TRUE(GridShows(*w, 2, "Before", 0));
    d->findChild<QPushButton*>("Command_Close")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// What a file does beyond its own list is said in the dialog before anything changes: a channel
// file of its header alone names the zone it would empty (No keeps everything, Yes imports), and
// a contact file that renames the contact a channel calls is refused naming both.
TEST_F(ListExchangeWindows, ImportDialogSaysWhatOtherListsWouldLose) {
  auto w = Start();
  Contact& tg = Codeplug::Contacts(Data)[0];
  tg.Valid = 1;
  tg.Call_Type = 1;
  tg.Code = 103;
  tg.Name.Set("TG 103");
  ChannelData& ch = Codeplug::CHs(Data)[0];
  ch.Valid = 1;
  ch.Name.Set("Alpha");
  ch.RX_Fre = 145.5;
  ch.Call_ID = 0;
  Zone& z = Codeplug::Zones(Data)[0];
  z.Valid = 1;
  z.ZoneName.Set("North");
  z.CH_Count = 1;
  z.CH_Index[0] = 0;
  const std::string channels = dir / "channels.CSV", contacts = dir / "contacts.CSV";
  const std::string channelFile = Mod_ListExport::BuildListFile(0);
  { std::ofstream(channels, std::ios::binary) << channelFile.substr(0, channelFile.find("\r\n") + 2); }
  std::string contactFile = Mod_ListExport::BuildListFile(5);
  contactFile.replace(contactFile.find("\"TG 103\""), 8, "\"TG 94\"");
  { std::ofstream(contacts, std::ios::binary) << contactFile; }
  w->ShowListByData();
  ModPreFile::GetCurAllData();

  ui_.answers = {UI::Answer::OK};
  w->Action("MnuToolIn")->trigger();
  QPointer<QWidget> d = OpenImport();
  ASSERT_NE(d, nullptr);
  d->findChild<QLineEdit*>("TextBox1_0")->setText(QString::fromStdString(channels));
  // Yes to the lists named first, No to what the zones lose.
  ui_.Clear();
  ui_.answers = {UI::Answer::Yes, UI::Answer::No};
  d->findChild<QPushButton*>("Command_Import")->click();
  ASSERT_FALSE(d.isNull());
  EXPECT_TRUE(d->isVisible());
  auto texts = ui_.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], ListDialogs::ImportQuestion({0}));
  EXPECT_NE(texts[0].find(ListDialogs::PlainCaption(2)), std::string::npos);
  EXPECT_EQ(texts[1].rfind(Mod_Edit::OtherText(99426) + "\n" + ListDialogs::PlainCaption(0) + ": " + Mod_Edit::OtherText(99427), 0), 0u)
      << texts[1];
  EXPECT_NE(texts[1].find("\n" + ListDialogs::PlainCaption(2) + " \"North\": " + Mod_Edit::OtherText(99429) + "\n"), std::string::npos);
  EXPECT_TRUE(Data == FileData);
  EXPECT_FALSE(ModPreFile::IsDataChanged());
  EXPECT_TRUE(GridShows(*w, 2, "North", 0));

  // The renamed contact: refused before the question about losses could come.
  d->findChild<QLineEdit*>("TextBox1_0")->clear();
  d->findChild<QLineEdit*>("TextBox1_5")->setText(QString::fromStdString(contacts));
  ui_.Clear();
  ui_.answers = {UI::Answer::Yes};
  d->findChild<QPushButton*>("Command_Import")->click();
  ASSERT_FALSE(d.isNull());
  texts = ui_.Texts();
  ASSERT_GE(texts.size(), 2u);
  // Every channel that calls the contact is named (the new codeplug's others and its VFOs too).
  const std::string refusal = contacts + "\n" + Mod_Edit::OtherText(99425) + "\n" + ListDialogs::PlainCaption(0) + " \"Alpha\": " +
                              ListDialogs::PlainCaption(5) + " \"TG 103\"\n";
  EXPECT_EQ(texts[1].rfind(refusal, 0), 0u) << texts[1];
  const std::string end = "\n" + Mod_Edit::OtherText(99400);
  EXPECT_EQ(texts[1].substr(texts[1].size() - std::min(texts[1].size(), end.size())), end);
  EXPECT_EQ(texts.back(), Mod_List::NotImportedMessage({contacts}));
  EXPECT_TRUE(Data == FileData);
  EXPECT_FALSE(ModPreFile::IsDataChanged());

  // Yes to both questions: the channels and the zone go.
  d->findChild<QLineEdit*>("TextBox1_5")->clear();
  d->findChild<QLineEdit*>("TextBox1_0")->setText(QString::fromStdString(channels));
  ui_.Clear();
  ui_.answers = {UI::Answer::Yes, UI::Answer::Yes};
  d->findChild<QPushButton*>("Command_Import")->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ui_.Texts().back(), "Import Complete!");
  EXPECT_EQ(Codeplug::CHs(Data)[0].Valid, 0);
  EXPECT_EQ(Codeplug::Zones(Data)[0].Valid, 0);
  EXPECT_TRUE(ModPreFile::IsDataChanged());
}

// A full codeplug (its database cut to a few thousand entries) whose contact list is kept as
// its editor keeps it: the list set it exports imports back through the window with nothing
// but "Import Complete!" (no conflict, no refused file, no question), and the window closes.
// The same set from the codeplug as generated, whose contact list repeats names and radio IDs,
// meets real conflicts: the window says which and stays open.
TEST_F(ListExchangeWindows, AnExportedListSetImportsBackWithoutConflicts) {
  auto w = Start();
  struct Case {
    const char* what;
    bool keptAsTheEditorDoes;
  } cases[] = {{"contacts as the editor keeps them", true}, {"repeated contact names and IDs", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSupport::MakeFullCodeplug(Data, 3);
    Codeplug::RX_Contacts(Data).Reset(ContactBlank::kFree);
    for (std::size_t i = 0; i < 3000; ++i) TestSupport::MakeDatabaseContact(Codeplug::RX_Contacts(Data).Mutable(i), 3, static_cast<uint32_t>(i));
    if (c.keptAsTheEditorDoes) TestSupport::KeepListsAsTheEditorsDo(Data);
    ModPreFile::GetCurAllData();
    w->ShowListByData();
    const std::string set = dir / (std::string(c.keptAsTheEditorDoes ? "kept" : "repeated") + "/full.LST");
    std::filesystem::create_directories(std::filesystem::path(set).parent_path());
    Frm_Export::BuildListFileNames();
    ASSERT_TRUE(Mod_ListExport::ExportToFileList(set, Shown::Talk()).ok);

    ui_.Clear();
    ui_.answers = {UI::Answer::OK};
    w->Action("MnuToolIn")->trigger();
    QPointer<QWidget> d = OpenImport();
    ASSERT_NE(d, nullptr);
    ui_.Clear();
    ui_.files = {set};
    // Yes to the set's question; then No wherever the run asks more (keep, do not show).
    ui_.answers = {UI::Answer::Yes, UI::Answer::No, UI::Answer::No, UI::Answer::No};
    d->findChild<QPushButton*>("Command_List")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto texts = ui_.Texts();
    ASSERT_FALSE(texts.empty());
    if (c.keptAsTheEditorDoes) {
      EXPECT_EQ(texts.size(), 2u) << texts.back();
      EXPECT_EQ(texts.back(), "Import Complete!");
      EXPECT_EQ(Mod_List_Conflict::ConflictCount, 0);
      EXPECT_TRUE(d.isNull() || !d->isVisible());
      EXPECT_TRUE(Mod_List::ImportDone);
    } else {
      EXPECT_GT(Mod_List_Conflict::ConflictCount, 0);
      EXPECT_NE(std::find(texts.begin(), texts.end(), Mod_Edit::OtherText(99011)), texts.end());
      ASSERT_FALSE(d.isNull());
      EXPECT_TRUE(d->isVisible());
      d->findChild<QPushButton*>("Command_Close")->click();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

// The scripted answers, and the person who presses Cancel in the progress window (a button
// click or Escape) once the run has read part of what it was given: the run turns the event
// loop while it reads, which is where the press comes in.
class PressesCancel final : public UI::ScriptedUI {
 public:
  enum class Key { Click, Escape };
  Key key = Key::Click;
  int32_t fromPhase = 0;   // the progress phase (file) in which to press, at half its items
  bool pressed = false;
  bool offered = false;    // Cancel was on the screen, enabled, with the keyboard, when pressed

  void Yield() override {
    ++yields;
    if (pressed || Mod_Progress::ProgressPhase < fromPhase || Mod_Progress::ProgressBarValue[1] < 50) return;
    QWidget* progress = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->objectName() == "Frm_ShowProgress" && t->isVisible()) progress = t;
    auto* cancel = progress ? progress->findChild<QPushButton*>("CommandCancel") : nullptr;
    if (!cancel) return;
    offered = cancel->isVisible() && cancel->isEnabled() && progress->focusWidget() == cancel &&
              QApplication::overrideCursor() != nullptr;
    pressed = true;
    if (key == Key::Click) {
      cancel->click();
    } else {
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(cancel, &esc);
    }
  }
};

// An import of a large list offers Cancel while it reads: pressed, the run stops, says nothing
// more and leaves the live data, their unsaved-change mark and the grids as they were; the
// dialog stays open, and the next run (not cancelled by the last one's press) takes the files.
TEST_F(ListExchangeWindows, CancelInTheProgressWindowLeavesTheDataAsTheyWere) {
  auto w = Start();
  // The files: radio IDs and 3000 database contacts, exported singly and as a set.
  Codeplug::Persons(Data)[0].Valid = 1;
  Codeplug::Persons(Data)[0].Code = 1234567;
  Codeplug::Persons(Data)[0].Name.Set("From the files");
  for (std::size_t i = 0; i < 3000; ++i) TestSupport::MakeDatabaseContact(Codeplug::RX_Contacts(Data).Mutable(i), 7, static_cast<uint32_t>(i));
  const std::string database = dir / "database.CSV", set = dir / "set.LST";
  ASSERT_TRUE(Mod_ListExport::ExportToFile(15, database, Shown::Talk()).ok);
  Frm_Export::BuildListFileNames();
  ASSERT_TRUE(Mod_ListExport::ExportToFileList(set, Shown::Talk()).ok);
  // The live codeplug they would change: other radio IDs, a database of ten entries.
  ModInitData::InitAllData();
  Codeplug::Persons(Data)[0].Valid = 1;
  Codeplug::Persons(Data)[0].Code = 7654321;
  Codeplug::Persons(Data)[0].Name.Set("Live");
  for (std::size_t i = 0; i < 10; ++i) TestSupport::MakeDatabaseContact(Codeplug::RX_Contacts(Data).Mutable(i), 9, static_cast<uint32_t>(i));
  ModPreFile::GetCurAllData();
  w->ShowListByData();
  const auto before = std::make_unique<CodeplugSnapshot>(Data);
  // What the run takes (its working copy of the database, the set it keeps to compare with)
  // it gives back when it is cancelled.
  const long held = Chunked::ChunksHeld();
  const auto interval = Mod_Progress::MinRepaintInterval;
  Mod_Progress::MinRepaintInterval = std::chrono::milliseconds(0);   // every percent reaches the loop

  ui_.answers = {UI::Answer::OK};
  w->Action("MnuToolIn")->trigger();
  QPointer<QWidget> d = OpenImport();
  ASSERT_NE(d, nullptr);
  // The database file alone, and the set pressed in its sixth file or later.
  struct Case {
    const char* what;
    bool listSet;
    PressesCancel::Key key;
    int32_t phase;
  } cases[] = {
      {"database file, Cancel clicked", false, PressesCancel::Key::Click, 0},
      {"list set, Escape part-way", true, PressesCancel::Key::Escape, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    d->findChild<QLineEdit*>("TextBox1_15")->setText(c.listSet ? QString() : QString::fromStdString(database));
    const auto run = [&] { d->findChild<QPushButton*>(c.listSet ? "Command_List" : "Command_Import")->click(); };
    {
      PressesCancel person;
      person.key = c.key;
      person.fromPhase = c.phase;
      person.answers = {UI::Answer::Yes};
      person.files = {set};
      run();
      EXPECT_TRUE(person.pressed);
      EXPECT_TRUE(person.offered);
      ASSERT_EQ(person.Texts().size(), 1u) << "more than the question: " << person.Texts().back();
      EXPECT_EQ(person.messages[0].buttons, UI::Buttons::YesNo);
    }
    ASSERT_FALSE(d.isNull());
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->findChild<QPushButton*>("Command_Import")->isEnabled());
    EXPECT_FALSE(Mod_List::ImportDone);
    EXPECT_TRUE(Data == before->data());
    EXPECT_TRUE(Codeplug::RX_Contacts(Data).SharesStorageWith(Codeplug::RX_Contacts(before->data()), 0));
    EXPECT_EQ(Chunked::ChunksHeld(), held);
    EXPECT_FALSE(ModPreFile::IsDataChanged());
    EXPECT_TRUE(GridShows(*w, 1, "Live", 0));
    EXPECT_FALSE(Mod_Progress::ProgressShown);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->objectName() == "Frm_ShowProgress") {
        EXPECT_FALSE(t->isVisible());
        EXPECT_EQ(t->windowModality(), Qt::NonModal);
        EXPECT_FALSE(t->findChild<QPushButton*>("CommandCancel")->isVisible());
      }
  }

  // Not cancelled again: the set is taken, and the dialog closes.
  ui_.Clear();
  ui_.answers = {UI::Answer::Yes};
  ui_.files = {set};
  d->findChild<QLineEdit*>("TextBox1_15")->clear();
  d->findChild<QPushButton*>("Command_List")->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Mod_Progress::MinRepaintInterval = interval;
  EXPECT_EQ(ui_.Texts().back(), "Import Complete!");
  EXPECT_TRUE(d.isNull() || !d->isVisible());
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::Persons(Data)[0].Name), "From the files");
  EXPECT_NE(Codeplug::RX_Contacts(Data).Find(2999), nullptr);
  EXPECT_TRUE(GridShows(*w, 1, "From the files", 0));
}

TEST_F(ListExchangeWindows, ConflictViewerShowsEveryMessageUnderItsHeader) {
  Mod_List_Conflict::ClearMessages();
  for (const char* m : {"first", "second", "third"}) Mod_List_Conflict::AddConflictMessage(m);
  ListWindows::Frm_Conflict v;
  EXPECT_EQ(v.objectName(), "Frm_Conflict");
  EXPECT_EQ(v.windowTitle(), Lang::Text(29210));
  auto* grid = v.findChild<QTableView*>("Grid1");
  ASSERT_NE(grid, nullptr);
  QAbstractItemModel* m = grid->model();
  EXPECT_EQ(m->rowCount(), Mod_List_Conflict::ConflictCount);
  EXPECT_EQ(m->columnCount(), 1);
  EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), Lang::Text(29211));
  EXPECT_EQ(m->data(m->index(2, 0), Qt::DisplayRole).toString(), "third");
  auto* close = v.findChild<QPushButton*>("CommandClose");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->text(), Lang::Text(90002));
  EXPECT_TRUE(close->focusPolicy() & Qt::TabFocus);
  EXPECT_TRUE(grid->focusPolicy() & Qt::TabFocus);
  Mod_List_Conflict::ClearMessages();
}

}  // namespace
