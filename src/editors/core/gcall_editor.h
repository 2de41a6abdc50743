#pragma once
// The receive group list editor without its window: the list's name and two lists of the
// contact list's group calls keyed by call ID, the available ones and the members (at most
// 64), both kept in name order. A contact stands at most once in each list, by its call ID.
//
// When two group calls with one call ID cannot both be shown, the lists stop at the second,
// a message names both, and the dialog closes by itself shortly after without storing
// (UnloadPending; the dialog runs Timer_Unload_Timer from a one-shot timer).
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "editors/core/list_editor_frame.h"
#include "model/records/lists.h"

class Frm_X_GCall_Core : public ListEditorFrame {
 public:
  static constexpr int kCapacity = 64;
  // The delay of the close after a failed load.
  static constexpr int kUnloadDelayMs = 100;

  struct Item {
    std::string name;
    int32_t code = 0;
    bool selected = false;
  };
  // A list view kept sorted by name; keys (call IDs) are unique within it.
  class ListView {
   public:
    const std::vector<Item>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    bool HasKey(int32_t code) const { return keys_.count(code) != 0; }
    // Adds in name order (after equal names); false when the key is already there.
    bool Add(const std::string& name, int32_t code);
    // Adds at the end without sorting (a list being built; Sort afterwards).
    bool Append(const std::string& name, int32_t code);
    void Sort();
    void RemoveAt(int position);
    // Takes out the items whose flag is set, in list order (the current item is lost).
    std::vector<Item> Extract(const std::vector<char>& tagged);
    int Find(int32_t code) const;
    void Clear();
    int current = -1;  // the current item; -1: none
    std::vector<Item>& MutableItems() { return items_; }
    uint32_t rev = 0;  // changes with every change of the items

   private:
    std::vector<Item> items_;
    std::unordered_set<int32_t> keys_;
  };

  Frm_X_GCall_Core();

  GCall_List Work{};
  ListView ListView1_0;  // available group calls
  ListView ListView1_1;  // members
  std::string Label3_0, Label3_1;
  bool UnloadPending = false;

  // ">>": the selected available contacts become members, as far as there is room.
  void CommandIn_Click();
  // "<<": the current member goes back to the available list.
  void CommandOut_Click();
  // The deferred close after a failed load: true when the dialog is to close now.
  bool Timer_Unload_Timer();

  // The sort order of both lists: by name ignoring letter case, then by name, then by ID.
  static bool NameBefore(const Item& a, const Item& b);

 protected:
  void ShowData() override;
  bool SaveRecord() override;

 private:
  void FillGroupMemberList();
  void FillGroupContactList();
  // First contact other than c with the call type and number of c, -1 when none.
  static int32_t FindDuplicateContact(int32_t c);
  void BuildFailed(int32_t contact, bool memberList);
  bool timerArmed_ = false;
};
