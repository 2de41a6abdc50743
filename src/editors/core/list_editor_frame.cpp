/*
 * Runs the load, edit and save cycle that the record editors share, while each editor supplies its
 * own rules through the virtual methods. Form_Load fills the controls from the record CurRow
 * names, and EditText and Text1_LostFocus then hold the boxes to their rules. A button sets
 * NavKind before calling SaveData, which either closes or moves CurRow and runs Form_Load again.
 * An editor must add its boxes and lists before Form_Load, because captions and data go into
 * controls that already exist.
 */
#include "editors/core/list_editor_frame.h"

#include <algorithm>

#include "lists/grid_labels.h"
#include "lists/list_kinds.h"
#include "lists/value_text.h"
#include "model/conversions.h"
#include "platform/ui.h"

ListEditorFrame::ListEditorFrame(int kind, int lastRecord, int captionText)
    : Kind(kind), LastRecord(lastRecord), captionText_(captionText) {
  Command_Prev.caption = T(99657);
  Command_Next.caption = T(99658);
}

// A CurRow of 0 gives record 1, and 300 in a list of 250 gives record 250.
int ListEditorFrame::Row() const {
  // A row outside the list (a stale CurRow) is taken as its nearest record, so no rule
  // ever reads outside the array.
  return std::clamp(Mod_Edit::CurRow[static_cast<std::size_t>(Kind)], 1, LastRecord);
}

std::string ListEditorFrame::T(int n) { return Mod_Edit::OtherText(n); }

void ListEditorFrame::Message(int n) { UI::MsgBox(T(n), UI::Buttons::OK); }

std::string ListEditorFrame::BoxText(int i) const {
  return ModShowFreFun::RTrimNul(Text1[static_cast<std::size_t>(i)].text);
}

ListEditorFrame::Box& ListEditorFrame::AddBox(const std::string& objectName, int labelText, int maxLength,
                                              TextRules::Keys keys) {
  // The size before the box is added is the index the box will get. The reference returned holds
  // only until the next AddBox, which may move the vector's elements.
  Order.push_back({false, static_cast<int>(Text1.size())});
  Box& b = Text1.emplace_back();
  b.objectName = objectName;
  b.labelText = labelText;
  b.maxLength = maxLength;
  b.byteLimit = maxLength;
  b.keys = keys;
  return b;
}

ListEditorFrame::List& ListEditorFrame::AddList(const std::string& objectName, int labelText) {
  Order.push_back({true, static_cast<int>(Combo1.size())});
  List& l = Combo1.emplace_back();
  l.objectName = objectName;
  l.labelText = labelText;
  return l;
}

// InitCombos has to run before ShowData, which picks items in the lists just filled. The typed
// flags are cleared last, so text put there by loading is not normalised at the save.
void ListEditorFrame::Form_Load() {
  Mod_Edit::CurRow[static_cast<std::size_t>(Kind)] = Row();
  ShowCaption();
  InitCombos();
  ShowData();
  for (Box& b : Text1) b.typed = false;
  Command_Prev.enabled = true;
  Command_Next.enabled = true;
  if (Row() <= 1) Command_Prev.enabled = false;
  else if (Row() >= LastRecord) Command_Next.enabled = false;
}

void ListEditorFrame::ShowCaption() {
  Caption = T(captionText_) + "---" +
            Mod_Channel::GetEntryDisplayName(static_cast<int16_t>(Kind), Row(), 0);
  for (Box& b : Text1)
    if (b.labelText > 0) b.label.text = T(b.labelText);
  for (List& l : Combo1)
    if (l.labelText > 0) l.label.text = T(l.labelText);
  // OK with an access key, as Previous and Next have: a record's fields lie between them.
  CommandOK.caption = T(99760);
  CommandCANCEL.caption = T(90001);
}

void ListEditorFrame::EditText(int i, const std::string& text) {
  Box& b = Text1[static_cast<std::size_t>(i)];
  // The filters run before the editor's own rule, and the byte limit runs after it, so text that
  // ChangeRule lengthens is still cut to size. A multi-line box skips this limit and must enforce
  // its own in ChangeRule.
  std::string t = TextRules::FilterText(b.keys, text);
  if (b.oneByteOnly) t = TextRules::OneByteChars(t);
  t = ChangeRule(i, std::move(t));
  if (b.byteLimit > 0 && !b.multiLine) t = TextRules::LimitBytes(t, b.byteLimit);
  b.text = std::move(t);
  b.typed = true;
}

void ListEditorFrame::Text1_LostFocus(int i) {
  // Cleared before the rule runs, so a save that follows does not apply the rule a second time.
  Text1[static_cast<std::size_t>(i)].typed = false;
  LostFocusRule(i);
}

void ListEditorFrame::Normalise(int i) {
  if (Text1[static_cast<std::size_t>(i)].typed) Text1_LostFocus(i);
}

int32_t ListEditorFrame::Text1_KeyPress(int i, int32_t code) const {
  return TextRules::KeyPress(Text1[static_cast<std::size_t>(i)].keys, code);
}

void ListEditorFrame::Text1_GotFocus(int) {}

void ListEditorFrame::ChooseCombo(int i, int position) {
  List& l = Combo1[static_cast<std::size_t>(i)];
  // A position outside the list leaves the choice as it was.
  if (position >= 0 && position < static_cast<int>(l.items.size())) l.index = position;
}

ListEditorFrame::SaveResult ListEditorFrame::Command_Prev_Click() {
  NavKind = Previous;
  return SaveData();
}

ListEditorFrame::SaveResult ListEditorFrame::Command_Next_Click() {
  NavKind = Next;
  return SaveData();
}

ListEditorFrame::SaveResult ListEditorFrame::CommandOK_Click() {
  NavKind = Close;
  return SaveData();
}

bool ListEditorFrame::RefuseUnstorableText() const {
  for (const Box& b : Text1) {
    // A hidden box cannot block the save, as the person could not correct it.
    if (!b.visible) continue;
    const std::string ch = StorableText::FirstNotStored(std::string_view(b.text), b.store);
    if (ch.empty()) continue;
    // The label loses its trailing colon and spaces, so "Name: " is reported as "Name"; a box
    // without label text goes by its object name.
    std::string field = b.label.text.empty() ? b.objectName : b.label.text;
    while (!field.empty() && (field.back() == ':' || field.back() == ' ')) field.pop_back();
    UI::MsgBox(T(99502) + "\r\n" + field + ": \"" + ch + "\"\r\n" +
                   T(b.store == StorableText::Store::SevenBit ? 99503 : 99504),
               UI::Buttons::OK, UI::Icon::Warning);
    return true;
  }
  return false;
}

ListEditorFrame::SaveResult ListEditorFrame::SaveData() {
  // Nothing typed is changed later by a save to a file or a write to the radio: a character
  // the field cannot store is refused here, where it was entered.
  if (RefuseUnstorableText()) return SaveResult::Refused;
  if (!SaveRecord()) return SaveResult::Refused;
  if (NavKind == Close) return SaveResult::Closed;
  const int row = Row();
  const int next = NavKind == Previous ? row - 1 : row + 1;
  // The grid row is redrawn while row still names the record just stored; CurRow moves on only
  // afterwards.
  if (RedrawRow) RedrawRow(Kind, row);
  // Without a neighbour (the button was off) the record stored is shown again.
  Mod_Edit::CurRow[static_cast<std::size_t>(Kind)] = std::clamp(next, 1, LastRecord);
  Form_Load();
  return SaveResult::Moved;
}
