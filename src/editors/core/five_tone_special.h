#pragma once
// The 5-tone editor's two companion dialogs, without a window: the special code composer
// FrmSpecial (a data, ANI or PTT ID code into an encode ID or a PTT ID code box) and the
// custom standard Frm5ToneDefTS (the sixteen tones of the custom standard). Both work on the
// open editor: its working copy Mod5Tone::Edit5ToneData, its grid and its boxes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "editors/core/view_state.h"

class Frm5Tone_Core;

class FrmSpecial_Core {
 public:
  // The longest code an entry holds.
  static constexpr int kMaxCode = 40;
  static constexpr int kDataMax = 16;

  explicit FrmSpecial_Core(Frm5Tone_Core& editor) : ed_(editor) {}

  // ---- control state ----
  std::string Caption;
  std::array<std::string, 2> Label1;          // 0 target, 1 kind
  std::array<EditView::Combo, 2> Combo1;      // 0 encode ID 1..100 (target 0 only), 1 kind
  std::string Frame2;                         // caption of the data frame
  bool Frame2Visible = false;
  std::string Frame4;                         // caption of the ANI frame
  bool Frame4Visible = false;
  std::array<std::string, 2> Text1{"12345", "12345"};   // ID of the data / ANI kind
  std::array<std::string, 2> Label2;
  std::string Text2;                          // data text
  std::string Label3, Label5;
  EditView::Combo Combo3;                     // separator: none, "A".."F"
  std::string CommandOK, CommandCANCEL;
  // The number of characters the ID boxes take by typing; 0 no limit.
  int IdMaxLength = 0;
  // The ID box the focus must go to after OK refused (-1 none).
  int FocusBox = -1;
  bool Unloaded = false;

  void Form_Load();
  void Combo1_1_Click(int index);
  void Combo3_Click(int index);
  void Combo1_0_Click(int index);

  const std::string& SetText1(int i, std::string_view t);
  const std::string& SetText2(std::string_view t);
  static int32_t IdKeyPress(int32_t code);
  static int32_t DataKeyPress(int32_t code);
  // Leaving an ID box that holds fewer than 5 characters shows message 900C (focus not held).
  void Text1_LostFocus(int i);

  // OK: the checks in order, the separator, then the code into its target; returns whether
  // the dialog closes.
  bool CommandOK_Click();
  void CommandCANCEL_Click() { Unloaded = true; }

  // The composition for the kind and target chosen: the code as an encode entry holds it
  // before compression (target 0), the text of grid column 2 (target 0), and the text of the
  // PTT ID code box (targets 1 and 2).
  struct Composed {
    std::string code, gridText, boxText;
  };
  Composed Compose() const;
  // The character codes of a text in upper-case hexadecimal, two digits each.
  static std::string HexOf(std::string_view text);
  // Kind list positions.
  enum Kind { kData = 0, kAni = 1, kPttId = 2 };

 private:
  void ResetKindFrames();
  std::string SelfId() const;
  Frm5Tone_Core& ed_;
};

class Frm5ToneDefTS_Core {
 public:
  static constexpr double kLow = 288.5, kHigh = 3106.0;

  std::string Caption, CommandOK, CommandCancel;
  std::array<std::string, 16> Text1;
  bool Unloaded = false;

  void Form_Load();
  const std::string& SetText1(int d, std::string_view t);
  static int32_t KeyPress(int32_t code);
  // The leaving rule of box d.
  void Text1_LostFocus(int d);
  // OK with the box that has the focus (-1 none): its leaving rule first, then every box that
  // holds a number into the working copy, × 10 with halves to even.
  void CommandOK_Click(int focusedBox);
  void CommandCancel_Click() { Unloaded = true; }
  // The leaving rule of a text.
  static std::string Leave(std::string_view text);
};
