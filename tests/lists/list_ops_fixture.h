#pragma once
// A new codeplug with a few hand-made entries, for the tests of the list operations and the
// reference checks. Every test starts from InitAllData, so whatever an earlier test changed
// is gone; the grid redraws the operations ask for are recorded.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "lists/grid_labels.h"
#include "lists/list_clipboard.h"
#include "lists/redraw.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "platform/ui_show.h"
#include "support/scripted_ui.h"

namespace listops_test {

inline std::string Name(const auto& field) { return ModShowFreFun::RTrimNul(field); }

class ListOpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModMain::SysLCID = "409";
    ModMain::WinMajorVer = 10;
    ModMain::InitModelIdentity();
    ModInitData::InitAllData();
    Mod_Edit::ResetEditState();
    redraws.clear();
    GridRedraw::ReShow_GridData_Hook = [this](int kind) { redraws.push_back(kind); };
  }
  void TearDown() override { GridRedraw::ReShow_GridData_Hook = nullptr; }

  bool Redrawn(int kind) const {
    for (int k : redraws)
      if (k == kind) return true;
    return false;
  }

  // ---- entries ----
  static ChannelData& UseChannel(int index, std::string_view name, int type = 0) {
    ChannelData& ch = Codeplug::CHs(Data)[index];
    ch.Valid = 1;
    ch.Type = static_cast<int16_t>(type);
    ch.Name.Set(name);
    return ch;
  }
  static Zone& UseZone(int index, std::string_view name, std::initializer_list<int> members, int cur = -2,
                       int sub = -2) {
    Zone& z = Codeplug::Zones(Data)[index];
    z.Valid = 1;
    z.ZoneName.Set(name);
    z.CH_Count = static_cast<int16_t>(members.size());
    int i = 0;
    for (int m : members) z.CH_Index[i++] = static_cast<int16_t>(m);
    z.CurWorkCH = static_cast<int16_t>(cur == -2 ? (members.size() ? *members.begin() : 0) : cur);
    z.CurWorkCH_Sub = static_cast<int16_t>(sub == -2 ? z.CurWorkCH : sub);
    return z;
  }
  static ScanList& UseScan(int index, std::string_view name, std::initializer_list<int> members, int pri1 = 0,
                           int pri2 = 0) {
    ScanList& s = Codeplug::Scans(Data)[index];
    s.Valid = 1;
    s.Name.Set(name);
    s.CH_Count = static_cast<int16_t>(members.size());
    int i = 0;
    for (int m : members) s.CH_Index[i++] = static_cast<int16_t>(m);
    s.Scn_PriorityCH1 = static_cast<int16_t>(pri1);
    s.Scn_PriorityCH2 = static_cast<int16_t>(pri2);
    return s;
  }
  static Contact& UseContact(int index, std::string_view name, int callType, int code) {
    Contact& c = Codeplug::Contacts(Data)[index];
    c.Valid = 1;
    c.Name.Set(name);
    c.Call_Type = static_cast<int16_t>(callType);
    c.Code = code;
    return c;
  }
  static GCall_List& UseGroupList(int index, std::string_view name, std::initializer_list<int> members) {
    GCall_List& g = Codeplug::GCalls(Data)[index];
    g.Valid = 1;
    g.G_Name.Set(name);
    g.G_Count = static_cast<int16_t>(members.size());
    int i = 0;
    for (int m : members) g.G_Call[i++] = m;
    return g;
  }
  static SelfCodeData& UsePerson(int index, std::string_view name, int code) {
    SelfCodeData& p = Codeplug::Persons(Data)[index];
    p.Valid = 1;
    p.Name.Set(name);
    p.Code = code;
    return p;
  }
  static RomaZone& UseRoamZone(int index, std::string_view name, std::initializer_list<int> members) {
    RomaZone& z = Codeplug::RomaZones(Data)[index];
    z.Valid = 1;
    z.Name.Set(name);
    z.RomaCH_Count = static_cast<int16_t>(members.size());
    int i = 0;
    for (int m : members) z.RomaCH_Index[i++] = static_cast<int16_t>(m);
    return z;
  }
  static Wander_Channel& UseRoamChannel(int index, std::string_view name) {
    Wander_Channel& w = Codeplug::WanderCHs(Data)[index];
    w.Valid = 1;
    w.WCName.Set(name);
    return w;
  }
  static std::vector<int> ZoneMembers(int index) {
    const Zone& z = Codeplug::Zones(Data)[index];
    return std::vector<int>(z.CH_Index.begin(), z.CH_Index.begin() + z.CH_Count);
  }
  static std::vector<int> ScanMembers(int index) {
    const ScanList& s = Codeplug::Scans(Data)[index];
    return std::vector<int>(s.CH_Index.begin(), s.CH_Index.begin() + s.CH_Count);
  }
  static std::vector<int> GroupMembers(int index) {
    const GCall_List& g = Codeplug::GCalls(Data)[index];
    return std::vector<int>(g.G_Call.begin(), g.G_Call.begin() + g.G_Count);
  }
  static std::vector<int> RoamMembers(int index) {
    const RomaZone& z = Codeplug::RomaZones(Data)[index];
    return std::vector<int>(z.RomaCH_Index.begin(), z.RomaCH_Index.begin() + z.RomaCH_Count);
  }

  UI::ScriptedUI ui;
  std::vector<int> redraws;
};

// The list edits as the grid runs them: the edit, then what it refused shown.
template <bool (*Step)(int, int32_t, Notices&)>
bool Shown(int kind, int32_t row) {
  Notices notes;
  const bool done = Step(kind, row, notes);
  UI::Show(notes);
  return done;
}
inline bool CutEntry(int kind, int32_t row) { return Shown<Mod_Batch::CutEntry>(kind, row); }
inline bool PasteEntry(int kind, int32_t row) { return Shown<Mod_Batch::PasteEntry>(kind, row); }
inline bool InsertEntry(int kind, int32_t row) { return Shown<Mod_Batch::InsertEntry>(kind, row); }

}  // namespace listops_test
