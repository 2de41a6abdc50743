/*
 * Edits one receive group list by moving contacts between a member list, ListView1_1, and a list
 * of available contacts, ListView1_0. ShowData copies the record into Work and fills the members
 * first, because the contact list leaves out IDs that are already members. SaveRecord turns the
 * IDs back into contact indices and writes the record to the codeplug. Each list view holds an ID
 * once, and a clash while filling sets UnloadPending, which arms the timer and blocks saving.
 */
#include "editors/core/gcall_editor.h"

#include <algorithm>

#include "lists/list_kinds.h"
#include "lists/list_update.h"
#include "lists/unique_names.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/records/contact.h"
#include "platform/ui.h"

namespace {

using TextRules::Keys;

// Letters compared without their case (ASCII; other characters as they are).
int CompareFolded(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Unsigned bytes make non-ASCII characters sort after ASCII ones whether or not char is
    // signed.
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return x < y ? -1 : 1;
  }
  // When one name is the beginning of the other, the shorter goes first: "Team" before "Team 1".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

// ---- the sorted list views ----------------------------------------------------------------

bool Frm_X_GCall_Core::NameBefore(const Item& a, const Item& b) {
  // Names equal apart from case are ordered by their bytes, so "Alpha" precedes "alpha", and equal
  // names by ID. As IDs are unique within a view, the order does not depend on how items were
  // added.
  if (const int c = CompareFolded(a.name, b.name)) return c < 0;
  if (a.name != b.name) return a.name < b.name;
  return a.code < b.code;
}

// Places the item by binary search, so the view must already be sorted. An ID that is present is
// refused and nothing changes.
bool Frm_X_GCall_Core::ListView::Add(const std::string& name, int32_t code) {
  if (!keys_.insert(code).second) return false;
  Item item{name, code, false};
  const auto at = std::upper_bound(items_.begin(), items_.end(), item, NameBefore);
  const int pos = static_cast<int>(at - items_.begin());
  items_.insert(at, std::move(item));
  // The current item is held as a position, so an insertion at or before it moves it along: with 4
  // current, inserting at 2 makes it 5. The value -1 stays.
  if (current >= pos) ++current;
  ++rev;
  return true;
}

// For filling in bulk: the order is not kept, so Sort must follow before Add is used.
bool Frm_X_GCall_Core::ListView::Append(const std::string& name, int32_t code) {
  if (!keys_.insert(code).second) return false;
  items_.push_back({name, code, false});
  ++rev;
  return true;
}

// Leaves current as it is, which suits its use after Clear and the appends, when nothing is
// current.
void Frm_X_GCall_Core::ListView::Sort() {
  std::stable_sort(items_.begin(), items_.end(), NameBefore);
  ++rev;
}

void Frm_X_GCall_Core::ListView::RemoveAt(int position) {
  if (position < 0 || position >= Count()) return;
  // The ID must go with the item, or Add would refuse it when the contact comes back.
  keys_.erase(items_[static_cast<std::size_t>(position)].code);
  items_.erase(items_.begin() + position);
  if (current == position) current = -1;
  else if (current > position) --current;
  ++rev;
}

int Frm_X_GCall_Core::ListView::Find(int32_t code) const {
  if (!HasKey(code)) return -1;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].code == code) return static_cast<int>(i);
  return -1;
}

// Returns the tagged items in list order and keeps the rest in theirs. Positions beyond the end of
// the tag list count as untagged. The current position is dropped because the remaining items
// shift, so the caller has to set it again.
std::vector<Frm_X_GCall_Core::Item> Frm_X_GCall_Core::ListView::Extract(const std::vector<char>& tagged) {
  std::vector<Item> out, kept;
  kept.reserve(items_.size());
  for (std::size_t p = 0; p < items_.size(); ++p) {
    if (p < tagged.size() && tagged[p]) {
      keys_.erase(items_[p].code);
      out.push_back(std::move(items_[p]));
    } else {
      kept.push_back(std::move(items_[p]));
    }
  }
  items_ = std::move(kept);
  current = -1;
  ++rev;
  return out;
}

void Frm_X_GCall_Core::ListView::Clear() {
  items_.clear();
  keys_.clear();
  current = -1;
  ++rev;
}

// ---- the editor ---------------------------------------------------------------------------

Frm_X_GCall_Core::Frm_X_GCall_Core() : ListEditorFrame(ListKinds::GroupLists, static_cast<int>(kGroupLists), 21500) {
  FormName = "Frm_X_GCall";
  HelpTag = "FrmReceiveGroupCallList";
  AddBox("Text1", 21503, 16, Keys::Any);
}

void Frm_X_GCall_Core::ShowData() {
  UnloadPending = false;
  timerArmed_ = false;
  Label3_0 = T(21501);
  Label3_1 = T(21502);
  Work = Codeplug::GCalls(Data)[static_cast<std::size_t>(Index())];
  // The order of these two calls matters: the contact list asks the member list which IDs to leave
  // out.
  FillGroupMemberList();
  FillGroupContactList();
  Text1[0].text = Work.Valid < 1 ? Mod_Batch::DefaultGroupListName(Index()) : ModShowFreFun::RTrimNul(Work.G_Name);
  // Armed only after both lists were tried, so a failure in either one leads to the unload.
  timerArmed_ = UnloadPending;
}

void Frm_X_GCall_Core::FillGroupMemberList() {
  ListView1_1.Clear();
  // A count beyond the slots is held to them.
  const int count = std::clamp<int>(Work.G_Count, 0, kCapacity);
  for (int d = 0; d < count; ++d) {
    // The record stores contact indices but the view is keyed by ID. Two different indices with
    // the same ID therefore clash, and that ends the filling.
    const int32_t c = Work.G_Call[static_cast<std::size_t>(d)];
    const std::string name = Mod_Show_CBL::GetContactName(c);
    if (name.empty()) continue;  // outside the list, or not in use
    if (!ListView1_1.Append(name, Mod_Show_CBL::GetContactId(c))) {
      BuildFailed(c, true);
      break;
    }
  }
  ListView1_1.Sort();
}

void Frm_X_GCall_Core::FillGroupContactList() {
  ListView1_0.Clear();
  const auto& contacts = Codeplug::Contacts(Data);
  for (std::size_t j = 0; j < contacts.size(); ++j) {
    const Contact& c = contacts[j];
    // Only contacts in use with call type 1 are offered.
    if (c.Valid <= 0 || c.Call_Type != 1) continue;
    if (ListView1_1.HasKey(c.Code)) continue;  // a member by its ID
    if (!ListView1_0.Append(ModShowFreFun::RTrimNul(c.Name), c.Code)) {
      BuildFailed(static_cast<int32_t>(j), false);
      break;
    }
  }
  ListView1_0.Sort();
}

int32_t Frm_X_GCall_Core::FindDuplicateContact(int32_t c) {
  const auto& contacts = Codeplug::Contacts(Data);
  if (c < 0 || static_cast<std::size_t>(c) >= contacts.size()) return -1;
  const Contact& x = contacts[static_cast<std::size_t>(c)];
  for (std::size_t o = 0; o < contacts.size(); ++o)
    if (static_cast<int32_t>(o) != c && contacts[o].Call_Type == x.Call_Type && contacts[o].Code == x.Code)
      return static_cast<int32_t>(o);
  return -1;
}

// Names both contacts when another one shares the type and ID. Indices 4 and 9 appear as numbers 5
// and 10.
void Frm_X_GCall_Core::BuildFailed(int32_t c, bool memberList) {
  UnloadPending = true;
  std::string text = "Show Contact List Error";
  const int32_t o = FindDuplicateContact(c);
  if (o >= 0) {
    const std::string id = std::to_string(Mod_Show_CBL::GetContactId(c));
    const std::string no = T(10500);
    text += ":" + id + "\r\n" + T(12005) + " ";
    if (memberList) text += no + std::to_string(o + 1) + "," + no + std::to_string(c + 1);
    else text += no + "--" + std::to_string(o + 1) + "  " + no + "--" + std::to_string(c + 1);
  }
  UI::MsgBox(text, UI::Buttons::OK);
}

// Gives true once per arming, so the caller acts on a failed build a single time.
bool Frm_X_GCall_Core::Timer_Unload_Timer() {
  if (!timerArmed_) return false;
  timerArmed_ = false;
  return true;
}

void Frm_X_GCall_Core::CommandIn_Click() {
  ListView& from = ListView1_0;
  if (from.current < 0 || from.current >= from.Count()) {
    Message(99002);
    return;
  }
  // The first selected items, in list order, as far as there is room.
  const int free = kCapacity - ListView1_1.Count();
  std::vector<char> tagged(static_cast<std::size_t>(from.Count()), 0);
  int n = 0;
  // With two free slots and five items selected, the first two in list order are tagged and the
  // others stay where they are.
  for (int p = 0; p < from.Count() && n < free; ++p)
    if (from.Items()[static_cast<std::size_t>(p)].selected) {
      tagged[static_cast<std::size_t>(p)] = 1;
      ++n;
    }
  if (n == 0) return;  // full, or nothing selected
  // The current item moves to the first untagged one after it, else before it.
  int current = from.current;
  if (tagged[static_cast<std::size_t>(current)]) {
    int next = -1;
    for (int p = current + 1; p < from.Count() && next < 0; ++p)
      if (!tagged[static_cast<std::size_t>(p)]) next = p;
    for (int p = current - 1; p >= 0 && next < 0; --p)
      if (!tagged[static_cast<std::size_t>(p)]) next = p;
    current = next;
  }
  // Extracting shifts the positions, so the item is remembered by its ID and looked up again
  // afterwards. If position 5 is current and positions 1 and 2 leave, it is found at 3.
  const int32_t currentCode = current >= 0 ? from.Items()[static_cast<std::size_t>(current)].code : 0;
  for (const Item& it : from.Extract(tagged)) ListView1_1.Add(it.name, it.code);
  from.current = current >= 0 ? from.Find(currentCode) : -1;
}

void Frm_X_GCall_Core::CommandOut_Click() {
  ListView& members = ListView1_1;
  const int p = members.current;
  if (p < 0 || p >= members.Count()) {
    Message(99003);
    return;
  }
  const Item item = members.Items()[static_cast<std::size_t>(p)];
  ListView1_0.Add(item.name, item.code);
  const int count = members.Count();
  // Worked out from the count before removal: of three members, removing position 1 leaves 1
  // current, removing position 2 goes to 0, and removing a sole member leaves none.
  int next = -1;
  if (p + 1 < count) next = p;       // the member after it takes its place
  else if (count >= 2) next = 0;     // the last one: the first member
  members.RemoveAt(p);
  // Must come after RemoveAt, which resets current to -1 when the current item goes.
  members.current = next;
}

bool Frm_X_GCall_Core::SaveRecord() {
  // A dialog whose lists could not be built stores nothing.
  if (UnloadPending) return false;
  // Changes go into a copy, so a refused name leaves Work as it was.
  GCall_List g = Work;
  const int32_t index = Index();
  int32_t count = 0;
  if (ListView1_1.Count() > 0) {
    std::string name = BoxText(0);
    if (name.empty()) name = Mod_Batch::DefaultGroupListName(index);
    if (!Mod_Show_CBL::IsNameUnique(index, ListKinds::GroupLists, std::string_view(name))) {
      Message(99000);
      return false;
    }
    g.G_Name.Set(std::string_view(name));
    for (const Item& it : ListView1_1.Items()) {
      // An ID that no longer leads to a contact is left out. The count rises only for stored
      // members, so the slots fill without gaps and G_Count can be lower than the number of rows.
      const int32_t k = Mod_Show_CBL::FindGroupContactById(it.code);
      if (k >= 0 && count < kCapacity) g.G_Call[static_cast<std::size_t>(count++)] = k;
    }
  }
  g.G_Count = static_cast<int16_t>(count);
  g.Valid = count > 0 ? 1 : 0;
  // A list left without members goes out of use, so that the channels give it up.
  if (count == 0) g.G_Name.ClearBlank();
  Work = g;
  Codeplug::GCalls(Data)[static_cast<std::size_t>(index)] = Work;
  // Runs after the record is stored, so the channels are checked with its new Valid in place.
  Mod_Update::CheckChannelGroupRef(true);
  return true;
}
