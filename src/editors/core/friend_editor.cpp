/*
 * Edits the friend marks of the contact database as rows in memory and writes them back only on
 * OK. Form_Load fills the rows, a search leaves its hit in the shared FriendSearchResult, and the
 * add and remove buttons then change the rows. rows_ and listed_ must hold the same entries at all
 * times, the first as record numbers from 1 and the second as database indices from 0. OK compares
 * them with the stored marks.
 */
#include "editors/core/friend_editor.h"

#include <algorithm>
#include <utility>

#include "editors/core/text_rules.h"
#include "lists/friends.h"
#include "lists/value_text.h"
#include "model/conversions.h"
#include "model/rx_contacts.h"
#include "platform/ui.h"
#include "platform/utf.h"
#include "model/lang.h"

namespace {

std::string T(int n) { return Mod_Edit::OtherText(n); }
void Message(int n) { UI::MsgBox(T(n), UI::Buttons::OK); }

}  // namespace

void Frm_Friend_Core::Form_Load() {
  Caption = T(30900);
  Frame1 = T(30910);
  Label1 = T(30911);
  Label2[0].text = "ID";
  Label2[1].text = ModFunLang::GetLangText(20511, "OTHER");
  Label2[2].text = ModFunLang::GetLangText(20513, "OTHER");
  Command_Search.caption = T(30920);
  CommandIn.caption = ModFunLang::GetLangText(99670, "OTHER");
  CommandOut.caption = ModFunLang::GetLangText(99671, "OTHER");
  CommandOK.caption = T(90000);
  CommandCANCEL.caption = T(90001);
  CommandIn.enabled = false;

  Mod_Friend::Build_Friend_List();
  rows_.clear();
  listed_.clear();
  const int32_t count = Mod_Friend::FriendCount;
  // FriendCount may be larger than the row limit: 1,200 friends with a limit of 1,000 give 1,000
  // rows and a message about 200.
  const int32_t shown = std::min(count, Mod_Friend::kMaxListedFriends);
  rows_.reserve(static_cast<std::size_t>(shown));
  listed_.reserve(static_cast<std::size_t>(shown) * 2);
  for (int32_t i = 0; i < shown; ++i) {
    const int32_t index = Mod_Friend::FriendList[static_cast<std::size_t>(i)].Index;
    rows_.push_back(index + 1);
    listed_.insert(index);
  }
  // This snapshot lets OK tell a friend that had a row at the opening from one that never fitted.
  shownAtOpen_ = listed_;
  removed_.clear();
  overflow_ = count > shown;
  SelectedRow = rows_.empty() ? -1 : 0;
  ++rowsRev;
  // The result is shared outside this dialog, so a hit from an earlier use must not be left for
  // the add button to take.
  Mod_Friend::FriendSearchResult.Used = 0;
  // The friends beyond the rows are said once, with their number; OK leaves them alone.
  if (count > shown) UI::MsgBox(T(99129) + " (" + std::to_string(count - shown) + ")", UI::Buttons::OK);
}

std::string Frm_Friend_Core::RowText(int row, int column) const {
  if (row < 0 || row >= RowCount()) return {};
  const int32_t number = rows_[static_cast<std::size_t>(row)];
  if (column == 0) return std::to_string(number);
  const Contact& c = Codeplug::RX_Contacts(Data).Get(static_cast<std::size_t>(number - 1));
  switch (column) {
    case 1: return ModShowFreFun::RTrimNul(c.Name);
    case 2: return std::to_string(c.Code);
    case 3: return ModShowFreFun::RTrimNul(c.CallSign);
    default: return {};
  }
}

void Frm_Friend_Core::EditText(int i, const std::string& text) {
  if (i < 0 || i > 2) return;
  TextBox1[i].text = TextRules::LimitBytes(text, MaxLength[i]);
}

void Frm_Friend_Core::Command_Search_Click() {
  TextBox2.text.clear();
  // What the result box no longer shows cannot be added.
  CommandIn.enabled = false;
  Mod_Friend::FriendSearchResult.Used = 0;
  const Mod_Friend::FriendFilter filter(TextBox1[0].text, TextBox1[1].text, TextBox1[2].text);
  if (filter.Empty()) {
    Message(99126);
    return;
  }
  // The hit is read from the shared result only after a nonzero return; the add button stays
  // disabled otherwise.
  if (Mod_Friend::FindFriendCandidate(filter, listed_) == 0) {
    Message(99127);
    return;
  }
  const Mod_Friend::FriendEntry& hit = Mod_Friend::FriendSearchResult;
  TextBox2.text = T(10500) + ":" + std::to_string(hit.Index + 1) + "\r\n" + T(10501) + ":" + std::to_string(hit.Code) +
                  "\r\n" + T(10503) + ":" + Utf::ToU8(hit.Name) + "\r\n" + T(10506) + ":" + Utf::ToU8(hit.CallSign);
  CommandIn.enabled = true;
}

int16_t Frm_Friend_Core::AddFriendRow(int32_t index) {
  if (RowCount() >= Mod_Friend::kMaxListedFriends) {
    Message(99129);
    return 1;
  }
  // The insertion is also the duplicate test. The range checks come first, so an invalid index
  // never enters listed_.
  if (index < 0 || static_cast<std::size_t>(index) >= kRxContacts || !listed_.insert(index).second) {
    Message(99128);
    return 2;
  }
  rows_.push_back(index + 1);
  // An entry added again has a row once more, so it no longer counts as removed.
  removed_.erase(index);
  ++rowsRev;
  return 0;
}

void Frm_Friend_Core::CommandIn_Click() {
  if (!CommandIn.enabled || Mod_Friend::FriendSearchResult.Used == 0) return;
  if (AddFriendRow(Mod_Friend::FriendSearchResult.Index) == 0) {
    TextBox2.text.clear();
    CommandIn.enabled = false;
    SelectedRow = RowCount() - 1;
  }
}

void Frm_Friend_Core::CommandOut_Click() {
  if (SelectedRow < 0 || SelectedRow >= RowCount()) {
    Message(99026);
    return;
  }
  const int32_t index = rows_[static_cast<std::size_t>(SelectedRow)] - 1;
  listed_.erase(index);
  // Recorded even for a row added in this session. If that entry was a friend beyond the row
  // limit, OK would otherwise take it for an unlisted one and keep its mark.
  removed_.insert(index);
  // The following row moves into the freed position, so SelectedRow can stay: removing position 1
  // of three selects the former third row.
  rows_.erase(rows_.begin() + SelectedRow);
  ++rowsRev;
  // The next row, or the first when the last one went.
  if (rows_.empty()) SelectedRow = -1;
  else if (SelectedRow >= RowCount()) SelectedRow = 0;
}

void Frm_Friend_Core::CommandOK_Click() {
  // Marks go from every entry that is not a row, except the friends the dialog could not
  // list; the rows get theirs. Changes are collected first: a write may copy a chunk.
  std::vector<std::pair<std::size_t, uint8_t>> changes;
  Codeplug::RX_Contacts(Data).ForEachChunk([&](std::size_t first, std::size_t n, const Contact* recs) {
    for (std::size_t k = 0; k < n; ++k) {
      const Contact& c = recs[k];
      if (c.MyFriend == 0) continue;
      const auto i = static_cast<int32_t>(first + k);
      if (listed_.count(i)) continue;
      // A mark survives without a row only if friends were left out at the opening and this entry
      // is one of them, not removed since. A mark on an entry that IsFriend rejects is cleared.
      const bool unlisted = overflow_ && Mod_Friend::IsFriend(c) && !shownAtOpen_.count(i) && !removed_.count(i);
      if (!unlisted) changes.emplace_back(first + k, 0);
    }
  });
  for (auto [i, mark] : changes) Codeplug::RX_Contacts(Data).Mutable(i).MyFriend = mark;
  for (int32_t number : rows_) {
    const auto i = static_cast<std::size_t>(number - 1);
    // Reading first avoids asking for write access, and so a possible chunk copy, when the mark is
    // already right.
    if (Codeplug::RX_Contacts(Data).Get(i).MyFriend != 1) Codeplug::RX_Contacts(Data).Mutable(i).MyFriend = 1;
  }
}
