#pragma once
// The frame every row editor of a list follows, without its window: the caption, the
// Previous/Next rule, the order of the save (normalise, key box, checks, store, reference
// check, then close or move), and the text boxes with their key filters and byte limits.
// An editor adds its controls, texts, checks and fields; a dialog builds its widgets from
// the boxes and lists described here and forwards the person's actions to the handlers.
//
// The editor edits record CurRow[Kind] (1-based) of its list: entry CurRow[Kind] - 1.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editors/core/text_rules.h"
#include "editors/core/view_state.h"
#include "model/storable_text.h"

class ListEditorFrame {
 public:
  enum Nav : int16_t { Close = 0, Previous = 1, Next = 2 };
  enum class SaveResult { Refused, Closed, Moved };

  // A text box of the dialog.
  struct Box : EditView::Text {
    std::string objectName;       // "Text1_0", "txtText1_0"
    std::string tag;              // quick-help key of the box; empty: none
    int maxLength = 0;            // characters the box holds; 0: no limit
    int byteLimit = 0;            // bytes the text may take; 0: none
    TextRules::Keys keys = TextRules::Keys::Any;
    bool oneByteOnly = false;     // two-byte characters are dropped on change
    bool multiLine = false;
    bool inputMethod = true;
    bool selectAllOnFocus = true;
    bool typed = false;           // changed since it was shown or last left
    // What the record's field keeps of the text: a character it cannot store refuses the save.
    StorableText::Store store = StorableText::Store::CodePage;
    int labelText = 0;            // language text of its label; 0: none
    EditView::Label label;
  };
  // An option list of the dialog.
  struct List : EditView::Combo {
    std::string objectName;       // "Combo1", "Combo1_0", "ComboBox1"
    bool typing = true;           // character keys may move the choice
    std::string tag;              // quick-help key of the list; empty: none
    int labelText = 0;
    EditView::Label label;
  };

  ListEditorFrame(int kind, int lastRecord, int captionText);
  virtual ~ListEditorFrame() = default;

  const int Kind;
  const int LastRecord;

  // ---- inputs set by the opener ----------------------------------------------------------
  // Redraws row `row` of the main window's grid of list kind `kind`.
  std::function<void(int kind, int row)> RedrawRow;

  // ---- state -----------------------------------------------------------------------------
  std::string FormName;   // the dialog's objectName
  std::string HelpTag;    // the form's quick-help Tag; empty: no form help
  std::string Caption;
  std::vector<Box> Text1;
  std::vector<List> Combo1;
  // The boxes and lists in the order the dialog shows them.
  struct Slot {
    bool isList;
    int index;
  };
  std::vector<Slot> Order;
  EditView::Button Command_Prev, Command_Next, CommandOK, CommandCANCEL;
  int16_t NavKind = Close;

  // The record being edited (1-based).
  int Row() const;
  int Index() const { return Row() - 1; }

  // ---- opening and moving -----------------------------------------------------------------
  // Caption, lists, the record and the Previous/Next rule; runs at opening and after a move.
  void Form_Load();
  SaveResult Command_Prev_Click();
  SaveResult Command_Next_Click();
  SaveResult CommandOK_Click();

  // ---- the person's actions on the boxes --------------------------------------------------
  // The text of box i as it now stands, however it got there (typed, pasted, dropped, input
  // method): the box's change rules run and Text1[i].text holds what the box keeps.
  void EditText(int i, const std::string& text);
  // The key filter of box i for the key code typed (TextRules::KeyPress).
  int32_t Text1_KeyPress(int i, int32_t code) const;
  virtual void Text1_GotFocus(int i);
  // The focus leaves box i: its normalisation runs.
  void Text1_LostFocus(int i);
  // The person picks item `position` of list i.
  virtual void ChooseCombo(int i, int position);
  // The box that takes the focus after a move to another record; -1: none.
  virtual int FocusAfterMove() const { return -1; }

 protected:
  // The boxes and lists, added in the constructor in the order the dialog shows them.
  Box& AddBox(const std::string& objectName, int labelText, int maxLength, TextRules::Keys keys);
  List& AddList(const std::string& objectName, int labelText);

  virtual void ShowCaption();
  virtual void InitCombos() {}
  virtual void ShowData() = 0;
  // Normalises, checks and stores the record and runs the reference check; false when a
  // check refused the save (its message shown, nothing stored).
  virtual bool SaveRecord() = 0;
  // What leaving box i does to its text (clamped, emptied, formatted).
  virtual void LostFocusRule(int i) {}
  // The first step of a save: a box typed into without leaving it is normalised as if the
  // focus had left it. A box already left is not normalised twice, so a rule that is not
  // idempotent (an emptied code number shows "0000", which leaving again would make "0001")
  // stores what the person saw.
  void Normalise(int i);
  // The rules of a change of box i's text beyond the frame's (filter, one-byte, limit).
  virtual std::string ChangeRule(int i, std::string text) { return text; }

  // Shows language text n of section OTHER in a message box with an OK button.
  static void Message(int n);
  static std::string T(int n);
  // The record's cleaned text of box i.
  std::string BoxText(int i) const;

  // The first shown box whose text holds a character its field cannot store: its message
  // (text 99502, the box's label and the character, and what the field holds) is shown and
  // true returned; false when every text can be stored.
  bool RefuseUnstorableText() const;

 private:
  SaveResult SaveData();
  int captionText_;
};
