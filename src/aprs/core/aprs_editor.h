#pragma once
// The rules of the APRS settings editor Frm_APRS, without a window (the dialog mirrors this
// state). It edits the live APRS settings record Data.AprsData.
//
// Most fields are stored by OK. Four things take effect at once and stay whatever ends the
// dialog: a packet-type switch, a change of the altitude unit (ModMain::HighUnit), a committed
// cell of the receive callsign grid, and the switching off of empty callsign entries that
// every fill performs.
//
// Control indices follow the form: ComboBox1[1..38] (0, 19..22, 25, 26 unused), the report
// channel lists ComboBox2[0..7] (one list of rows shared by all eight), the time slots
// ComboBox3[0..7], TextBox1[0..26] (0 the hidden transmit frequency), the altitude Text1, the
// packet-type switches Check1[0..8], the hidden CheckBox1, the position tabs SSTab1 (page 0
// degrees and minutes, page 1 decimal degrees) and the grid MSHFlexGrid1 with its editors
// ComboBox4 (on/off), Text3 (callsign) and ComboBox5 (SSID).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "editors/core/text_rules.h"
#include "editors/core/view_state.h"
#include "lists/choice_lists.h"
#include "model/notice.h"

struct APRS_Information;

class Frm_APRS_Core {
 public:
  static constexpr const char* kHelpTag = "Frm_APRS";
  static constexpr int kLists = 39;
  static constexpr int kBoxes = 27;
  static constexpr int kReports = 8;
  static constexpr int kTypes = 9;
  static constexpr int kGridRows = 33;
  static constexpr int kGridCols = 4;
  static constexpr int kCallSigns = 32;
  // The switches of Init.EXT the dialog reads.
  static constexpr int kBeaconSwitch = 5;
  static constexpr int kReceiveSwitch = 9;

  // ---- captions ----
  std::string Caption, Frame2, Frame3, Frame4, CommandOK, CommandCANCEL;
  std::array<std::string, 20> Label1;
  std::array<std::string, 32> Label3;
  std::array<std::string, 5> Label2;
  std::array<std::string, kReports> Label4;
  static constexpr std::array<const char*, 2> kPageCaption{"ddd.mm.mm", "ddd.ddddd"};

  // ---- controls ----
  std::array<EditView::Combo, kLists> ComboBox1;
  ChoiceLists::List ChannelRows;  // the rows of every ComboBox2: (text, channel number)
  uint32_t ChannelRowsRev = 0;
  std::array<int, kReports> ComboBox2{};  // the row chosen in each; -1: none
  std::array<EditView::Combo, kReports> ComboBox3;
  EditView::Combo ComboBox4, ComboBox5;
  std::array<EditView::Text, kBoxes> TextBox1;
  EditView::Text Text1, Text3;
  std::array<EditView::Check, kTypes> Check1;
  EditView::Check CheckBox1;
  struct Tabs {
    int current = 1;
    bool enabled = true;
  } SSTab1;
  bool GridVisible = true;
  std::array<std::array<std::string, kGridCols>, kGridRows> Grid;
  // The in-grid editors' frames: visible while their editor is open.
  bool Frame_Combo2 = false, Frame_Text3 = false, Frame_Combo3 = false;
  int EditRow = 0, EditCol = 0;

  // ---- the dialog's own state ----
  bool FillBusy = false;
  bool Loaded = false;
  bool Closing = false;
  double LatitudeDeg = 0, LongitudeDeg = 0;
  double LastTxFreq = 0;

  // Quick-help tags of the controls (empty: none).
  static const char* ListTag(int i);
  static const char* BoxTag(int i);
  static const char* CheckTag(int i);
  // Characters a box holds.
  static int MaxLength(int i);
  // Whether box i / list i lies on page 0 or 1 of SSTab1 (-1: outside the tabs).
  static int PageOfBox(int i);
  static int PageOfList(int i);

  // ---- opening ----
  // The fill sequence, once per opening: captions, lists, the grid, the record, the switches.
  void Fill();
  void InitCaptions();
  void InitComboLists();
  void InitGrid();
  void ShowData();
  void EnablePage();
  void ConvertPosition(int previousTab);
  void SSTab1_Click(int previousTab);

  // ---- the person's actions ----
  // The key filter of box i / of Text1 for the code typed (TextRules' conventions: 0
  // swallowed, -1 Enter moves on, otherwise the character to insert).
  static int32_t TextBox1_KeyPress(int i, int32_t code);
  static int32_t Text1_KeyPress(int32_t code);
  // The text of box i as it now stands, however it got there: the key filter's characters
  // only (so a paste obeys it too), then the byte limit. Returns what the box keeps.
  const std::string& SetText(int i, std::string_view text);
  const std::string& SetText1(std::string_view text);
  // The leave rules. A frequency outside every receive band is reported in `notes`, for the
  // dialog to show.
  void TextBox1_LostFocus(int i, Notices& notes);
  void Text1_LostFocus();
  // Item `index` of ComboBox1(i) chosen (by the person or the program), then its rule.
  void ComboBox1_Click(int i, int index);
  void ChooseChannel(int k, int row) { ComboBox2[static_cast<std::size_t>(k)] = row; }
  void ChooseSlot(int k, int index) { ComboBox3[static_cast<std::size_t>(k)].index = index; }
  // A packet-type switch: stored at once.
  void Check1_Click(int i, bool ticked);

  // ---- the callsign grid ----
  // A click on cell (row, col): commits the open editor, then opens the cell's editor. The
  // result is the column whose editor opened, 0 when none did.
  int GridClick(int row, int col);
  // Commits the editor of (row, col) when its frame is visible.
  void SaveGridCell(int row, int col);
  // The open editor loses the focus: commit, then its frame hides.
  void EditorLostFocus();
  // Enter in the open editor: the cell that becomes current (the editor stays open).
  std::pair<int, int> EditorEnter() const;
  // The SSID text of a value: "0", "-1".."-15", "Off" for 16; empty outside 0..16.
  static std::string SsidText(int ssid);

  // ---- closing ----
  // OK: the leave rules, the check of the first report ID (text 99130), then every field
  // stored and highunit written. False when the check refused (the dialog stays). What it has
  // to say (the refusal, a settings file that cannot be written) is handed back in `notes`
  // for the dialog to show.
  bool CommandOK_Click(Notices& notes);
  void CommandCANCEL_Click() { Closing = true; }

  // ---- conversions, exposed for the tests ----
  // The path box's text into GateAdd (characters 1..20) and the extension (21..56).
  static std::pair<std::u16string, std::u16string> SplitPath(std::u16string_view cleaned);
  // Altitude in feet shown in a unit, and a typed whole number of a unit stored in feet.
  static int32_t AltitudeShown(int32_t feet, int unit);
  static int32_t AltitudeStored(int32_t value, int unit);
  // The whole number a text holds: 0 when empty or not a number (pasting can bring that).
  static int32_t WholeNumber(std::string_view text);
  // Decimal degrees as whole degrees and minutes text "#00.00", with the carry at 60.00.
  static std::pair<int, std::string> DegreesToDegMin(double degrees);
  // Minutes text as whole minutes and hundredths.
  static std::pair<int16_t, int16_t> MinutesToStored(std::string_view minutes);
  // The value a frequency box stores: its number, 0 when it rounds to 0 (no frequency).
  static double StoredFrequency(std::string_view text);

 private:
  void ShowGridRows();
  void ApplyReportIdRule(int box);
  // The leave rule of the position boxes 7..10.
  void LeavePositionBox(int i);
  void FillBoxes();
  static std::string T(int n);
};
