// The editors opened from the main window: the channel editor and its Tools entries, the row
// editors of one record, and the signalling editors of the tree.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QKeyEvent>
#include <QTimer>
#include <cstring>
#include <functional>
#include <tuple>

#include "app/editor_commands.h"
#include "app/frm_main.h"
#include "app/grid_model.h"
#include "app/startup.h"
#include "app_fixture.h"
#include "editors/core/channel_editor.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/prefile.h"
#include "file/change_test.h"
#include "file/container.h"
#include "import/sibling_load.h"
#include "model/records/data_head.h"
#include "model/records/lists.h"
#include "support/scratch_dir.h"
#include "support/scripted_ui.h"

namespace {

// Adds nothing to the base fixture; the derived name gives these tests a suite of their own.
class EditorCommandsTest : public AppTest::EditorWindowTest {};

TEST_F(EditorCommandsTest, GridDoubleClickAndToolsOpenTheEditors) {
  auto w = Start();
  QTableView* grid = w->Grid(0);
  // The first callable opens the dialog; the second is handed that dialog and has to close it,
  // since control does not come back here while it is modal.
  WithModal([&] { emit grid->doubleClicked(w->Model(0)->index(0, 1)); },
            [](QWidget* d) {
              EXPECT_EQ(d->objectName(), "Frm_X_CH");
              auto* name = d->findChild<QLineEdit*>("Text3");
              name->setText("From Grid");
              // Qt sends textEdited for typing but not for setText, so the signal is emitted by
              // hand; an editor listening for it would otherwise miss the new name.
              emit name->textEdited(name->text());
              d->findChild<QPushButton*>("CommandOK")->click();
              QCoreApplication::processEvents();
            });
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::CHs(Data)[0].Name), "From Grid");
  EXPECT_EQ(w->Model(0)->data(w->Model(0)->index(0, 7), Qt::DisplayRole).toString().toStdString(),
            ModShowFreFun::RTrimNul(Codeplug::CHs(Data)[0].Name));

  WithModal([&] { w->Action("MnuToolDefaultCH")->trigger(); },
            [](QWidget* d) {
              // The flag is global state that is on while the default channel is being edited; the
              // check after Cancel makes sure it does not carry over into ordinary channel
              // editing.
              EXPECT_TRUE(Frm_X_CH_Mode::DefaultChannelMode);
              EXPECT_FALSE(d->findChild<QPushButton*>("Command_Next")->isVisible());
              d->findChild<QPushButton*>("CommandCancel")->click();
            });
  EXPECT_FALSE(Frm_X_CH_Mode::DefaultChannelMode);

  // Every zone starts with the mark cleared and zone 0 is made valid, so the 1 found afterwards
  // must come from the dialog.
  for (auto& z : Codeplug::Zones(Data)) z.ZoneHide = 0;
  Codeplug::Zones(Data)[0].Valid = 1;
  WithModal([&] { w->Action("MnuToolZoneHide")->trigger(); },
            [](QWidget* d) {
              d->findChild<QRadioButton*>("OptAllChecked")->click();
              d->findChild<QPushButton*>("cmdOk")->click();
            });
  EXPECT_EQ(Codeplug::Zones(Data)[0].ZoneHide, 1);
  EXPECT_TRUE(w->Action("MnuToolChannelalias")->isEnabled());

  // The phone-app exports open their dialogs from the Tools menu.
  const std::pair<const char*, const char*> exports[] = {{"MnuToolExportApp", "frm_dataExport"},
                                                         {"MnuToolExportApp1", "frm_dataExport1"}};
  for (auto [action, form] : exports) {
    WithModal([&] { w->Action(action)->trigger(); },
              [&](QWidget* d) {
                EXPECT_EQ(d->objectName(), form);
                d->close();
              });
  }
}

TEST_F(EditorCommandsTest, GridDoubleClickOpensTheRowEditorsOfOneRecord) {
  auto w = Start();
  // Pairs a grid number with the object name of the dialog its double click must open. Grids 10,
  // 11 and 12 share one editor, so the form name alone does not tell them apart.
  const std::pair<int, const char*> editors[] = {{1, "Frm_X_Person"}, {4, "Frm_X_CB"},  {7, "Frm_X_EMG_Code1"},
                                                 {9, "Frm_X_AM"},     {10, "Frm_X_SMS"}, {11, "Frm_X_SMS"},
                                                 {12, "Frm_X_SMS"},   {13, "Frm_X_FM"},  {16, "Frm_X_EMG_Code"},
                                                 {18, "Frm_X_AutoRepFreq"}};
  for (auto [kind, form] : editors) {
    w->ShowGrid(kind);
    QTableView* grid = w->Grid(kind);
    WithModal([&] { emit grid->doubleClicked(w->Model(kind)->index(0, 1)); },
              [&](QWidget* d) {
                EXPECT_EQ(d->objectName(), form);
                // findChild compares names with case and gives null when nothing matches: these
                // dialogs use CommandCANCEL, the channel editor CommandCancel.
                d->findChild<QPushButton*>("CommandCANCEL")->click();
              });
  }
  // A radio ID stored in its editor shows in its grid row.
  w->ShowGrid(1);
  WithModal([&] { emit w->Grid(1)->doubleClicked(w->Model(1)->index(0, 1)); },
            [](QWidget* d) {
              auto* number = d->findChild<QLineEdit*>("Text1_0");
              number->setText("3100123");
              emit number->textEdited(number->text());
              auto* name = d->findChild<QLineEdit*>("Text1_1");
              name->setText("Grid Id");
              emit name->textEdited(name->text());
              d->findChild<QPushButton*>("CommandOK")->click();
            });
  EXPECT_EQ(Codeplug::Persons(Data)[0].Code, 3100123);
  // Searches all columns of row 0, so the test does not depend on where the name column stands.
  bool shown = false;
  for (int col = 0; col < w->Model(1)->columnCount(); ++col)
    shown |= w->Model(1)->data(w->Model(1)->index(0, col), Qt::DisplayRole).toString() == "Grid Id";
  EXPECT_TRUE(shown);
}

TEST_F(EditorCommandsTest, ToolsExportWritesADcfFileAndTheR610HBReaderIsInstalled) {
  auto w = Start();
  // The first registry entry holds a callable that must be set once the program has started; the
  // conversion to bool asks whether it is, without calling it.
  EXPECT_TRUE(static_cast<bool>(SiblingImport::Registry()[0].IsFileData_Model));
  UI::ScriptedUI ui;
  TestSupport::ScratchDir dir;
  const std::string path = dir / "export.dcf";
  ui.files.push_back(path);
  w->Action("MnuToolExport")->trigger();
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_NE(ui.fileDialogs[0].filter.find("*.dcf *.DCF"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(ui.Texts().back(), "Export File OK");
}

// The signalling editors open from their tree nodes, and every control with a quick-help tag
// finds its topic under the dialog's.
TEST_F(EditorCommandsTest, SignallingTreeNodesOpenTheEditorsWithTheirQuickHelp) {
  auto w = Start();
  std::string helpText;
  // The second callback keeps the help text in helpText, where the checks below can read it; the
  // first is ignored.
  Mod_KVT_Tree::InstallPanel({[](const std::string&) {}, [&](const std::string& t) { helpText = t; }});
  const std::pair<const char*, const char*> nodes[] = {{"N24", "FrmDTMF"}, {"N23", "Frm2Tone"}, {"N22", "Frm5Tone"}};
  for (auto [key, form] : nodes) {
    WithModal([&] { w->NodeClick(key); },
              [&](QWidget* d) {
                EXPECT_EQ(d->objectName(), form);
                EXPECT_GT(Mod_KVT_Tree::CurHelpNode, 0) << form;
                // Counts the tagged controls, because a dialog in which no tag was found would
                // otherwise pass the loop without a single check.
                int tagged = 0;
                for (QWidget* c : d->findChildren<QWidget*>()) {
                  const QString tag = c->property("tag").toString();
                  if (tag.isEmpty()) continue;
                  ++tagged;
                  // Emptied for each control, so the text of the previous one cannot pass for this
                  // one.
                  helpText.clear();
                  Mod_KVT_Tree::ShowHelpForControl(c);
                  EXPECT_FALSE(helpText.empty()) << form << " " << tag.toStdString();
                }
                EXPECT_GT(tagged, 0) << form;
                d->findChild<QPushButton*>("CommandCANCEL")->click();
              });
  }
}

// The DTMF editor's OK re-validates the channels' code references and redraws the channel grid;
// Cancel of the 2-tone editor runs no check.
TEST_F(EditorCommandsTest, SignallingOkHasTheChannelGridRedrawn) {
  auto w = Start();
  auto& codes = Codeplug::DataHead(Data).DTMFSetData.DTMFEncInfo;
  codes[0].Code.Set(std::string_view("11"));
  codes[0].Length = 2;
  codes[2].Code.Set(std::string_view("33"));
  codes[2].Length = 2;
  Codeplug::CHs(Data)[0].Valid = 1;
  // The channel refers to codes[2] by its 0-based position. Once the dialog empties that code the
  // reference is stale, and OK must move it to 0, which is still in use.
  Codeplug::CHs(Data)[0].DTMFCode = 2;
  // Either signal makes a view repaint, so both are counted; how many arrive is left open and the
  // check asks for more than zero.
  int redraws = 0;
  QObject::connect(w->Model(0), &QAbstractItemModel::dataChanged, [&] { ++redraws; });
  QObject::connect(w->Model(0), &QAbstractItemModel::modelReset, [&] { ++redraws; });
  WithModal([&] { w->NodeClick("N24"); },
            [](QWidget* d) {
              auto* box = d->findChild<QLineEdit*>("TextBox1_2");
              box->setText("");
              emit box->textEdited(box->text());
              d->findChild<QPushButton*>("CommandOK")->click();
            });
  EXPECT_EQ(Codeplug::CHs(Data)[0].DTMFCode, 0);
  EXPECT_GT(redraws, 0);
  // Cancel runs no check and redraws nothing.
  redraws = 0;
  // Points the channel at the emptied code again. A check would turn this 2 into 0, so finding 2
  // after Cancel shows that none ran.
  Codeplug::CHs(Data)[0].DTMFCode = 2;
  WithModal([&] { w->NodeClick("N23"); },
            [](QWidget* d) { d->findChild<QPushButton*>("CommandCANCEL")->click(); });
  EXPECT_EQ(Codeplug::CHs(Data)[0].DTMFCode, 2);
  EXPECT_EQ(redraws, 0);
}

// A 5-tone group with every settings field set and encode IDs of every kind, placeholders
// included.
Tone5Data FiveToneFixture() {
  Tone5Data t = Codeplug::DataHead(Data).Tone5SetData;
  t.UncodeAck = 2;
  t.UncodeToneSet = 7;
  t.UncodeToneLong = 45;
  t.EncodeDelay = 33;
  t.EndTM = 44;
  t.LockOutTM = 12;
  t.UncodeResetTime = 99;
  t.FirstDelay = 55;
  t.Beep = 1;
  t.ANI_InterChar = 11;
  t.StopTimeCode = 12;
  t.StopTime = 66;
  t.DecodeTime = 77;
  t.FirstDelayAfterStop = 88;
  t.UncodeTones2.Set(std::string_view("67890"));
  t.UncodeToneCount = 5;
  // 0x55 sets every second bit, so both set and cleared bits have to survive the editor.
  t.UncodeOptionBits = 0x55;
  t.UncodeOptionFlag = 1;
  t.InfoCode[0].CodeType = 1;
  t.InfoCode[0].UncodeAck = 1;
  t.InfoCode[0].Tones.Set(std::string_view("123"));
  t.InfoCode[0].ToneCount = 3;
  t.InfoCode[0].ToneShow.Set(std::string_view("CALL"));
  t.InfoCode[5].CodeType = 3;
  t.InfoCode[5].UncodeAck = 2;
  t.InfoCode[5].Tones.Set(std::string_view("999"));
  t.InfoCode[5].ToneCount = 3;
  t.InfoCode[6].CodeType = 5;
  t.InfoCode[6].UncodeAck = 2;
  t.InfoCode[6].Tones.Set(std::string_view("888"));
  t.InfoCode[6].ToneCount = 3;
  // Fills one encode ID and takes ToneCount from the text, 7 for E6E7890. For a placeholder the
  // letters are counted as they stand, E6SelfID giving 8, so the count has to change along with
  // the text once the ID is put in its place.
  auto code = [](Tone5Info& e, const char* tones, int set, int length, const char* name) {
    e.Valid = 1;
    e.Tones.Set(std::string_view(tones));
    e.ToneCount = static_cast<uint8_t>(std::strlen(tones));
    e.ToneSet = static_cast<uint8_t>(set);
    e.ToneLong = static_cast<uint8_t>(length);
    e.ToneShow.Set(std::string_view(name));
  };
  code(t.Tone5InfoStart, "1E2", 3, 50, "");
  code(t.Tone5InfoEnd, "E6E7890", 9, 40, "");
  code(t.Info[0], "1E2E3", 0, 70, "PLAIN");
  code(t.Info[1], "E1E2345E4142", 1, 80, "DATA");
  code(t.Info[2], "E6E7890", 2, 90, "PTT");
  code(t.Info[3], "E6SelfID", 3, 100, "PTT2");
  code(t.Info[4], "12345A67890", 4, 30, "ANI");
  code(t.Info[5], "12345BSelfID", 5, 31, "ANI2");
  return t;
}

// The 5-tone editor opens from its tree node and its menu entry; OK gives the fixture back with
// the self ID in place of the placeholders, and a channel whose encode ID is no longer in use
// follows the lowest one in use; Cancel after edits changes nothing.
TEST_F(EditorCommandsTest, FiveToneEditorFromTheTreeAndTheMenu) {
  auto w = Start();
  const Tone5Data fixture = FiveToneFixture();
  Codeplug::DataHead(Data).Tone5SetData = fixture;
  Codeplug::CHs(Data)[0].Valid = 1;
  // 0-based: the channel uses Info[0], which stays in use through the first OK and is emptied near
  // the end of the test.
  Codeplug::CHs(Data)[0].RPGRCODE_5T = 0;
  // Makes the present state the one that changes are measured against; without it the assignments
  // above would already count as edits.
  ModPreFile::GetCurAllData();
  ASSERT_FALSE(ModPreFile::IsDataChanged());
  WithModal([&] { w->NodeClick("N22"); },
            [](QWidget* d) {
              EXPECT_EQ(d->objectName(), "Frm5Tone");
              EXPECT_EQ(d->findChild<QComboBox*>("ComboBox1_1")->currentText(), "CCIR2");
              d->findChild<QPushButton*>("CommandOK")->click();
            });
  Tone5Data want = fixture;
  // E6 followed by the self ID 67890 would read E667890; the repeated 6 is written as E, which
  // gives E6E7890 with 7 tones.
  want.Info[3].Tones.Set(std::string_view("E6E7890"));
  want.Info[3].ToneCount = 7;
  // No tone repeats where the ID joins the B, so it goes in unchanged: 5 + 1 + 5 = 11 tones.
  want.Info[5].Tones.Set(std::string_view("12345B67890"));
  want.Info[5].ToneCount = 11;
  const Tone5Data& got = Codeplug::DataHead(Data).Tone5SetData;
  // Cuts trailing padding, so texts count as equal whatever padding follows them in the field.
  auto text = [](const auto& f) { return ModShowFreFun::RTrimNul(f); };
  for (std::size_t i = 0; i < got.Info.size(); ++i) {
    const Tone5Info &g = got.Info[i], &e = want.Info[i];
    EXPECT_EQ(text(g.Tones), text(e.Tones)) << i;
    EXPECT_EQ(std::tie(g.ID, g.Valid, g.CodeType, g.ToneSet, g.ToneCount, g.ToneLong), std::tie(e.ID, e.Valid, e.CodeType, e.ToneSet, e.ToneCount, e.ToneLong)) << i;
    EXPECT_EQ(text(g.ToneShow), text(e.ToneShow)) << i;
  }
  for (std::size_t i = 0; i < got.InfoCode.size(); ++i) {
    const Tone5Infomation2 &g = got.InfoCode[i], &e = want.InfoCode[i];
    EXPECT_EQ(std::tie(g.CodeType, g.UncodeAck, g.ToneCount), std::tie(e.CodeType, e.UncodeAck, e.ToneCount)) << i;
    EXPECT_EQ(text(g.Tones), text(e.Tones)) << i;
  }
  for (const Tone5Info* p : {&got.Tone5InfoStart, &got.Tone5InfoEnd}) {
    const Tone5Info& e = p == &got.Tone5InfoStart ? want.Tone5InfoStart : want.Tone5InfoEnd;
    EXPECT_EQ(text(p->Tones), text(e.Tones));
    EXPECT_EQ(std::tie(p->ToneSet, p->ToneCount, p->ToneLong), std::tie(e.ToneSet, e.ToneCount, e.ToneLong));
  }
  // The parts compared one by one above are blanked in both copies, so that differing text padding
  // there cannot fail the comparison of the remaining settings as a whole.
  Tone5Data settings = got, wantSettings = want;
  settings.Info = wantSettings.Info = {};
  settings.InfoCode = wantSettings.InfoCode = {};
  settings.Tone5InfoStart = wantSettings.Tone5InfoStart = {};
  settings.Tone5InfoEnd = wantSettings.Tone5InfoEnd = {};
  EXPECT_TRUE(settings == wantSettings);

  // The channel's encode ID 1 goes out of use: the channel follows the lowest one in use.
  const Tone5Data before = Codeplug::DataHead(Data).Tone5SetData;
  ModPreFile::GetCurAllData();
  WithModal([&] { w->Action("MnuView5Tone")->trigger(); },
            [](QWidget* d) {
              EXPECT_EQ(d->objectName(), "Frm5Tone");
              auto* self = d->findChild<QLineEdit*>("Text2");
              self->setText("111");
              emit self->textEdited("111");
              d->findChild<QPushButton*>("CommandCANCEL")->click();
            });
  EXPECT_TRUE(Codeplug::DataHead(Data).Tone5SetData == before);
  EXPECT_FALSE(ModPreFile::IsDataChanged());
  int redraws = 0;
  // Connected after the Cancel case, so the count covers the OK below alone.
  QObject::connect(w->Model(0), &QAbstractItemModel::dataChanged, [&] { ++redraws; });
  QObject::connect(w->Model(0), &QAbstractItemModel::modelReset, [&] { ++redraws; });
  WithModal([&] { w->NodeClick("N22"); },
            [](QWidget* d) {
              auto* grid = d->findChild<QTableView*>("MSHFlexGrid1");
              // Selects the row of the first encode ID and presses F2 on the grid ahead of the
              // edit in Text3. sendEvent delivers at once, so the event can live on the stack.
              grid->setCurrentIndex(grid->model()->index(0, 2));
              QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
              QCoreApplication::sendEvent(grid, &f2);
              auto* code = d->findChild<QLineEdit*>("Text3");
              code->setText("");
              emit code->textEdited("");
              d->findChild<QPushButton*>("CommandOK")->click();
            });
  EXPECT_EQ(Codeplug::DataHead(Data).Tone5SetData.Info[0].Valid, 0);
  // Info[0] is out of use and Info[1] is the next valid one, so the channel moves from 0 to 1.
  EXPECT_EQ(Codeplug::CHs(Data)[0].RPGRCODE_5T, 1) << "the lowest encode ID in use, 0-based";
  EXPECT_GT(redraws, 0);
}

}  // namespace
