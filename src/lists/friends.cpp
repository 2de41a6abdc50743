#include "lists/friends.h"

namespace Mod_Friend {

int32_t Count_Friends(const CodeplugData& d, std::size_t below) {
  int32_t n = 0;
  ForEachFriend(d, below, [&n](std::size_t) { ++n; });
  return n;
}

}  // namespace Mod_Friend
