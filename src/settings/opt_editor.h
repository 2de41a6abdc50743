#pragma once
// The optional-settings dialog Frm_Opt without its window: the working copies of the optional
// settings, the state of every option list (items, choice, enabled, visible), the tabs, and
// the steps of loading, choosing, changing tab, OK and Cancel. The dialog forwards the
// person's actions here and mirrors the state into its widgets.
//
// Showing a stored value is a choice like the person's: Choose selects the item, stores its
// value into the working copy and runs the list's rule. So a value that names no item comes
// back as the value of the item shown, and every enabled state a rule decides is set by the
// time the dialog is open. The live records change only through OK.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/core/text_rules.h"
#include "editors/core/view_state.h"
#include "lists/choice_lists.h"
#include "model/capacities.h"
#include "model/notice.h"
#include "model/records/settings.h"
#include "settings/beep_play.h"
#include "settings/opt_table.h"

class OptEditor {
 public:
  static constexpr int kLists = OptTable::kListCount;
  static constexpr int kTabs = OptTable::kTabCount;

  // ---- inputs set by the opener ----------------------------------------------------------
  // Puts a key function's English help into the main window's quick-help box.
  std::function<void(const std::string& text)> ShowKeyHelp;

  // ---- working copies --------------------------------------------------------------------
  Option EditOptData{};
  std::array<ToneTip, 3 * kToneTipSteps> EditToneTipData{};   // S, E, O
  Optional_Ex EditOptExData{};
  // The talker-alias record, of which lists 149 to 152 edit four fields; OK writes those four.
  Talk_Alias EditTalkAlias{};

  // ---- state -----------------------------------------------------------------------------
  bool IsLoading = false;
  bool Closed = false;
  std::string Caption;
  std::array<EditView::Combo, kLists> ComboBox1;
  std::array<std::vector<int32_t>, kLists> Values;   // the value each item stores
  std::array<EditView::Label, kLists> Label8;
  EditView::Combo ComboBox3;                          // the key function master list (hidden)
  std::vector<int32_t> MasterCodes;
  std::array<std::string, kTabs> Frame3;              // page frame captions
  std::array<std::string, kTabs> TabCaption;
  std::array<bool, kTabs> TabVisible{};
  int CurrentTab = 0;
  bool AmVisible = false, AmEnabled = true;           // frame AM on tab 3
  bool FraBluetoothHandsetVisible = false;

  // ---- text fields -----------------------------------------------------------------------
  static constexpr int kCharBoxes = 28;   // two lines of 14 power-on characters
  static constexpr int kRangeBoxes = 8;   // VFO scan ends 0..3, auto-repeater ends 4..7
  static constexpr int kToneSteps = 15;   // sequences S, E, O of five steps
  std::array<EditView::Text, kCharBoxes> TextBox1;
  EditView::Text TextBox2;                              // power-on password
  std::array<EditView::Text, kRangeBoxes> TextBox4;
  EditView::Text TextBox7;                              // GPS template text
  EditView::Text Text3;                                 // digits that no setting reads
  std::array<EditView::Text, kToneSteps> TextBox5;      // tone frequencies
  std::array<EditView::Text, kToneSteps> TextBox6;      // tone durations
  std::array<bool, 3> Frame1Enabled{};                  // the tone groups with their Play buttons
  int NextCharBox = 0;
  bool TimerNextRunning = false;                        // Timer_Next waits to move the focus
  // Where Timer_Next puts the focus after the last power-on box: the password list.
  static constexpr int kPasswordList = kCharBoxes;

  // The kinds of text field, each with its characters and its length.
  enum class Box : uint8_t { Char, Password, Range, Gps, Freq, Time, Digits };
  static TextRules::Keys KeysOf(Box box);
  static int MaxLength(Box box);
  // The common key filter of a field: the character to insert, TextRules::kSwallowed or
  // TextRules::kNextControl (Enter).
  static int32_t KeyPress(Box box, int32_t code);
  // A text that reaches a field without a key (paste, drop, input method): only the
  // characters the key filter lets through, up to the field's length.
  static std::string Admit(Box box, std::string_view text);
  // A key typed into power-on box i: the key filter, and after an accepted key (a blank
  // counts, and inserts nothing) Timer_Next starts towards the box after it.
  int32_t TextBox1_KeyPress(int i, int32_t code);
  // Timer_Next fires: the box (0..27) the focus moves to, or kPasswordList.
  int Timer_Next_Timer();
  // Leaving power-on box i: a character other than 0..9 and A..Z is cleared and the focus
  // is to come back (true).
  bool TextBox1_LostFocus(int i);
  // Leaving range field i: the text checked against the band, stored, the pair kept in order.
  void TextBox4_LostFocus(int i);
  // The range end of a text for a band (0 UHF, 1 VHF): a number clamped to the band's receive
  // limits and snapped to 50 Hz; any other text gives the previous value; "#0.00000".
  static std::string CheckUFreData2(std::string_view text, int band, double previous);
  void VfoScan_ExFreq(int pair);
  void AutoRep_ExFreq(int pair);
  // Leaving tone field i: a frequency of 0 or 300 to 3000, a duration of 0 to 200 in steps of 10.
  void TextBox5_LostFocus(int i);
  void TextBox6_LostFocus(int i);
  void SaveToneTips();

  // ---- the prompt tone preview -----------------------------------------------------------
  // The sound output of the preview (a silent one until the opener sets another).
  void SetSound(std::unique_ptr<Mod_BeepPlay::Sink> sink);
  // Play of group a (0 S, 1 E, 2 O) at time `now` (ms, monotonic): corrects all fifteen steps,
  // then plays the group's five. Without a sound output it says so once in the run, as a
  // notice handed back in `notes` for the dialog to show.
  void Command_Play_Click(int a, int64_t now, Notices& notes);
  // Runs the preview up to `now`; the ms until it wants to run again, -1 when it is over.
  int64_t PreviewTick(int64_t now) { return Beep.Tick(now); }
  bool Previewing() const { return Beep.Playing(); }
  void StopPreview() { Beep.Stop(); }
  static bool NoSoundReported;   // the message about a missing sound output was shown
  std::string OkCaption, CancelCaption;

  OptEditor();

  // Load (captions, items, feature switches, the working copies shown), then activation.
  void Form_Load();
  void Form_Activate();
  void LoadCaptions();
  void FillOptionLists();
  void ApplyFeatureSwitches();
  void ShowOptions();
  void EnableCurrentTab();

  // The person (or a rule) chooses item `position` of list `index`: selected, stored, rule.
  // A position outside the items changes nothing.
  void Choose(int index, int position);
  // A click on tab t (a tab that is not shown is ignored), and the tab control's focus.
  void SSTab1_Click(int tab);
  void SSTab1_GotFocus() { EnableCurrentTab(); }
  void CommandOK_Click();
  void CommandCANCEL_Click() {
    StopPreview();
    Closed = true;
  }

  // ---- the rules -------------------------------------------------------------------------
  static bool SwitchOn(int n);    // feature switch n; switch 10 counts only when it is 1
  void ShowOptionByFeature(int sw, int index, bool inverted = false);
  void EnableVfoMemLists(int position);
  void EnableStartChannelLists();
  void FmFunctionRule();
  void FmChannelRule();
  void GpsRule();
  // After a key combo stored its code: the partner rule, then the function's help.
  void KeyChosen(int index);
  // After a start zone (118, 120) was chosen, and unless the dialog is loading: the start
  // channel list after it is built anew for that zone and keeps the member it had, else VFO.
  void StartZoneChosen(int index);
  // The start channel list `index` (119, 121) built from the zone chosen in the list before.
  void FillStartChannels(int index);
  // After the first assignment of a handset key (184..186): functions 11 and 17 and text
  // 39222 hold the key's second and third assignment, any other frees them.
  void HandsetKeyChosen(int index);
  // After the air-band mode (174): the work channel list follows memory mode while 174 is enabled.
  void AmWorkChannelRule();
  // After a display flag (178..180): once all three have a choice, ChanInfoDis holds the three
  // bits and nothing above them.
  void DisplayFlagsRule();

  // The value list `index` stores for its current choice; -1 without a choice.
  int32_t ChosenValue(int index) const;

 private:
  // The range of range boxes `box` and `box + 1`: a start above the end swaps them, and both
  // boxes show the swapped values.
  void KeepInOrder(double& start, double& end, int box);
  std::unique_ptr<Mod_BeepPlay::Sink> sound_;   // before Beep, which uses it until its end
  Mod_BeepPlay::Player Beep;

  void ShowTexts();
  void StoreTexts();
  void FillList(const OptTable::Row& row);
  void ShowList(const OptTable::Row& row);
  void Add(int index, std::string text, int32_t value);
  // The items a filler of the lists module gives (numbered from 1), each worth its index.
  void AddNumbered(int index, const std::function<void(ChoiceLists::List&)>& fill);
};
