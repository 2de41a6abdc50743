// Speed of the contact editors at full size: 10,000 list contacts and 500,000 database
// entries in use. A contact save with its number and name checks, opening a free entry
// (its default name, also with 100,000 entries named "Contact n"), Previous/Next; the
// receive group list editor over 10,000 group calls; the friends dialog and the friend
// operations with 1,000 and 10,000 friends.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "editors/core/contact_editor.h"
#include "editors/core/friend_editor.h"
#include "editors/core/gcall_editor.h"
#include "lists/friends.h"
#include "lists/grid_labels.h"
#include "lists/list_kinds.h"
#include "model/codeplug.h"
#include "support/full_codeplug.h"

namespace {

// The full codeplug with `friends` private friends spread over the database and
// `contactNames` database entries named "Contact n"; the contact list all group calls.
void FullContacts(int friends, int contactNames) {
  static bool built = false;
  if (!built) {
    TestSupport::MakeFullCodeplug(Data, 1);
    built = true;
  }
  for (std::size_t i = 0; i < Data.Contacts.size(); ++i) {
    Contact& c = Data.Contacts[i];
    c.Valid = 1;
    c.Call_Type = 1;
    c.Code = static_cast<int32_t>(1000000 + i);
    c.Name.Set("Group " + std::to_string(i + 1));
  }
  const std::size_t step = Data.RX_Contacts.size() / static_cast<std::size_t>(friends > 0 ? friends : 1);
  for (std::size_t i = 0; i < Data.RX_Contacts.size(); ++i) {
    Contact& c = Data.RX_Contacts.Mutable(i);
    c.Valid = 1;
    c.Call_Type = 0;
    c.MyFriend = friends > 0 && i % step == 0 && i / step < static_cast<std::size_t>(friends) ? 1 : 0;
    if (static_cast<int>(i) < contactNames) c.Name.Set("Contact " + std::to_string(i + 1));
  }
  Data.RX_Contacts.Mutable(499999).Valid = 0;  // one free entry, at the end
  Mod_Edit::CurListKind = ListKinds::ContactDb;
}

std::unique_ptr<Frm_X_Contact_Core> OpenContact(int kind, int row, int page) {
  Mod_Edit::CurContactPage = static_cast<int16_t>(page);
  Mod_Edit::CurRow[static_cast<std::size_t>(kind)] = row;
  auto e = std::make_unique<Frm_X_Contact_Core>(kind);
  e->Form_Load();
  return e;
}

void BM_ContactSave(benchmark::State& state) {
  FullContacts(0, 0);
  const int kind = static_cast<int>(state.range(0));
  auto e = OpenContact(kind, 100, kind == 17 ? 12 : 0);
  for (auto _ : state) benchmark::DoNotOptimize(e->CommandOK_Click());
}
BENCHMARK(BM_ContactSave)->Arg(5)->Arg(17)->Unit(benchmark::kMillisecond);

void BM_ContactOpenFreeEntry(benchmark::State& state) {
  FullContacts(0, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto e = OpenContact(17, 20000, 24);
    benchmark::DoNotOptimize(e->Text1[1].text);
  }
}
BENCHMARK(BM_ContactOpenFreeEntry)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ContactNextAndPrevious(benchmark::State& state) {
  FullContacts(0, 0);
  const int kind = static_cast<int>(state.range(0));
  auto e = OpenContact(kind, 100, kind == 17 ? 12 : 0);
  for (auto _ : state) {
    e->Command_Next_Click();
    e->Command_Prev_Click();
  }
}
BENCHMARK(BM_ContactNextAndPrevious)->Arg(5)->Arg(17)->Unit(benchmark::kMillisecond);

void BM_GroupListOpen(benchmark::State& state) {
  FullContacts(0, 0);
  Frm_X_GCall_Core e;
  Mod_Edit::CurRow[15] = 1;
  for (auto _ : state) {
    e.Form_Load();
    benchmark::DoNotOptimize(e.ListView1_0.Count());
  }
}
BENCHMARK(BM_GroupListOpen)->Unit(benchmark::kMillisecond);

void BM_GroupListInAndOut(benchmark::State& state) {
  FullContacts(0, 0);
  Frm_X_GCall_Core e;
  Mod_Edit::CurRow[15] = 1;
  e.Form_Load();
  for (auto _ : state) {
    state.PauseTiming();
    while (e.ListView1_1.Count() > 0) {
      e.ListView1_1.current = 0;
      e.CommandOut_Click();
    }
    for (int p = 0; p < 64; ++p) e.ListView1_0.MutableItems()[static_cast<std::size_t>(p * 100)].selected = true;
    e.ListView1_0.current = 0;
    state.ResumeTiming();
    e.CommandIn_Click();
    e.ListView1_1.current = 10;
    e.CommandOut_Click();
  }
}
BENCHMARK(BM_GroupListInAndOut)->Unit(benchmark::kMillisecond);

void BM_FriendsOpenSearchOk(benchmark::State& state) {
  FullContacts(1000, 0);
  const int step = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Frm_Friend_Core f;
    f.Form_Load();
    if (step >= 1) {
      f.EditText(0, "0");  // matches nothing, so the whole database is searched
      f.Command_Search_Click();
    }
    if (step >= 2) f.CommandOK_Click();
    benchmark::DoNotOptimize(f.RowCount());
  }
}
// 0: open; 1: open and a search over every entry; 2: open, search and OK.
BENCHMARK(BM_FriendsOpenSearchOk)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_RestoreFriendFlags(benchmark::State& state) {
  FullContacts(10000, 0);
  Mod_Friend::Build_Friend_List();
  for (auto _ : state) Mod_Friend::Restore_Friend_Flags();
}
BENCHMARK(BM_RestoreFriendFlags)->Unit(benchmark::kMillisecond);

void BM_CountFriends(benchmark::State& state) {
  FullContacts(1000, 0);
  FileData = Data;
  for (auto _ : state) benchmark::DoNotOptimize(Mod_Friend::Count_Friends());
}
BENCHMARK(BM_CountFriends)->Unit(benchmark::kMillisecond);

}  // namespace
