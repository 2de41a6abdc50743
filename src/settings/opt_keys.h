#pragma once
// The programmable keys of the optional-settings dialog: the master list of key functions,
// the four lists the key combos offer, the rule by which a short press disables the long
// press of the same key, and the English help of each function.
//
// A key code belongs to its function, not to a position in a list: every item carries its
// code, so a function whose text is missing or equal to another's still stores its own code
// (a missing text shows a placeholder). With a complete language file whose texts are
// distinct, the lists read exactly as the master list's positions would give them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace OptKeys {

// The lists of key functions a key combo offers.
enum class Variant : uint8_t { Short, Extended, Reduced, Long };

// One entry of a key function list: the text shown and the code stored.
struct Item {
  std::string text;
  int32_t code = 0;
  bool operator==(const Item&) const = default;
};

inline constexpr int kFunctionCount = 46;   // key functions 1..46 (function 7 has no text)
inline constexpr int kMasterCount = 60;     // codes 0..59

// The text number of key function n (1..46): 30049 + n up to 30 (0 for function 7, which has
// no text), 39169 + n from 31.
int32_t GetKeyFunctionTextId(int n);
// The code of key function n (1..46); -1 for function 7 and numbers outside 1..46.
int32_t FunctionCode(int n);
// The text number of the master entry with a code (0..59); 0 outside.
int32_t CodeTextId(int32_t code);

// The text of a code in the current language (section OTHER); a missing text gives the
// placeholder "(code)" so that the entry can still be told apart and chosen.
std::string CodeText(int32_t code);

// The master list, codes 0..59 in order.
std::vector<Item> Master();
// The items of a key combo of the variant, with the feature switches in force: functions 16,
// 34 and 36 only with switch 5 on, function 39 only with switch 8 on.
std::vector<Item> Fill(Variant v);

// The long-press combo whose state the short-press combo `index` decides (14..23 give
// index + 121, 162 gives 163); -1 for any other combo.
int PartnerOf(int index);
// True when the code chosen in short-press combo `index` disables its partner.
bool PartnerDisabled(int index, int32_t code);
// True when a handset key's first assignment holds its second and third: functions 11 and
// 17 and text 39222.
bool HoldsFurtherAssignments(int32_t code);

// The English help of the function named exactly `name`; nullptr for a name outside the
// help table (the quick-help box then keeps what it shows).
const char* HelpText(std::string_view name);

}  // namespace OptKeys
