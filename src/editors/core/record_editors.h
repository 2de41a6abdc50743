#pragma once
// The row editors of the lists whose record has no member list: radio IDs, the address
// book, messages, AES encryption keys, basic encryption codes, FM broadcast and AM air-band
// channels, and auto-repeater offsets. Each follows ListEditorFrame and adds its boxes,
// lists, checks and reference check.
#include <memory>
#include <optional>
#include <string>

#include "editors/core/list_editor_frame.h"
#include "model/records/lists.h"

// Radio IDs (list kind 1): a number, a colour code and a name that must be free.
class Frm_X_Person_Core : public ListEditorFrame {
 public:
  Frm_X_Person_Core();
  void Text1_GotFocus(int i) override;
  void LostFocusRule(int i) override;
  // The number of bytes of the text in the system's ANSI code page.
  static int GetByteLen(const std::string& text);

 protected:
  void InitCombos() override;
  void ShowData() override;
  bool SaveRecord() override;
};

// The analog address book (list kind 4): a call number held as text, leading zeros
// included, and a name; both must be free.
class Frm_X_CB_Core : public ListEditorFrame {
 public:
  Frm_X_CB_Core();
  void LostFocusRule(int i) override;

 protected:
  void ShowData() override;
  bool SaveRecord() override;
};

// Messages (list kinds 10, 11 and 12): one multi-line text on a working copy. The box holds
// its line breaks as LF; the record and the byte count hold CR LF.
class Frm_X_SMS_Core : public ListEditorFrame {
 public:
  explicit Frm_X_SMS_Core(int kind = 12);
  SMSData Work{};
  bool CaretRestore = false;
  int32_t CaretLine = 0;
  // Enter released in the box with the caret on line `line` (0 the first).
  void Text1_KeyUp_Enter(int32_t line);
  // Where the caret goes when the box gets the focus: the start of this line; none: where
  // the text control puts it.
  std::optional<int32_t> CaretTarget() const;
  static std::string LfToCrLf(std::string_view text);
  static std::string CrLfToLf(std::string_view text);

 protected:
  void ShowData() override;
  bool SaveRecord() override;
  std::string ChangeRule(int i, std::string text) override;

 private:
  SMSData* Entry();
};

// AES encryption keys (list kind 16): key id and key digits on a working copy; every save
// stores the record.
class Frm_X_EMG_Code_Core : public ListEditorFrame {
 public:
  Frm_X_EMG_Code_Core();
  EMG_Code32 Work{};
  void ChooseCombo(int i, int position) override;

 protected:
  void InitCombos() override;
  void ShowData() override;
  bool SaveRecord() override;

 private:
  std::string shownKey_;  // the key as ShowData put it into the box
};

// Basic encryption codes (list kind 7): code number and code value, four hexadecimal digits
// each, on a working copy that the boxes write when they lose the focus.
class Frm_X_EMG_Code1_Core : public ListEditorFrame {
 public:
  Frm_X_EMG_Code1_Core();
  EMG_Code Work{};
  void Text1_GotFocus(int i) override;
  void LostFocusRule(int i) override;
  // A decimal or "&H" hexadecimal number, rounded and held to 1..65535, as four hexadecimal
  // digits; "0000" for any other text.
  static std::string Check_Encrypt(std::string_view text);

 protected:
  void ShowData() override;
  bool SaveRecord() override;
};

// FM broadcast channels (list kind 13; record 101 the FM VFO) and AM air-band channels (list
// kind 9; record 101 the air-band VFO, and a name): a frequency and a scan switch.
class Frm_X_Band_Core : public ListEditorFrame {
 public:
  void LostFocusRule(int i) override;
  // After Previous or Next the frequency box takes the focus.
  int FocusAfterMove() const override { return 0; }

 protected:
  Frm_X_Band_Core(int kind, int captionText, int freqLength);
  void InitCombos() override;
  bool IsVfo() const { return Row() > 100; }

  // Shows a channel's frequency (in `format`) and scan choice; false for an entry not in use,
  // whose boxes are emptied.
  template <class Channel>
  bool ShowChannel(const Channel& c, std::string (*format)(double));
  // Stores a channel: a frequency puts it in use with the scan choice (and what `more`
  // stores); an empty box takes it out of use, except the VFO, which stays.
  template <class Channel, class More>
  void SaveChannel(Channel& c, More more);
};

class Frm_X_FM_Core : public Frm_X_Band_Core {
 public:
  Frm_X_FM_Core();

 protected:
  void ShowData() override;
  bool SaveRecord() override;
};

class Frm_X_AM_Core : public Frm_X_Band_Core {
 public:
  Frm_X_AM_Core();

 protected:
  void ShowData() override;
  bool SaveRecord() override;
};

// Auto-repeater offsets (list kind 18): one offset in MHz, 0 for an entry not in use.
class Frm_X_AutoRepFreq_Core : public ListEditorFrame {
 public:
  Frm_X_AutoRepFreq_Core();

 protected:
  void ShowData() override;
  bool SaveRecord() override;
};

namespace RecordEditors {
// The headless editor of a list kind (1, 4, 7, 9, 10, 11, 12, 13, 16, 18); null otherwise.
std::unique_ptr<ListEditorFrame> Make(int kind);
}  // namespace RecordEditors
