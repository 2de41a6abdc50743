#pragma once
// The zone, scan list, roaming zone, roaming channel and zone fence editors, headless: the
// editor fixture with the texts of these editors numbered as well, and helpers that put
// channels and roaming channels into use.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "editor_fixture.h"
#include "editors/core/roam_fence_editors.h"
#include "editors/core/zone_editors.h"
#include "lists/grid_labels.h"

namespace editors_test {

class MemberEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    std::ofstream f(root_ / "language" / "english.ini", std::ios::binary | std::ios::app);
    for (auto [a, b] : {std::pair{2400, 2440}, {10320, 10320}, {11910, 11912}, {20201, 20310}, {20600, 20611},
                        {21900, 21906}, {22000, 22045}, {30766, 30766}})
      for (int n = a; n <= b; ++n) f << n << "=" << n << "\n";
    f.close();
    Ini::ClearCache();
    Mod_Edit::ClearTextCache();
  }

  // Channels 1..count in use, named "Ch <n>".
  static void UseChannels(int count) {
    for (int n = 1; n <= count; ++n) UseChannel(n, "Ch " + std::to_string(n));
  }
  static Wander_Channel& UseRoamChannel(int number, std::string_view name, double rx = 438.5, double tx = 430.5) {
    Wander_Channel& w = Codeplug::WanderCHs(Data)[static_cast<std::size_t>(number - 1)];
    w.Valid = 1;
    w.RX_Freq = rx;
    w.TX_Freq = tx;
    w.WCName.Set(name);
    return w;
  }
  // A zone in use with the given members (channel numbers, 1-based) and sides.
  static Zone& UseZone(int number, std::string_view name, std::vector<int> members, int sideA = 1, int sideB = 1) {
    Zone& z = Codeplug::Zones(Data)[static_cast<std::size_t>(number - 1)];
    z.Valid = 1;
    z.ZoneName.Set(name);
    z.CH_Count = static_cast<int16_t>(members.size());
    z.CH_Index.fill(-1);
    for (std::size_t i = 0; i < members.size(); ++i) z.CH_Index[i] = static_cast<int16_t>(members[i] - 1);
    z.CurWorkCH = static_cast<int16_t>(sideA - 1);
    z.CurWorkCH_Sub = static_cast<int16_t>(sideB - 1);
    return z;
  }

  template <class Core>
  std::unique_ptr<Core> OpenMember(int kind, int row) {
    Mod_Edit::CurRow[static_cast<std::size_t>(kind)] = row;
    auto e = std::make_unique<Core>();
    e->RedrawRow = [this](int k, int r) { redrawn.push_back(r + 10000 * k); };
    e->Form_Load();
    return e;
  }

  // The entry numbers of a panel list, in order.
  static std::vector<int> Numbers(const MemberPanel::List& l) {
    std::vector<int> v;
    for (const auto& r : l.rows) v.push_back(r.n);
    return v;
  }
  // Selects the rows of these entry numbers and makes the first of them current.
  static void Select(MemberPanel::List& l, std::vector<int> numbers) {
    std::vector<int> at;
    for (int n : numbers) at.push_back(l.Find(n));
    l.SelectOnly(at);
    l.current = at.empty() ? -1 : at.front();
  }
  static std::vector<int> Slots(std::span<const int16_t> stored, int count) {
    return std::vector<int>(stored.begin(), stored.begin() + count);
  }
};

}  // namespace editors_test
