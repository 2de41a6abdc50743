#pragma once
// The DTMF editor's rules, without a window (the dialog FrmDTMF mirrors this state).
//
// Loading fills the controls from the live DTMF settings (Data.DataHead.DTMFSetData); values
// out of range are shown repaired but the live record is left alone, so Cancel changes
// nothing. OK writes back the settings whose controls the person changed, keeps the others as
// stored, and re-validates every reference into the signalling lists when something changed.
//
// Control indices follow the form: lists ComboBox1[2], [5] .. [12], [14]; the own ID Text3;
// the code boxes TextBox1[0..19] (0..15 the encode codes M1..M16, 16 and 17 the PTT ID start
// and end codes, 18 and 19 the remote kill and stun codes), in display form ("*" and "#").
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "editors/core/view_state.h"
#include "model/records/signalling.h"

class FrmDTMF_Core {
 public:
  static constexpr int kCodeBoxes = 20;
  static constexpr int kKillBox = 18;
  static constexpr int kStunBox = 19;
  // Quick-help tag of the form.
  static constexpr const char* kHelpTag = "FrmDTMFSetting";

  // ---- control state ----
  std::string Caption;                          // "DTMF"
  std::string Frame1, Label2, CommandSpecial;   // captions
  std::string CommandOK, CommandCANCEL;
  std::array<EditView::Combo, 15> ComboBox1;    // indices 2, 5..12, 14 used
  std::array<std::string, 15> Label4;           // labels of the lists (4: of Text3)
  std::string Text3;                            // own ID, at most 3 digits
  std::array<std::string, kCodeBoxes> TextBox1;
  std::array<std::string, kCodeBoxes> Label3;   // "M1".."M16", then the four direct labels
  std::array<EditView::Check, 2> CheckBox1;     // side tone, PTT ID
  // Index of the code box that last gained the focus (what the special-call composer fills).
  int16_t CurDTMFEditID = 0;
  // The box the focus must go to (-1: none); set when OK refuses equal kill and stun codes.
  int FocusBox = -1;
  bool Unloaded = false;

  // The list indices the form uses, in its tab order.
  static constexpr std::array<int, 10> kLists{2, 5, 6, 7, 8, 9, 10, 11, 12, 14};
  // Characters a code box holds.
  static int MaxLength(int box) { return box >= kKillBox ? 14 : 16; }
  // Quick-help tag of a control.
  static const char* ListTag(int i);
  static const char* BoxTag(int box);

  // Loading: captions, lists, then the controls from the live record (repaired for display).
  void Form_Load();

  // A list's selection changed to `index` (by the person or the program).
  void ComboBox1_Click(int i, int index);
  // The own ID box lost the focus.
  void Text3_LostFocus();
  void TextBox1_GotFocus(int box);

  // A text entering a box, typed or pasted: only what the key filter passes, cut to the box.
  // Returns the text the box keeps.
  const std::string& SetCodeText(int box, std::string_view text);
  const std::string& SetText3(std::string_view text);
  // The key filters (see TextRules::KeyPress).
  static int32_t TextBox1_KeyPress(int32_t code);
  static int32_t Text3_KeyPress(int32_t code);

  // The ANI code composer (FrmDTMFSpecial) installs itself here: given the interval character
  // and the own ID shown, it asks for the called ID and returns the composed code, or nothing
  // when cancelled. Until one is installed the special-call button stays disabled.
  using ComposerFn = std::function<std::optional<std::string>(const std::string& interval, const std::string& ownId)>;
  static inline ComposerFn Composer;
  // Whether the special-call button opens the composer: one is installed and the box last
  // focused is not the kill or the stun box.
  bool SpecialAvailable() const;
  // The special-call button: the composed code goes into the box last focused (stored only by
  // OK). Returns whether a code was written.
  bool CommandSpecial_Click();

  // OK: refuses equal non-empty kill and stun codes (text 3001 through the user interface,
  // FocusBox := 18, nothing stored); otherwise stores the changed settings, re-validates the
  // references when something changed, and unloads. Returns false when it refused.
  bool CommandOK_Click();
  // Cancel and the close button: nothing stored.
  void CommandCANCEL_Click() { Unloaded = true; }

  // ---- the rules, exposed for the dialog and the tests ----
  // The first `length` characters of a stored code in display form; a length below 1 gives
  // "", one above the field gives the whole field; the field's padding is not shown.
  static std::string CodeToShow(std::u16string_view stored, int length);
  // The pause-time list bound to the reset time shown (text 1755, then "5" .. reset).
  void RebuildPauseList();
  // An ANI code "ddd" + interval + own ID, or interval + own ID, with a new interval character.
  static std::string WithInterval(const std::string& code, char interval, const std::string& ownId);
  // The same code with the own ID `from` replaced by `to`, when it is an ANI code of the
  // interval character; otherwise unchanged.
  static std::string WithOwnId(const std::string& code, char interval, const std::string& from,
                               const std::string& to);
  // The own ID as stored: "0" appended while shorter than 3, then the first 3 characters.
  static std::string PadOwnId(std::string_view id);

 private:
  char Interval() const;
  // The record the controls show, over `base` (its reserved bytes).
  DTMFData FromControls(const DTMFData& base) const;
  // Writes the settings whose controls differ from what the load showed; true when the live
  // record changed.
  bool Store();
  // The live record as loaded, and what the controls showed right after the load.
  DTMFData loaded_{};
  DTMFData shown_{};
  // The own ID the ANI codes carry (the padded Text3 as last loaded or left).
  std::string ownId_;
};
