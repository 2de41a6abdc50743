/*
 * Runs hand-built receive group lists through CheckGCallMemberCount and checks the corrected
 * count, the in-use value and that the member array is left as it was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/file_version_default.h"

namespace {

GCall_List List(int valid, int count, std::vector<int32_t> members) {
  GCall_List g{};
  g.Valid = static_cast<int16_t>(valid);
  g.G_Count = static_cast<int16_t>(count);
  // -1 marks an empty slot. With members {4, 5} and count 10, slot 2 reads -1, so the count comes
  // out as 2.
  g.G_Call.fill(-1);
  for (std::size_t k = 0; k < members.size() && k < 64; ++k) g.G_Call[k] = members[k];
  return g;
}

}  // namespace

TEST(CheckGCallMemberCount, CountsLeadingMembersAndRetiresEmptyLists) {
  struct Case {
    const char* what;
    GCall_List in;
    int count, valid;
  };
  std::vector<int32_t> full(64, 3);
  std::vector<int32_t> gapAt40(64, 3);
  gapAt40[40] = -1;
  const Case cases[] = {
      {"members 5, 9, -1", List(1, 3, {5, 9, -1}), 2, 1},
      {"all members", List(1, 2, {0, 9999}), 2, 1},
      {"count beyond the members", List(1, 10, {4, 5}), 2, 1},
      {"count above 64", List(1, 300, full), 64, 1},
      {"gap at 40", List(2, 64, gapAt40), 40, 2},
      {"first member empty", List(1, 3, {-1, 4}), 0, 0},
      {"count 0", List(1, 0, {4}), 0, 0},
      {"negative count", List(1, -5, {4}), -5, 0},
      {"not in use with members", List(0, 2, {1, 2}), 2, 0},
  };
  for (const Case& c : cases) {
    // The call changes its argument, so it works on a copy and c.in keeps the original members for
    // the last check.
    GCall_List g = c.in;
    Mod_FileVesionDefault::CheckGCallMemberCount(g);
    EXPECT_EQ(g.G_Count, c.count) << c.what;
    EXPECT_EQ(g.Valid, c.valid) << c.what;
    EXPECT_EQ(g.G_Call, c.in.G_Call) << c.what;  // members are only read
  }
}
