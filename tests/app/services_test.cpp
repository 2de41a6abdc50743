// The window services every dialog uses: localisation, fonts, file filters, choice lists and
// list views, selection-list fillers, the progress window, feature switches and settings files.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>

#include "app/combo_helpers.h"
#include "app/progress_window.h"
#include "app/qt_ui.h"
#include "app/shell_dialogs.h"
#include "app/startup.h"
#include "app_fixture.h"
#include "lists/choice_lists.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "model/prefile.h"
#include "model/records/channel.h"
#include "model/records/data_head.h"
#include "platform/locale.h"
#include "platform/paths.h"
#include "support/full_codeplug.h"
#include "support/scratch_dir.h"
#include "support/shown.h"
#include "support/lcid_guard.h"

namespace {

using AppTest::WindowTest;

// Tests of captions looked up by number from language files the tests write themselves, so the
// expected words don't depend on the shipped ones.
class LocalizeTest : public WindowTest {
 protected:
  // Writes both files first and clears the Ini cache last, so the next lookup reads the new
  // contents and not texts remembered from an earlier test.
  void UseLanguageFiles(const std::string& english, const std::string& german) {
    folders_.WriteProgram("language/english.ini", english);
    folders_.WriteProgram("language/German.ini", german);
    Ini::ClearCache();
  }
};

TEST_F(LocalizeTest, CaptionsMenusAndTooltipsFollowTheLanguage) {
  // German has no 2003 and neither file has 1025, which gives one number to fall back on and one
  // that is missing everywhere.
  UseLanguageFiles("[OTHER]\n1032=Language\n2000=Window\n2001=Label\n2002=Tip\n2003=Button\n",
                   "[OTHER]\n1032=Sprache\n2000=Fenster\n2001=Beschriftung\n2002=Hinweis\n");
  QWidget form;
  Tags::Set(&form, "2000");
  auto* label = new QLabel("design", &form);
  Tags::Set(label, "2001");
  Tags::SetTip(label, "2002");
  auto* missing = new QLabel("design", &form);
  Tags::Set(missing, "1025");
  // A tag without a leading number is no text number, so the caption set in code has to survive
  // both passes.
  auto* notNumber = new QPushButton("keep", &form);
  Tags::Set(notNumber, "abc");
  auto* button = new QPushButton("design", &form);
  // Only the leading number of a tag counts: "2003 and more" looks up 2003.
  Tags::Set(button, "2003 and more");
  auto* menu = new QMenu(&form);
  // A menu entry gets no tag here; it carries the number as its text. The first pass has to move
  // 1032 into the tag before overwriting the text, or a second pass would have no number left to
  // look up.
  QAction* entry = menu->addAction("1032");

  Module1::LocalizeForm(&form);
  EXPECT_EQ(form.windowTitle(), "Window");
  EXPECT_EQ(label->text(), "Label");
  EXPECT_EQ(label->toolTip(), "Tip");
  EXPECT_EQ(missing->text(), "");  // a missing text empties the caption
  EXPECT_EQ(notNumber->text(), "keep");
  EXPECT_EQ(button->text(), "Button");
  EXPECT_EQ(entry->text(), "Language");
  EXPECT_EQ(Tags::Get(entry), "1032");

  // Again after a language change: every caption and tooltip switches, the menu entry too;
  // a text German lacks falls back to English.
  ModFunLang::SetLanguage(4);
  // The captions now hold English words, so this pass can work only from the tags, including the
  // one the first pass gave the menu entry.
  Module1::LocalizeForm(&form);
  EXPECT_EQ(form.windowTitle(), "Fenster");
  EXPECT_EQ(label->toolTip(), "Hinweis");
  EXPECT_EQ(entry->text(), "Sprache");
  EXPECT_EQ(button->text(), "Button");
}

TEST_F(LocalizeTest, OverlongAndForeignTextsAreCutNeverCrash) {
  // A text in a code page that is not the file's own, and one far beyond the 254-byte limit.
  UseLanguageFiles("[OTHER]\n2000=\xC4\xE3\xBA\xC3\xFF\xFE\n2001=" + std::string(5000, 'x') + "\n", "");
  QWidget form;
  auto* a = new QLabel(&form);
  Tags::Set(a, "2000");
  auto* b = new QLabel(&form);
  Tags::Set(b, "2001");
  Module1::LocalizeForm(&form);
  // Only a non-empty caption is required for the foreign bytes; which characters they turn into is
  // left open.
  EXPECT_FALSE(a->text().isEmpty());
  EXPECT_LE(b->text().size(), 254);
}

// These buttons have no tags: they are found by object name, OK and Cancel by one call and Close
// by the other.
TEST_F(WindowTest, OkCancelAndCloseCaptions) {
  QWidget form;
  auto* ok = new QPushButton(&form);
  ok->setObjectName("CommandOK");
  auto* cancel = new QPushButton(&form);
  cancel->setObjectName("CommandCANCEL");
  auto* close = new QPushButton(&form);
  close->setObjectName("CommandClose");
  ModPubFun::SetOkCancelCaption(&form);
  ModFunLang::SetCloseCaption(&form);
  EXPECT_EQ(ok->text(), Lang::Text(90000));
  EXPECT_EQ(cancel->text(), Lang::Text(90001));
  EXPECT_EQ(close->text(), Lang::Text(90002));
  // The comparisons above would also hold if both sides were empty, so one text is checked to be
  // really there.
  EXPECT_FALSE(ok->text().isEmpty());
}

TEST_F(WindowTest, FontNameReachesWindowAndControlsKeepingTheirSize) {
  QWidget form;
  auto* label = new QLabel("x", &form);
  QFont big = label->font();
  big.setPointSize(21);
  // The label gets a font of its own with an unusual size; without it the label would just inherit
  // the form's font and a lost size would go unnoticed.
  label->setFont(big);
  Mod_Font::FontName = "DejaVu Serif";
  Mod_Font::SetFormFont(&form);
  EXPECT_EQ(form.font().family(), "DejaVu Serif");
  EXPECT_EQ(label->font().family(), "DejaVu Serif");
  EXPECT_EQ(label->font().pointSize(), 21);
}

TEST_F(WindowTest, FontDialogMatchesTypedNameWithoutCaseAndStoresIt) {
  Frm_Font d;
  auto* combo = d.findChild<QComboBox*>("Combo1");
  ASSERT_NE(combo, nullptr);
  ASSERT_GT(combo->count(), 0);
  const QString family = combo->itemText(0);
  // Types the first font's name in the opposite case: a name that is already all capitals is typed
  // in small letters, any other in capitals. The text then differs from the row, while SelectTyped
  // must still find row 0.
  combo->setEditText(family.toUpper() == family ? family.toLower() : family.toUpper());
  d.SelectTyped();
  EXPECT_EQ(combo->currentIndex(), 0);
  d.accept();
  EXPECT_TRUE(Mod_Font::FontChanged);
  EXPECT_EQ(QString::fromStdString(Mod_Font::FontName), family);
  // Clearing the name in memory first means that the value checked next can only come from the
  // stored setting, which shows that accept wrote it.
  Mod_Font::FontName.clear();
  Mod_Font::ReadFontSetting();
  EXPECT_EQ(QString::fromStdString(Mod_Font::FontName), family);

  // A typed name that matches no font is not taken.
  Frm_Font again;
  auto* c2 = again.findChild<QComboBox*>("Combo1");
  // With no row selected and a text that matches none, accept has nothing to take over.
  c2->setCurrentIndex(-1);
  c2->setEditText("No Such Font Anywhere");
  again.SelectTyped();
  again.accept();
  // The first dialog left this flag true, so a dialog that changes nothing must not end with the
  // old value still standing.
  EXPECT_FALSE(Mod_Font::FontChanged);
  EXPECT_EQ(QString::fromStdString(Mod_Font::FontName), family);
}

TEST(FileFilters, OlderPairsAndNamedEntriesBecomeDialogFilters) {
  // Each input with its expected list: "text|pattern" pairs are joined as "text (pattern)", but a
  // pattern the text already quotes is not added twice. Semicolons between patterns become spaces,
  // ";;" separates whole entries, and an empty filter accepts every file.
  const struct { const char* in; QStringList out; } cases[] = {
      {"Codeplug File (*.rdt)|*.rdt", {"Codeplug File (*.rdt)"}},
      {"CSV|*.csv|All|*.*", {"CSV (*.csv)", "All (*.*)"}},
      {"Pictures (*.bmp;*.jpg)", {"Pictures (*.bmp *.jpg)"}},
      {"A (*.a);;B (*.b)", {"A (*.a)", "B (*.b)"}},
      {"", {"* (*)"}},
  };
  for (const auto& c : cases) EXPECT_EQ(QtUi::FileFilters(c.in), c.out) << c.in;
  // The suffix comes out of the converted filter without star and dot: "Codeplug|*.rdt" becomes
  // "Codeplug (*.rdt)" and then "rdt".
  EXPECT_EQ(QtUi::DefaultSuffix(QtUi::FileFilters("Codeplug|*.rdt")), "rdt");
}

// Qt's own dialog words follow the system's language, like the system dialogs the program
// once used; a language Qt has no translation for leaves its English, nothing of the last one.
TEST_F(WindowTest, QtDialogWordsFollowTheSystemLanguage) {
  // The order of the rows matters: Russian comes right before English and again right before the
  // untranslated locale, so words left over from it would show up in the next row.
  const struct { const char* locale; bool translated; const char* yes; const char* cancel; } cases[] = {
      {"zh_CN", true, "是(&Y)", "取消"},
      {"zh_TW", true, "是(&Y)", "取消"},
      {"de_DE", true, "&Ja", "Abbrechen"},
      {"ru_RU", true, "&Да", "Отмена"},
      {"en_US", true, "&Yes", "Cancel"},
      {"ru_RU", true, "&Да", "Отмена"},
      {"sw_KE", false, "&Yes", "Cancel"},  // no translation: the Russian one is gone too
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QtUi::InstallQtTranslation(QLocale(c.locale)), c.translated) << c.locale;
    // A new box is built for each locale after the translation is installed, so its button
    // captions come from the translation under test.
    QMessageBox box(QMessageBox::Question, "t", "q", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().toStdString(), c.yes) << c.locale;
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().toStdString(), c.cancel) << c.locale;
  }
}

// A message quoting many lines (files, refused lines) never grows taller than the screen: the
// text scrolls inside the box, whole, and the buttons answer as a message box's do.
TEST_F(WindowTest, LongMessagesScrollInsideABoxNoTallerThanTheScreen) {
  // The real Qt interface is used here because the boxes themselves are under test, not just the
  // messages passed to them.
  QtUi::QtUserInterface qtUi;
  std::string text = "These files were not imported:";
  for (int i = 0; i < 300; ++i) text += "\n/home/user/lists/file" + std::to_string(i) + ".CSV";
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  struct Seen {
    bool box = false, whole = false, fits = false;
  } seen;
  // MsgBox blocks until it is answered, so the checks have to run from a timer inside the box's
  // own event loop. The timer keeps trying until the box is the active modal window and visible.
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible() || m->objectName() != "MsgBox") return;
    seen.box = true;
    auto* field = m->findChild<QPlainTextEdit*>("txtMessage");
    seen.whole = field && field->toPlainText().toStdString() == text && field->isReadOnly();
    // The outer frame, title bar included, may fill the available height exactly, but the box
    // without its frame must stay below it.
    seen.fits = m->frameGeometry().height() <= screen.height() && m->height() < screen.height();
    auto* buttons = m->findChild<QDialogButtonBox*>("btnBox");
    // Every path through here has to end the box, or the MsgBox call would not return. Closing it
    // when there is no Yes button makes the test fail instead of hang.
    if (buttons && buttons->button(QDialogButtonBox::Yes)) buttons->button(QDialogButtonBox::Yes)->click();
    else m->close();
  });
  poll.start();
  EXPECT_EQ(qtUi.MsgBox(text, UI::Buttons::YesNo, UI::Icon::Warning, "t"), UI::Answer::Yes);
  poll.stop();
  EXPECT_TRUE(seen.box);
  EXPECT_TRUE(seen.whole);
  EXPECT_TRUE(seen.fits);
  // A short message stays an ordinary message box.
  bool plain = false;
  QTimer again;
  again.setInterval(5);
  QObject::connect(&again, &QTimer::timeout, [&] {
    // The long message is recognised by its object name, the short one by its type: the cast gives
    // null for anything but a plain QMessageBox, and the poll then just waits.
    auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!m || !m->isVisible()) return;
    plain = m->text() == "Short";
    // Answers No this time, so that the result differs from the first box and proves that the
    // clicked button is what comes back.
    m->button(QMessageBox::No)->click();
  });
  again.start();
  EXPECT_EQ(qtUi.MsgBox("Short", UI::Buttons::YesNo, UI::Icon::Question, "t"), UI::Answer::No);
  again.stop();
  EXPECT_TRUE(plain);
}

// Qt's own list leaves out files whose names are not valid UTF-8: the open dialog lists those
// that match its filter beside it, and Enter on one hands its path on byte for byte to the
// open, which reads the codeplug saved under that name.
TEST_F(WindowTest, OpenDialogOffersFilesWhoseNamesAreNotValidText) {
  TestSupport::ScratchDir dir;
  const std::string latin1 = dir / "caf\xE9.rdt";   // "café" in a Western code page
  ModPreFile::NewFileData();
  // A marker name in the first channel, used at the end to recognise the codeplug that was opened.
  TestSupport::SetText(Codeplug::CHs(Data)[0].Name, "BYTES");
  ASSERT_TRUE(Shown::SaveFileDataAs(latin1));
  ASSERT_TRUE(Shown::SaveFileDataAs(dir / "plain.rdt"));
  // Has the same kind of undecodable name but the wrong extension, so it must be left out by the
  // filter and not because of its name.
  dir.Write("other\xE9.txt", "not a codeplug");
  // Replaces the data in memory, so the marker can be found later only if it was read from the
  // file.
  ModPreFile::NewFileData();

  QtUi::QtUserInterface qtUi;
  UI::FileDialog ask;
  ask.filter = "Codeplug (*.rdt)";
  // The only path in the request; it leads the dialog to the scratch folder.
  ask.defaultName = dir / "plain.rdt";
  std::vector<std::string> listed;
  bool reachable = false;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible() || m->objectName() != "dlgCommonDialog") return;
    auto* list = m->findChild<QListWidget*>("lstOtherFiles");
    // Without the list the dialog is closed, so ChooseFile returns and the checks below fail
    // rather than wait forever.
    if (!list) {
      m->close();
      return;
    }
    // The path is read from the item's data as raw bytes, because the displayed text cannot carry
    // a byte that is not valid UTF-8. The list grows on every pass of the timer, so the Enter
    // below must close the dialog on the first one for the comparison to hold.
    for (int i = 0; i < list->count(); ++i) listed.push_back(list->item(i)->data(Qt::UserRole).toByteArray().toStdString());
    auto* label = m->findChild<QLabel*>("lblOtherFiles");
    // The list has to be usable from the keyboard: visible, able to take the focus, and the buddy
    // of its label so that the label's shortcut leads to it.
    reachable = list->isVisible() && list->focusPolicy() != Qt::NoFocus && label && label->buddy() == list;
    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
  });
  poll.start();
  const std::optional<std::string> chosen = qtUi.ChooseFile(ask);
  poll.stop();
  EXPECT_EQ(listed, std::vector<std::string>{latin1}) << "only what the filter takes";
  EXPECT_TRUE(reachable);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, latin1);
  // OpenDataFile is given no path; it opens the file named here, so this must be set first.
  ModPreFile::CurFileName = *chosen;
  ASSERT_NE(Shown::OpenDataFile(0), 0);
  EXPECT_EQ(ModShowFreFun::RTrimNul(Codeplug::CHs(Data)[0].Name), "BYTES");
}

class ComboTest : public WindowTest {
 protected:
  // Fills the list with three rows whose values are one more than their index, so that a mix-up of
  // value and row number shows.
  void SetUp() override {
    WindowTest::SetUp();
    ModPubFun::SetComboRows(&combo_, {{"A", 1}, {"B", 2}, {"C", 3}});
  }
  // The application exists before the list (a test may run alone in its process).
  QApplication& app_ = AppTest::App();
  QComboBox combo_;
};

TEST_F(ComboTest, RowsByTextAndValue) {
  using namespace ModPubFun;
  // An index outside the list, past the end or negative, gives the first row's text.
  EXPECT_EQ(GetListText(&combo_, 3), "A");
  EXPECT_EQ(GetListText(&combo_, -1), "A");
  EXPECT_EQ(GetListText(&combo_, 2), "C");
  // The last argument is a text that must not be returned: B is found but excluded, so the first
  // other row, A, is the answer.
  EXPECT_EQ(FindListText(&combo_, "B", "", "B"), "A");
  EXPECT_EQ(FindListText(&combo_, "B", "", ""), "B");
  // An unknown text gives the first row when no default is named; otherwise the default is
  // returned as it stands, even if it is not in the list, like D in the next line.
  EXPECT_EQ(FindListText(&combo_, "X", "", ""), "A");
  EXPECT_EQ(FindListText(&combo_, "X", "D", ""), "D");
  EXPECT_EQ(GetListIndex(&combo_, "C", 9), 2);
  // The last argument is the result when the text is not found.
  EXPECT_EQ(GetListIndex(&combo_, "", 9), 9);
  SelectComboByValue(&combo_, 3);
  EXPECT_EQ(GetComboValue(&combo_, -5), 3);
  // A value that is not in the list selects the first row instead of leaving the old selection.
  SelectComboByValue(&combo_, 42);
  EXPECT_EQ(combo_.currentIndex(), 0);
  EXPECT_EQ(combo_.itemData(1, Qt::UserRole).toInt(), 2);

  // An empty list has no first row to fall back on: texts are empty, the index stays -1, and the
  // caller's own default value is returned.
  QComboBox empty;
  EXPECT_EQ(GetListText(&empty, 0), "");
  SelectComboByValue(&empty, 1);
  EXPECT_EQ(empty.currentIndex(), -1);
  EXPECT_EQ(GetComboSel(&empty), (ComboSelection{"", -1}));
  EXPECT_EQ(GetComboValue(&empty, -5), -5);
}

TEST_F(ComboTest, ReselectAfterRefill) {
  using namespace ModPubFun;
  // Wanted equal to the other side's real row: the first row differing from it.
  ModPubFun::SetComboRows(&combo_, {{"A", 1}, {"B", 2}});
  // The second argument is the wanted row, the third the row chosen on the other side, which the
  // two lists should not share. A is wanted but taken, so B is selected; in the next call the
  // other side has B and A can stay.
  ReselectCombo(&combo_, {"A", 1}, {"A", 1});
  EXPECT_EQ(GetComboSel(&combo_), (ComboSelection{"B", 2}));
  ReselectCombo(&combo_, {"A", 1}, {"B", 2});
  EXPECT_EQ(GetComboSel(&combo_), (ComboSelection{"A", 1}));
  // A one-row list always ends with its row when the wanted one is gone.
  ModPubFun::SetComboRows(&combo_, {{"B", 2}});
  // The wanted row is gone and the only one left equals the other side's; it is selected all the
  // same, since no row differs from it.
  ReselectCombo(&combo_, {"Gone", 7}, {"B", 2});
  EXPECT_EQ(combo_.currentIndex(), 0);
}

class ListViewTest : public WindowTest {
 protected:
  // Row i gets the key "Ki", its number in column 0 and a name, so a row can still be recognised
  // after it has moved.
  void Fill(QTreeWidget& v, int n) {
    for (int i = 1; i <= n; ++i)
      ModPubFun::AddListViewItem(&v, QString("K%1").arg(i), QString::number(i), QString("Name %1").arg(i), QString());
  }
  QStringList Texts(const QTreeWidget& v, int col) {
    QStringList out;
    for (int i = 0; i < v.topLevelItemCount(); ++i) out << v.topLevelItem(i)->text(col);
    return out;
  }
};

TEST_F(ListViewTest, MoveRemoveAndMarkWithinCapacity) {
  QTreeWidget v;
  Fill(v, 4);
  // Swaps the second and third rows. Column 3 holds the place in the list and not the entry's
  // number, so it must read 0001 to 0004 again after the move.
  ModPubFun::ListViewMoveDown(&v, 3, 2);
  EXPECT_EQ(Texts(v, 0), (QStringList{"1", "3", "2", "4"}));
  EXPECT_EQ(Texts(v, 3), (QStringList{"0001", "0002", "0003", "0004"}));

  // Removes the last row, where no following row can take over; the first row becomes the current
  // one.
  v.setCurrentItem(v.topLevelItem(3));
  ModPubFun::ListViewRemoveSelected(&v);
  EXPECT_EQ(v.topLevelItemCount(), 3);
  EXPECT_EQ(v.currentItem(), v.topLevelItem(0));

  QTreeWidget w;
  Fill(w, 5);
  w.setSelectionMode(QAbstractItemView::MultiSelection);
  for (int i : {1, 2, 4}) w.topLevelItem(i)->setSelected(true);
  // With 250 of 250 already reached, nothing can be marked and the result is 0, although three
  // rows are selected.
  EXPECT_EQ(ModPubFun::ListViewMarkSelected(&w, 250, 250), 0);
  EXPECT_EQ(ModPubFun::ListViewMarkSelected(&w, 248, 250), 3);
}

TEST_F(ListViewTest, TransferKeepsKeysAndCapacity) {
  QTreeWidget from, to;
  Fill(from, 4);
  from.setSelectionMode(QAbstractItemView::MultiSelection);
  for (int i : {0, 1, 2}) from.topLevelItem(i)->setSelected(true);
  from.setCurrentItem(from.topLevelItem(0));
  // Setting the current item can change the selection in this mode, so the three rows are selected
  // once more after it.
  for (int i : {0, 1, 2}) from.topLevelItem(i)->setSelected(true);
  // Three rows are selected but only two fit: the first two move and the third stays behind,
  // becoming the current row of the source.
  ModPubFun::ListViewTransfer(&from, &to, true, 2);  // room for two
  EXPECT_EQ(Texts(to, 0), (QStringList{"1", "2"}));
  EXPECT_EQ(ModPubFun::ItemKey(to.topLevelItem(1)), "K2");
  EXPECT_EQ(Texts(from, 0), (QStringList{"3", "4"}));
  EXPECT_EQ(from.currentItem()->text(0), "3");

  to.setCurrentItem(to.topLevelItem(0));
  // With false the capacity is not applied, so the row moves although the number is 0. It is
  // appended at the end, not sorted back in, and takes its key along.
  ModPubFun::ListViewTransfer(&to, &from, false, 0);
  EXPECT_EQ(Texts(from, 0), (QStringList{"3", "4", "1"}));
  EXPECT_NE(ModPubFun::FindListViewItem(&from, "K1"), nullptr);
  EXPECT_EQ(ModPubFun::FindListViewItem(&to, "K1"), nullptr);

  QComboBox combo;
  // The names become the rows and the numbers their values; the wanted row is selected by the same
  // fill.
  ModPubFun::FillComboFromListView(&from, &combo, {"Name 4", 4}, {});
  EXPECT_EQ(combo.count(), 3);
  EXPECT_EQ(ModPubFun::GetComboSel(&combo), (ModPubFun::ComboSelection{"Name 4", 4}));
}

TEST_F(WindowTest, SelectionListsFollowTheEntriesInUse) {
  using ChoiceLists::Row;
  ChoiceLists::List list;
  // With no scan list in use, the one row left is the fixed first entry with its language text.
  for (auto& s : Codeplug::Scans(Data)) s.Valid = 0;
  Mod_Show_CBL::FillScanListCombo(list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].text, ModFunLang::GetLangText(20089, "OTHER"));

  for (auto& g : Codeplug::GCalls(Data)) g.Valid = 0;
  Codeplug::GCalls(Data)[0].Valid = 1;
  // A group in use but without members is not offered, so only the group at index 3 follows the
  // fixed first row. Its value is 4, the index plus one.
  Codeplug::GCalls(Data)[0].G_Count = 0;
  Codeplug::GCalls(Data)[3].Valid = 1;
  Codeplug::GCalls(Data)[3].G_Count = 2;
  TestSupport::SetText(Codeplug::GCalls(Data)[3].G_Name, "Group4");
  Mod_Show_CBL::FillRxGroupListCombo(list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1], (Row{"Group4", 4}));

  // Zone members: channels at indices 3, 8, 1; index 8 not in use.
  for (int i : {1, 3, 8}) {
    Codeplug::CHs(Data)[i].Valid = i == 8 ? 0 : 1;
    TestSupport::SetText(Codeplug::CHs(Data)[i].Name, "CH" + std::to_string(i));
  }
  for (auto& z : Codeplug::Zones(Data)) z.Valid = 0;
  Codeplug::Zones(Data)[5].Valid = 1;
  TestSupport::SetText(Codeplug::Zones(Data)[5].ZoneName, "Z");
  // The zone's own order is kept, and the value is the place in the zone counted from 1. The
  // unused channel at place 2 is skipped without closing the gap, so CH1 keeps the value 3.
  Codeplug::Zones(Data)[5].CH_Count = 3;
  Codeplug::Zones(Data)[5].CH_Index[0] = 3;
  Codeplug::Zones(Data)[5].CH_Index[1] = 8;
  Codeplug::Zones(Data)[5].CH_Index[2] = 1;
  Mod_Show_CBL::FillZoneChannelCombo(list, "Z");
  EXPECT_EQ(list, (ChoiceLists::List{{"VFO", 0}, {"CH3", 1}, {"CH1", 3}}));
  // A zone name that is not found leaves only the VFO row, and the rows of the previous fill are
  // gone.
  Mod_Show_CBL::FillZoneChannelCombo(list, "Nowhere");
  EXPECT_EQ(list, (ChoiceLists::List{{"VFO", 0}}));

  // Digital channels only, sorted by ID after the first item; VFOs only on request.
  for (auto& c : Codeplug::CHs(Data)) c.Valid = 0;
  // Copies a whole record first, so that the fields not set below hold usable contents.
  Codeplug::CHs(Data)[2] = Codeplug::CHs(Data)[0];
  Codeplug::CHs(Data)[2].Valid = 1, Codeplug::CHs(Data)[2].Type = 1, Codeplug::CHs(Data)[2].ID = 3;
  Codeplug::CHs(Data)[5].Valid = 1, Codeplug::CHs(Data)[5].Type = 0, Codeplug::CHs(Data)[5].ID = 6;
  Codeplug::CHs(Data)[4001].Valid = 1, Codeplug::CHs(Data)[4001].Type = 1, Codeplug::CHs(Data)[4001].ID = 4002;
  // Type 1 leaves out the analogue channel at index 5, and the final 0 leaves out the VFO at index
  // 4001 although it is digital. The empty text means no extra first row.
  Mod_Update::FillChannelList(list, 1, "", 0);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].value, 3);
  // With -1 both types are taken and with 1 the VFOs too: "Off", then the IDs 3, 6 and 4002. The
  // values are channel IDs, not indices.
  Mod_Update::FillChannelList(list, -1, "Off", 1);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], (Row{"Off", 0}));
  EXPECT_EQ(list[3].value, 4002);

  // The FM VFO (slot 101) is never offered; Add appends.
  for (auto& f : Codeplug::FMs(Data)) f.Valid = 1;
  Mod_Show_CBL::FillFmChannelNumbers(list);
  EXPECT_EQ(list.size(), 100u);
  EXPECT_EQ(list.back(), (Row{"100", 100}));
  // Rows put in beforehand show that this call adds to the list where the Fill calls replace it.
  // Info index 6 is offered as number 7.
  list = {{"x", 0}, {"y", 0}};
  for (auto& t : Codeplug::DataHead(Data).Tone5SetData.Info) t.Valid = 0;
  Codeplug::DataHead(Data).Tone5SetData.Info[6].Valid = 1;
  Mod_Show_CBL::Add5ToneIdItems(list);
  EXPECT_EQ(list, (ChoiceLists::List{{"x", 0}, {"y", 0}, {"7", 7}}));

  QComboBox combo;
  ModPubFun::SetComboRows(&combo, list);
  ModPubFun::SelectComboByValue(&combo, 7);
  EXPECT_EQ(combo.currentText(), "7");
}

TEST_F(WindowTest, ProgressWindowFollowsTheCountingAndClosesItself) {
  Frm_ShowProgress window;
  // The window must be installed before the counting starts, because the Mod_Progress calls reach
  // it only through this link.
  Mod_Progress::InstallView(&window);
  Mod_Progress::InitShow_Progress();
  Mod_Progress::AddShow_Progress(5);
  // A stage with no items must not count as one: two stages remain, so finishing the first gives
  // 50 percent on the upper bar and not 33.
  Mod_Progress::AddShow_Progress(0);
  Mod_Progress::AddShow_Progress(3);
  Mod_Progress::BeginShow_Progress("Working");
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.findChild<QLabel*>("Label1")->text(), "Working");
  for (int i = 0; i < 5; ++i) Mod_Progress::Next_Show_Progress_Item();
  // The first bar counts finished stages, the second the items of the running stage. After five
  // items one stage of two is done and the second bar starts again at 0; one item of the next
  // three then gives 33.
  EXPECT_EQ(window.findChild<QProgressBar*>("ProgressBar1_0")->value(), 50);
  EXPECT_EQ(window.findChild<QProgressBar*>("ProgressBar1_1")->value(), 0);
  Mod_Progress::Next_Show_Progress_Item();
  EXPECT_EQ(window.findChild<QProgressBar*>("ProgressBar1_1")->value(), 33);
  Mod_Progress::Next_Show_Progress_Item();
  // These two are the last of the eight items, and reaching the end hides the window without a
  // closing call.
  Mod_Progress::Next_Show_Progress_Item();
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(Mod_Progress::ProgressShown);
  // The window is a local of this test, so the module must let go of it before it is destroyed.
  Mod_Progress::InstallView(nullptr);
}

TEST_F(WindowTest, FeatureSwitchDialogsKeepBytesTheyDoNotOwn) {
  std::string old(120, '\0');
  // Every byte from 14 on gets a value of its own, so a shifted, cleared or shortened tail would
  // be noticed.
  for (int i = 14; i < 120; ++i) old[i] = static_cast<char>(i);
  // The boxes checked here lie five bytes further on in the file: byte 10 belongs to box 5, byte
  // 11 to box 6.
  old[10] = 1;
  folders_.WriteUser("Init.EXT", old);
  Mod_Extended::LoadExtendedFlags();

  Frm_Annex annex;
  auto box = [&](int i) { return annex.findChild<QCheckBox*>(QString("Check1_%1").arg(i)); };
  EXPECT_TRUE(box(5)->isChecked());  // AM
  EXPECT_FALSE(box(6)->isEnabled());  // Bluetooth handset needs Bluetooth
  box(1)->setChecked(true);
  box(6)->setChecked(true);
  // Switching Bluetooth off has to clear the dependent box as well as disable it, or the handset
  // would be saved as on without Bluetooth.
  box(1)->setChecked(false);
  EXPECT_FALSE(box(6)->isChecked());
  EXPECT_FALSE(box(6)->isEnabled());
  box(0)->setChecked(true);
  annex.accept();
  EXPECT_TRUE(Frm_Annex::AnnexChanged);

  std::string now;
  ASSERT_TRUE(Paths::ReadFile(folders_.User("Init.EXT"), now));
  ASSERT_EQ(now.size(), old.size());
  EXPECT_EQ(now[5], 1);   // GPS
  EXPECT_EQ(now[6], 0);   // Bluetooth
  EXPECT_EQ(now[11], 0);  // Bluetooth handset
  EXPECT_EQ(now.substr(14), old.substr(14));
}

TEST_F(WindowTest, FailedFeatureSwitchWriteIsReportedAndOldFileStays) {
  ASSERT_TRUE(ModMain::SaveSameName());   // the settings writes work before
  // The value 2 is neither 0 nor 1, which makes it plain that the flags came from this file in the
  // program folder, read because the user folder has none.
  const std::string old(100, '\x02');
  folders_.WriteProgram("Init.EXT", old);
  // The per-user folder cannot be created: a file stands where it should be.
  const std::string blocked = folders_.WriteProgram("blocked", "x");
  Paths::SetUserDir(blocked);
  Mod_Extended::LoadExtendedFlags();
  EXPECT_EQ(Mod_Extended::ExtendedFlags[0], 2);
  Frm_Extended dialog;
  dialog.findChild<QCheckBox*>("CheckBox1_0")->setChecked(false);
  dialog.accept();
  // The folder is put back before the first ASSERT, since a failing ASSERT leaves the test at once
  // and would skip it.
  Paths::SetUserDir(folders_.User(""));
  ASSERT_EQ(ui_.messages.size(), 1u);
  // The settings writer's message, naming the file.
  EXPECT_EQ(ui_.messages[0].text.rfind(ModFunLang::GetLangText(99850, "OTHER") + "\r\n" + blocked + "/Init.EXT\r\n", 0),
            0u)
      << ui_.messages[0].text;
  std::string now;
  ASSERT_TRUE(Paths::ReadFile(folders_.Program("Init.EXT"), now));
  EXPECT_EQ(now, old);
  // The switch still changed for this run.
  EXPECT_EQ(Mod_Extended::ExtendedFlags[0], 0);
}

TEST_F(WindowTest, MenuSwitchesKeepTheFileTail) {
  // The file begins with four 16-bit numbers, low byte first. In the second row 05 00 gives 5,
  // while the single byte FF after it is only half a number and is ignored, so the rest read as 0.
  // The lengths are given because the texts contain zero bytes.
  const struct { std::string file; std::array<int16_t, 4> read; } cases[] = {
      {std::string("\x01\x00\x00\x00\x01\x00\x00\x00", 8), {1, 0, 1, 0}},
      {std::string("\x05\x00\xFF", 3), {5, 0, 0, 0}},
      {std::string("\x01\x00\x02\x00\x03\x00\x04\x00tail", 12), {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    folders_.WriteUser("Setting.ini", c.file);
    ModMain::ReadMenuSwitches();
    EXPECT_EQ(ModMain::MenuSwitches, c.read);
    // -1 is stored as FF FF in bytes 6 and 7, the last of the four numbers.
    ModMain::MenuSwitches[3] = -1;
    ASSERT_TRUE(ModMain::WriteMenuSwitches());
    std::string now;
    ASSERT_TRUE(Paths::ReadFile(folders_.User("Setting.ini"), now));
    // A file that is too short grows to the full 8 bytes, so 3 become 8; a longer one keeps its
    // length, so 12 stay 12.
    ASSERT_EQ(now.size(), std::max<std::size_t>(8, c.file.size()));
    EXPECT_EQ(now.substr(6, 2), std::string("\xFF\xFF", 2));
    if (c.file.size() > 8) { EXPECT_EQ(now.substr(8), c.file.substr(8)); }
  }
  std::filesystem::remove(folders_.User("Setting.ini"));
  // The last round left numbers in memory, so reading without a file has to set them to 0 and not
  // just leave them alone.
  ModMain::ReadMenuSwitches();
  EXPECT_EQ(ModMain::MenuSwitches, (std::array<int16_t, 4>{}));
}

TEST_F(WindowTest, LanguageFromSystemLocaleUnlessTheEditionNamesOne) {
  // The rows separate the two sources: Soft_TChina overrides the locale 409, while Soft_China and
  // Soft_Other leave the choice to it. A locale without a language file of its own, 40C, ends with
  // English.
  const struct { const char* lcid; bool china; const char* edition; const char* file; } cases[] = {
      {"804", true, "", "chinese.ini"},
      {"409", false, "Soft_TChina", "Tchinese.ini"},
      {"419", true, "Soft_China", "Russian.ini"},
      {"407", false, "Soft_Other", "German.ini"},
      {"40C", true, "", "english.ini"},
  };
  TestSupport::LCIDGuard lcid("");
  for (const auto& c : cases) {
    lcid.Set(c.lcid);
    ModTestData::IsChinaSoft = c.china;
    ModTestData::SoftCountry = c.edition;
    ModMain::ChooseLanguage();
    EXPECT_EQ(ModFunLang::LangFileName, c.file) << c.lcid << " " << c.edition;
  }
  // The chosen language outlives the test, so a fixed one is set for whatever runs next.
  ModFunLang::SetLanguage(1);
}

TEST_F(WindowTest, ModelInformationShowsTheCurrentModel) {
  // Set before the dialog is built, because its fields are checked right after construction.
  ModMain::BandType = 3;
  Frm_Normal d;
  EXPECT_EQ(d.findChild<QLineEdit*>("TextBox1_0")->text(), "HV-4100");
  // The text field keeps its lines with a bare line feed, so the carriage returns of the model
  // text are removed before comparing.
  EXPECT_EQ(d.findChild<QPlainTextEdit*>("TextBox1_1")->toPlainText(),
            QString::fromStdString(ModModel::GetBandShowText(3)).remove('\r'));
  EXPECT_EQ(d.findChild<QPushButton*>("CommandClose")->text(), Lang::Text(90002));
  // The band type is shared with the rest of the program, so the model identity is set up again
  // after the change.
  ModMain::InitModelIdentity();
}

}  // namespace
