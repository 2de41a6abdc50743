#pragma once
// The DTMF editor's ANI composer FrmDTMFSpecial, without a window: the called ID (three
// digits, "0" appended on the right), the editor's interval character and its self ID, one
// after the other. The DTMF editor puts the code into the code box that had the focus last.
#include <cstdint>
#include <string>
#include <string_view>

#include "editors/core/view_state.h"

class FrmDTMFSpecial_Core {
 public:
  static constexpr const char* kHelpTag = "FrmDTMFSpecial";
  std::string Caption, Label1, Label2, CommandOK, CommandCancel;
  EditView::Combo Combo1;      // the kind: "ANI"
  bool Frame1Visible = false;
  std::string Text1 = "000";   // the called ID
  bool Unloaded = false;

  void Form_Load();
  void Combo1_Click(int index);
  const std::string& SetText1(std::string_view t);
  static int32_t KeyPress(int32_t code);
  void Text1_LostFocus() { Text1 = PadId(Text1); }
  // The code for the DTMF editor's interval character and self ID as shown.
  std::string Compose(const std::string& interval, const std::string& selfId) const;
  static std::string PadId(std::string_view id);
};
