#pragma once
// The contact, receive group list, friends and talker alias editors, headless: the editor
// fixture with their texts numbered as well, and database entries put in use.
#include <fstream>
#include <memory>

#include "editor_fixture.h"
#include "lists/friends.h"
#include "lists/grid_labels.h"
#include "model/same_name.h"

namespace editors_test {

class ContactEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    std::ofstream f(root_ / "language" / "english.ini", std::ios::binary | std::ios::app);
    for (auto [a, b] : {std::pair{10500, 10506}, {12005, 12005}, {20500, 20599}, {21500, 21503}, {30700, 30757},
                        {30900, 30920}})
      for (int n = a; n <= b; ++n) f << n << "=" << n << "\n";
    f.close();
    Ini::ClearCache();
    Mod_Edit::ClearTextCache();
    ModMain::IsSameName = 0;
    Mod_Friend::FriendCount = 0;
    Mod_Friend::FriendList.clear();
  }
  void TearDown() override {
    ModMain::IsSameName = 0;
    EditorTest::TearDown();
  }
  static Contact& UseDb(std::size_t index, std::string_view name, int callType, int code, std::string_view callSign = "") {
    Contact& c = Codeplug::RX_Contacts(Data).Mutable(index);
    c.Valid = 1;
    c.Name.Set(name);
    c.Call_Type = static_cast<int16_t>(callType);
    c.Code = code;
    c.CallSign.Set(callSign);
    return c;
  }
};

}  // namespace editors_test
