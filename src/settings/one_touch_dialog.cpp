/*
 * Turns three tables of the codeplug into grid texts, lays an editor over one cell and stores the
 * answer in working copies. Form_Load fills the lists and copies, then ShowRow renders the entries
 * and, for the one-touch keys, recomputes the locks. OpenEditor first stores an editor still open,
 * then picks one by column and notes the cell in EditGrid, EditRow and EditCol. SaveCellEdit
 * combines that cell with the Frame flags, which tell whether there is anything to store, then
 * hides the editors and redraws the row. Data changes when CommandOK_Click copies the tables back.
 */
#include "settings/one_touch_dialog.h"

#include "lists/choice_lists.h"
#include "lists/list_kinds.h"
#include "lists/list_update.h"
#include "lists/list_validators.h"
#include "lists/value_text.h"
#include "editors/core/contact_picker.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/records/data_head.h"
#include "platform/utf.h"
#include "settings/combo_rules.h"

namespace {

const std::string& T(int n) { return Mod_Edit::OtherText(n); }

// ModPubFun.GetListText: the item at the position, the first item for a position outside
// the list; empty for an empty list.
const std::string& ListText(const EditView::Combo& c, int position) {
  // The function returns a reference, so the empty answer needs an object that outlives the call.
  static const std::string kEmpty;
  const int i = ComboRules::IndexOrFirst(c, position);
  return i < 0 ? kEmpty : c.items[static_cast<std::size_t>(i)];
}

// The order of the numbers matters: the position of an item is the value stored in the record, so
// a new text belongs at the end unless the stored values change too.
void FillTexts(EditView::Combo& c, std::initializer_list<int> numbers) {
  c.Clear();
  for (int n : numbers) c.Add(T(n));
}

// Takes the texts and drops the values of the rows. Whoever stores a choice from such a list has
// to read the number back out of the text, as SaveCellEdit does for the IDs.
void AddRows(EditView::Combo& c, const ChoiceLists::List& rows) {
  for (const auto& r : rows) c.Add(r.text);
}

bool Within(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Quick call and contact references by their 1-based numbers.
bool QuickCallInUse(const std::array<QiuckCall, Frm_OneKey_Core::kQuickCalls>& q, int32_t n) {
  // The range test comes first because it guards the index: number 4 reads element 3, while 0 and
  // 5 are answered without touching the array.
  return Within(n, 1, Frm_OneKey_Core::kQuickCalls) && q[static_cast<std::size_t>(n - 1)].Kind > 0;
}

bool ContactInUse(int32_t n) {
  return n >= 1 && n <= static_cast<int32_t>(Codeplug::Contacts(Data).size()) && Codeplug::Contacts(Data)[static_cast<std::size_t>(n - 1)].Valid > 0;
}

}  // namespace

// Gives the cells their full size once, titles and headers included, so the rest of the code can
// index them by row and column without growing them. A contact code of -1 stands for no contact.
Frm_OneKey_Core::Frm_OneKey_Core() {
  for (int g = 0; g < kGrids; ++g) {
    auto& cells = Cells[static_cast<std::size_t>(g)];
    cells.assign(static_cast<std::size_t>(kRows[static_cast<std::size_t>(g)]),
                 std::vector<std::string>(static_cast<std::size_t>(kCols[static_cast<std::size_t>(g)])));
  }
  RowContactCode.fill(-1);
}

const char* Frm_OneKey_Core::TabHelpKey(int tab) {
  static constexpr const char* kTags[] = {"AnalogQuickCall", "StateInformation", "HotKey"};
  return EditView::TagAt(kTags, tab);
}

void Frm_OneKey_Core::LoadCaptions() {
  Caption = T(30300);
  for (int t = 0; t < kGrids; ++t) TabCaption[static_cast<std::size_t>(t)] = T(30301 + t);
  CommandOK = T(90000);
  CommandCancel = T(90001);
  // Headers: text 30310 + 10 g + j; row titles: the row number, or the key's name.
  for (int g = 0; g < kGrids; ++g) {
    auto& cells = Cells[static_cast<std::size_t>(g)];
    // Grid 2, column 3 for instance takes text 30310 + 20 + 3 = 30333. A grid has ten numbers for
    // its headers, enough for the widest one with its 7 columns.
    for (int j = 0; j < kCols[static_cast<std::size_t>(g)]; ++j)
      cells[0][static_cast<std::size_t>(j)] = T(30310 + 10 * g + j);
    for (int i = 1; i < kRows[static_cast<std::size_t>(g)]; ++i)
      cells[static_cast<std::size_t>(i)][0] = g == 2 ? Mod_Show_CBL::GetKeyCodeText(i) : std::to_string(i);
  }
}

// Fills the lists whose items are the same for any row. Lists 1, 5 and 7 are left out: their items
// depend on the row or on other tables, so OpenEditor and OpenKeyEditor build them on opening. The
// numbers are not in rising order on purpose of position: text 30383 stands at position 3 of list
// 6, and 30360 at position 4, which are the stored call kinds 3 and 4.
void Frm_OneKey_Core::FillLists() {
  FillTexts(ComboBox1[0], {30350, 30351, 30352, 30353});
  FillTexts(ComboBox1[2], {30354, 30355});
  FillTexts(ComboBox1[3], {30350, 30370, 30371, 30372, 30373, 30374, 30375, 30376, 30377, 30378, 30379, 30380,
                           30381, 30382, 30384, 30385});
  FillTexts(ComboBox1[4], {30350, 30356, 30357});
  FillTexts(ComboBox1[6], {30350, 30358, 30359, 30383, 30360, 30361, 30362});
}

void Frm_OneKey_Core::Form_Load() {
  Mod_Edit::TextBatch batch;
  Unloaded = false;
  IsLoading = true;
  // With no grid noted, SaveCellEdit returns at once, so a focus change before the first editor
  // stores nothing.
  EditGrid = -1;
  EditRow.fill(0);
  EditCol.fill(0);
  LoadCaptions();
  FillLists();
  // ShowKeyRow sets the locks of columns 2 to 6 just for the kinds it knows. A row with another
  // kind keeps what is set here, which is open.
  for (auto& row : Locked) row.fill(false);
  EditQuickCallList = Codeplug::DataHead(Data).QuickCallList;
  EditStatusInfoList = Codeplug::DataHead(Data).StatusInfoList;
  EditOneKeyList = Codeplug::DataHead(Data).OneKeyList;
  // Needs both the lists and the copies from above: the cell texts are looked up in the lists by
  // the numbers in the copies.
  ShowAllRows();
  HideEditors();
  IsLoading = false;
}

// ---- showing rows -------------------------------------------------------------------------

int Frm_OneKey_Core::ContactCallType(int key) const {
  if (key < 0 || key >= kKeys) return -1;
  // CallList counts from 1, so 0 becomes -1 and is turned away below. The subtraction is done in
  // 64 bits so that even the lowest stored number cannot overflow.
  const int64_t p = static_cast<int64_t>(EditOneKeyList[static_cast<std::size_t>(key)].CallList) - 1;
  if (p < 0 || p >= static_cast<int64_t>(Codeplug::Contacts(Data).size())) return -1;
  const Contact& c = Codeplug::Contacts(Data)[static_cast<std::size_t>(p)];
  if (c.Valid < 1) return -1;
  return Mod_Update::CallTypeToOneKeyType(c.Call_Type);
}

// Besides returning the text, this refreshes RowContactCode and RowContactTypeText of the key,
// from which OpenKeyEditor later builds the tool tip of the contact button. The code is reset
// first, so a key without a contact does not keep the one of an earlier target.
std::string Frm_OneKey_Core::GetCallTargetText(int key) {
  const auto k = static_cast<std::size_t>(key);
  const OneKeys& o = EditOneKeyList[k];
  RowContactCode[k] = -1;
  if (o.CallList <= 0 || o.CallAttr == 0) {
    RowContactTypeText[k].clear();
    return T(30350);
  }
  if (o.CallAttr == 1)
    return QuickCallInUse(EditQuickCallList, o.CallList) ? "QuickCall " + std::to_string(o.CallList) : T(30350);
  if (o.CallAttr == 2) {
    // The contact lookups count from 0 while CallList counts from 1: CallList 5 asks for contact
    // 4.
    const int32_t p = o.CallList - 1;
    RowContactCode[k] = Mod_Show_CBL::GetContactId(p);
    RowContactTypeText[k] = Mod_Show_CBL::GetContactCallTypeText(p);
    return Mod_Show_CBL::GetContactName(p);
  }
  return std::string();
}

// Content_ID counts from 1 in a table chosen by CallKind: 4 reads the prepared messages, 6 the
// status texts of the working copy, so a status edited in this dialog shows before OK. A number
// past the table, an entry not valid or another call kind gives the text of item 0, for instance
// CallKind 6 with Content_ID 33, since there are 32 status entries.
std::string Frm_OneKey_Core::GetContentText(int key) const {
  const OneKeys& o = EditOneKeyList[static_cast<std::size_t>(key)];
  if (o.Content_ID >= 1) {
    if (o.CallKind == 4 && o.Content_ID <= static_cast<int>(Codeplug::PreSMSs(Data).size())) {
      const SMSData& m = Codeplug::PreSMSs(Data)[static_cast<std::size_t>(o.Content_ID - 1)];
      if (m.Valid > 0) return Mod_Edit::CrLfToBar(m.Context);
    }
    if (o.CallKind == 6 && o.Content_ID <= kStatus) {
      const StatusInformation& s = EditStatusInfoList[static_cast<std::size_t>(o.Content_ID - 1)];
      if (s.Valid > 0) return Mod_Edit::CrLfToBar(s.Content);
    }
  }
  return T(30350);
}

// Renders the record of one key, then derives the locks from it. The record is taken by non-const
// reference because the last step may correct its CallKind.
void Frm_OneKey_Core::ShowKeyRow(int row) {
  const int key = row - 1;
  OneKeys& o = EditOneKeyList[static_cast<std::size_t>(key)];
  auto& cells = Cells[2][static_cast<std::size_t>(row)];
  // A stored number outside its list is shown as the first item, but the record keeps the number
  // until the cell is edited.
  cells[1] = ListText(ComboBox1[2], o.Kind);
  cells[2] = ListText(ComboBox1[3], o.MenuType);
  cells[3] = ListText(ComboBox1[4], o.CallAttr);
  cells[4] = GetCallTargetText(key);
  cells[5] = ListText(ComboBox1[6], o.CallKind);
  cells[6] = GetContentText(key);

  // Which cells follow from the values already chosen (column 1 is always open).
  auto set = [&](int col, bool open) { SetCellEnabled(2, row, col, open); };
  // Kind 1 leaves the menu entry open and locks the call columns; kind 0 does the reverse and goes
  // on to look at the call target kind.
  if (o.Kind == 1) {
    set(2, true);
    for (int c = 3; c <= 6; ++c) set(c, false);
  } else if (o.Kind == 0) {
    set(2, false);
    set(3, true);
    // The further columns open step by step. CallAttr 1 opens the target alone. CallAttr 2 with
    // CallKind 1 opens the target and the call kind, and with CallKind 4 or 6 the content as well,
    // because just these two have a list of contents.
    if (o.CallAttr == 0) {
      for (int c = 4; c <= 6; ++c) set(c, false);
    } else if (o.CallAttr == 1) {
      set(4, true);
      set(5, false);
      set(6, false);
    } else if (o.CallAttr == 2) {
      set(4, true);
      set(5, true);
      set(6, o.CallKind == 4 || o.CallKind == 6);
    }
  }

  // A call of the contact's type follows the contact as it is now.
  if (o.Kind == 0 && o.CallAttr == 2 && Within(o.CallKind, 1, 3)) {
    // The type runs from -1 to 2, so adding 1 gives 0 for no usable contact and 1 to 3 otherwise.
    // A key stored with kind 1 whose contact is now private (type 1) becomes kind 2. The locks set
    // above stay right, since column 6 is locked for 0 to 3 alike. The change lands in the working
    // copy and reaches Data with OK.
    o.CallKind = static_cast<int16_t>(ContactCallType(key) + 1);
    cells[5] = ListText(ComboBox1[6], o.CallKind);
  }
}

void Frm_OneKey_Core::ShowRow(int g, int row) {
  // The header row and numbers outside the grid are ignored; beyond this point row - 1 is a valid
  // index into the table.
  if (g < 0 || g >= kGrids || row < 1 || row >= kRows[static_cast<std::size_t>(g)]) return;
  if (g == 0) {
    const QiuckCall& q = EditQuickCallList[static_cast<std::size_t>(row - 1)];
    auto& cells = Cells[0][static_cast<std::size_t>(row)];
    cells[1] = ListText(ComboBox1[0], q.Kind);
    cells[2] = q.Call_ID > 0 ? std::to_string(q.Call_ID) : T(30350);
  } else if (g == 1) {
    const StatusInformation& s = EditStatusInfoList[static_cast<std::size_t>(row - 1)];
    // An entry not marked valid shows an empty cell although its old text may still be in the
    // record.
    Cells[1][static_cast<std::size_t>(row)][1] = s.Valid > 0 ? ModShowFreFun::RTrimNul(s.Content) : std::string();
  } else {
    ShowKeyRow(row);
  }
}

// For the keys this also sets the locks and brings call kinds into line with their contacts, so
// loading the dialog can already alter the working copy.
void Frm_OneKey_Core::ShowAllRows() {
  for (int g = 0; g < kGrids; ++g)
    for (int r = 1; r < kRows[static_cast<std::size_t>(g)]; ++r) ShowRow(g, r);
}

// Grid 2 is the one with locks; calls for the others do nothing. The flag is stored inverted, so a
// cleared table means that the cells are open.
void Frm_OneKey_Core::SetCellEnabled(int g, int row, int col, bool enabled) {
  if (g != 2 || row < 0 || row > kKeys || col < 0 || col >= 7) return;
  Locked[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = !enabled;
}

bool Frm_OneKey_Core::IsCellEnabled(int g) const {
  if (g != 2) return true;
  const int r = CurRow[2], c = CurCol[2];
  if (r < 0 || r > kKeys || c < 0 || c >= 7) return false;
  return !Locked[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}

// ---- lists of the editors --------------------------------------------------------------

void Frm_OneKey_Core::ShowCBL_QCall(EditView::Combo& combo) const {
  // Quick calls without a kind are skipped, so a position does not tell the number: with 1 and 3
  // in use, position 2 is "QuickCall 3". SaveKeyEdit therefore reads the number after the blank,
  // and the wording has to keep that blank.
  combo.Clear();
  combo.Add(T(30350));
  for (int i = 1; i <= kQuickCalls; ++i)
    if (EditQuickCallList[static_cast<std::size_t>(i - 1)].Kind > 0) combo.Add("QuickCall " + std::to_string(i));
}

// The items are ID numbers, not the message texts the cell shows. The chosen ID becomes
// Content_ID, which GetContentText then uses as a position counted from 1.
void Frm_OneKey_Core::InitCBList_Content(EditView::Combo& combo, int kind) const {
  combo.Clear();
  combo.Add(T(30350));
  if (kind == 4) {
    for (const SMSData& m : Codeplug::PreSMSs(Data))
      if (m.Valid > 0) combo.Add(std::to_string(m.ID));
  } else if (kind == 6) {
    for (const StatusInformation& s : EditStatusInfoList)
      if (s.Valid > 0) combo.Add(std::to_string(s.ID));
  }
}

// Builds the shorter list of call kinds that suits the contact: item 0, the one kind matching its
// type, and items 4 to 6. Type 1 gives the full list's items 0, 2, 4, 5 and 6; type -1 leaves the
// matching kind out.
void Frm_OneKey_Core::FillCallKindList(int t) {
  ComboBox2.Clear();
  const EditView::Combo& all = ComboBox1[6];
  auto copy = [&](int i) { ComboBox2.Add(ListText(all, i)); };
  copy(0);
  if (t >= 0) copy(t + 1);
  for (int i : {4, 5, 6}) copy(i);
}

// ---- editors ---------------------------------------------------------------------------

void Frm_OneKey_Core::SetCurrentCell(int g, int row, int col) {
  // Row 0 and column 0 are accepted as a current cell, since the cursor may stand on a header or
  // title; OpenEditor refuses them.
  if (g < 0 || g >= kGrids) return;
  if (row < 0 || row >= kRows[static_cast<std::size_t>(g)] || col < 0 || col >= kCols[static_cast<std::size_t>(g)]) return;
  CurRow[static_cast<std::size_t>(g)] = row;
  CurCol[static_cast<std::size_t>(g)] = col;
}

bool Frm_OneKey_Core::EditorShown() const {
  for (bool f : Frame_Combo1)
    if (f) return true;
  return Frame_Combo2 || Frame_Text1 || Frame_Command_Contact;
}

void Frm_OneKey_Core::OpenEditor(int g) {
  if (g < 0 || g >= kGrids) return;
  // The grid took the focus from an open editor first.
  SaveCellEdit();
  // Read after the save, because storing the previous editor may change the locks of this row,
  // which IsCellEnabled tests next.
  const int row = CurRow[static_cast<std::size_t>(g)], col = CurCol[static_cast<std::size_t>(g)];
  if (row < 1 || col < 1 || !IsCellEnabled(g)) return;
  const std::string& cell = Cells[static_cast<std::size_t>(g)][static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  if (g == 0 && col == 1) {
    // The stored choice is found again through the text in the cell; a text not in the list
    // selects the first item.
    ComboBox1[0].index = ComboRules::FindOrFirst(ComboBox1[0], cell);
    Frame_Combo1[0] = true;
    FocusRequest = Focus::Combo1;
    FocusCombo1 = 0;
  } else if (g == 0 && col == 2) {
    // The list of IDs depends on the kind chosen in column 1. With kind 0 there is nothing to
    // number, so no editor opens.
    const int kind = EditQuickCallList[static_cast<std::size_t>(row - 1)].Kind;
    if (kind >= 1) {
      EditView::Combo& c = ComboBox1[1];
      c.Clear();
      c.Add(T(30350));
      ChoiceLists::List ids;
      if (kind == 1) Mod_Show_CBL::AddDtmfIdItems(ids);
      if (kind == 2) Mod_Show_CBL::Add2ToneIdItems(ids);
      if (kind == 3) Mod_Show_CBL::Add5ToneIdItems(ids);
      AddRows(c, ids);
      c.index = ComboRules::FindOrFirst(c, cell);
      Frame_Combo1[1] = true;
      FocusRequest = Focus::Combo1;
      FocusCombo1 = 1;
    }
  } else if (g == 1 && col == 1) {
    TextBox1 = cell;
    Frame_Text1 = true;
    FocusRequest = Focus::Text1;
  } else if (g == 2) {
    OpenKeyEditor(row, col);
  }
  // The cell is noted just when an editor really opened. Otherwise the former cell stays noted,
  // which does no harm: its frames are hidden, so SaveCellEdit finds nothing to store.
  if (EditorShown()) {
    EditGrid = g;
    EditRow[static_cast<std::size_t>(g)] = row;
    EditCol[static_cast<std::size_t>(g)] = col;
  }
}

// Columns 1 to 3 use the list one number higher, so column 3 opens ComboBox1[4]. Column 4 opens
// the contact button or the quick call list, depending on CallAttr, column 5 the shortened
// ComboBox2 and column 6 list 7.
void Frm_OneKey_Core::OpenKeyEditor(int row, int col) {
  const int key = row - 1;
  const OneKeys& o = EditOneKeyList[static_cast<std::size_t>(key)];
  const std::string& cell = Cells[2][static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  auto combo = [&](int k) {
    Frame_Combo1[static_cast<std::size_t>(k)] = true;
    FocusRequest = Focus::Combo1;
    FocusCombo1 = k;
  };
  switch (col) {
    case 1: case 2: case 3: {
      EditView::Combo& c = ComboBox1[static_cast<std::size_t>(col + 1)];
      c.index = ComboRules::FindOrFirst(c, cell);
      combo(col + 1);
      break;
    }
    case 4:
      if (o.CallAttr == 2) {
        Command_Contact.caption = cell;
        // The tool tip is more than a hint: SaveKeyEdit looks the contact up by this text, so its
        // form of code, blank and type has to stay the one FindContactByCaption expects.
        Command_Contact.toolTip =
            std::to_string(RowContactCode[static_cast<std::size_t>(key)]) + " " + RowContactTypeText[static_cast<std::size_t>(key)];
        Frame_Command_Contact = true;
        FocusRequest = Focus::Command_Contact;
      } else if (o.CallAttr == 1) {
        ShowCBL_QCall(ComboBox1[5]);
        ComboBox1[5].index = ComboRules::FindOrFirst(ComboBox1[5], cell);
        combo(5);
      }
      break;
    case 5:
      FillCallKindList(ContactCallType(key));
      // Goes through ChooseCombo2 instead of setting the index, so that list 6, from which
      // SaveKeyEdit stores, has the same choice even when the person changes nothing.
      ChooseCombo2(ComboRules::FindOrFirst(ComboBox2, cell));
      Frame_Combo2 = true;
      FocusRequest = Focus::Combo2;
      break;
    case 6:
      if (o.CallKind == 4 || o.CallKind == 6) {
        InitCBList_Content(ComboBox1[7], o.CallKind);
        // Searched by number because the list holds IDs while the cell shows the text of the
        // message.
        ComboBox1[7].index = ComboRules::FindOrFirst(ComboBox1[7], std::to_string(o.Content_ID));
        combo(7);
      }
      break;
    default: break;
  }
}

// Moves the selection and nothing else; the record follows when SaveCellEdit runs.
void Frm_OneKey_Core::ChooseCombo1(int k, int position) {
  if (k < 0 || k >= static_cast<int>(ComboBox1.size())) return;
  EditView::Combo& c = ComboBox1[static_cast<std::size_t>(k)];
  if (position < 0 || position >= static_cast<int>(c.items.size())) return;
  c.index = position;
}

void Frm_OneKey_Core::ChooseCombo2(int position) {
  if (position < 0 || position >= static_cast<int>(ComboBox2.items.size())) return;
  ComboBox2.index = position;
  // The call kind list offered stands for the full list: the same text chosen there.
  ComboBox1[6].index = ComboRules::FindOrFirst(ComboBox1[6], ComboBox2.Text());
}

const std::string& Frm_OneKey_Core::SetTextBox1(std::string_view text) {
  // The length is measured without the blanks at both ends. A text that fits is kept as typed,
  // blanks included, so a blank before the next word survives; one too long is trimmed and then
  // cut.
  std::string_view t = text;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  if (ModShowFreFun::IsStrTooLong(t, kStatusBytes))
    TextBox1 = ModPubFun::LeftByteStr(t, kStatusBytes);
  else
    TextBox1 = std::string(text);
  return TextBox1;
}

void Frm_OneKey_Core::Command_Contact_Click() {
  // The picker offers a first entry for no contact, which clears the target when stored.
  if (!Picker::PickForButton(Command_Contact, true, ShowContactPicker)) return;
  // This is the row the editor was opened for, not the current row of the grid. CallList stays as
  // it is for now: SaveKeyEdit takes the target from the button when the editor is stored.
  const int row = EditRow[2];
  if (row >= 1 && row <= kKeys) {
    RowContactCode[static_cast<std::size_t>(row - 1)] = Picker::PickerContactId;
    RowContactTypeText[static_cast<std::size_t>(row - 1)] = Picker::PickerCallTypeText;
  }
}

// Because SaveCellEdit stores nothing for a hidden frame, clearing the flags is enough to drop an
// edit; the noted cell may stay.
void Frm_OneKey_Core::HideEditors() {
  Frame_Combo1.fill(false);
  Frame_Combo2 = false;
  Frame_Text1 = false;
  Frame_Command_Contact = false;
}

// ---- storing ---------------------------------------------------------------------------

void Frm_OneKey_Core::SaveKeyEdit(int row, int col) {
  // The cases look at their frame first, since SaveCellEdit also runs on focus changes with no
  // editor open. Without that test an old list index would overwrite the record.
  OneKeys& o = EditOneKeyList[static_cast<std::size_t>(row - 1)];
  switch (col) {
    case 1:
      if (Frame_Combo1[2]) o.Kind = static_cast<int16_t>(ComboBox1[2].index);
      break;
    case 2:
      if (Frame_Combo1[3]) o.MenuType = static_cast<int16_t>(ComboBox1[3].index);
      break;
    case 3:
      if (!Frame_Combo1[4]) break;
      // Stored before the target is judged, as the meaning of CallList depends on it. Number 9 is
      // past the 4 quick calls, so a change to CallAttr 1 clears it to 0; a change to 2 keeps it
      // if contact 9 is in use.
      o.CallAttr = static_cast<int16_t>(ComboBox1[4].index);
      // The target stays when the new list has an entry of that number in use.
      if (o.CallAttr == 0) o.CallList = 0;
      else if (o.CallAttr == 1 && !QuickCallInUse(EditQuickCallList, o.CallList)) o.CallList = 0;
      else if (o.CallAttr == 2 && !ContactInUse(o.CallList)) o.CallList = 0;
      break;
    case 4:
      if (!Frame_Combo1[5] && !Frame_Command_Contact) break;
      if (o.CallAttr == 1) {
        const EditView::Combo& c = ComboBox1[5];
        const std::string& text = c.Text();
        // In "QuickCall 3" the blank is at 9 and the rest gives 3. The none entry is told by index
        // 0 and not by its text, which may contain a blank itself.
        const std::size_t blank = text.find(' ');
        o.CallList = c.index == 0 || blank == std::string::npos
                         ? 0
                         : ModPubFun::StrToLongDef(std::string_view(text).substr(blank + 1), 0);
      } else if (o.CallAttr == 2) {
        o.CallList = Mod_Show_CBL::FindContactByCaption(Command_Contact.toolTip) + 1;
      } else {
        o.CallList = 0;
      }
      break;
    case 5:
      if (Frame_Combo2) o.CallKind = static_cast<int16_t>(ComboBox1[6].index);
      break;
    case 6:
      if (!Frame_Combo1[7]) break;
      // The none entry stores 0 whatever its wording.
      if ((o.CallKind == 4 || o.CallKind == 6) && ComboBox1[7].index > 0)
        o.Content_ID = static_cast<int16_t>(ModPubFun::StrToLongDef(ComboBox1[7].Text(), 0));
      else
        o.Content_ID = 0;
      break;
    default: break;
  }
}

// Stores the open editor into the working copy and closes it. A second call in a row changes
// nothing, as the frames are hidden by then; that lets focus events and OK call it freely.
void Frm_OneKey_Core::SaveCellEdit() {
  if (EditGrid < 0 || EditGrid >= kGrids) return;
  const auto g = static_cast<std::size_t>(EditGrid);
  const int row = EditRow[g], col = EditCol[g];
  if (row <= 0 || col <= 0 || row >= kRows[g] || col >= kCols[g]) return;
  if (EditGrid == 0 && col == 1 && Frame_Combo1[0]) {
    QiuckCall& q = EditQuickCallList[static_cast<std::size_t>(row - 1)];
    q.Kind = static_cast<int16_t>(ComboBox1[0].index);
    // The ID survives a change of kind only when the new kind's entry of that number is used.
    switch (q.Kind) {
      case 1: q.Call_ID = Mod_List_Fun::GetValidDtmfId(q.Call_ID); break;
      case 2: q.Call_ID = Mod_List_Fun::GetValid2ToneId(q.Call_ID); break;
      case 3: q.Call_ID = Mod_List_Fun::GetValid5ToneId(q.Call_ID); break;
      default: q.Call_ID = 0; break;
    }
  } else if (EditGrid == 0 && col == 2 && Frame_Combo1[1]) {
    const EditView::Combo& c = ComboBox1[1];
    EditQuickCallList[static_cast<std::size_t>(row - 1)].Call_ID =
        c.index > 0 ? static_cast<int16_t>(ModPubFun::StrToLongDef(c.Text(), 0)) : int16_t{0};
  } else if (EditGrid == 1 && col == 1 && Frame_Text1) {
    StatusInformation& s = EditStatusInfoList[static_cast<std::size_t>(row - 1)];
    const std::string t = ModShowFreFun::RTrimNul(TextBox1);
    if (!t.empty()) {
      s.Valid = 1;
      std::u16string u = Utf::ToU16(t);
      // The closing zero is stored as part of the text, so 5 letters hand 6 characters to Set.
      u.push_back(u'\0');
      s.Content.Set(std::u16string_view(u));
    } else {
      s.Valid = 0;   // the old text stays
    }
  } else if (EditGrid == 2) {
    SaveKeyEdit(row, col);
  }
  HideEditors();
  // Redraws from the record, which also updates the cells that depend on the stored one: a new
  // call target kind changes the target, the call kind and the locks of its row.
  ShowRow(EditGrid, row);
}

void Frm_OneKey_Core::SSTab1_Click(int tab) {
  if (tab < 0 || tab >= kGrids) return;
  CurrentTab = tab;
  TabTag = TabHelpKey(tab);
}

void Frm_OneKey_Core::SSTab1_GotFocus() {
  TabTag = TabHelpKey(CurrentTab);
  SaveCellEdit();
}

void Frm_OneKey_Core::CommandOK_Click() {
  // OK chosen by the Enter key never focuses the button: store the open editor here.
  SaveCellEdit();
  Codeplug::DataHead(Data).QuickCallList = EditQuickCallList;
  Codeplug::DataHead(Data).StatusInfoList = EditStatusInfoList;
  Codeplug::DataHead(Data).OneKeyList = EditOneKeyList;
  Unloaded = true;
}
