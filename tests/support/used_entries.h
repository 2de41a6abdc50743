#pragma once
// Puts single entries of the live data in use for a test: a channel by its position with a
// name and its mode (analog or digital), a contact by its position with number, call type and
// name. Every other field keeps what the codeplug held.
#include <cstdint>
#include <string_view>

#include "model/codeplug_access.h"
#include "model/records/channel.h"
#include "model/records/contact.h"

namespace TestSupport {

inline ChannelData& UseChannelAt(int index, std::string_view name, bool digital) {
  ChannelData& ch = Codeplug::CHs(Data)[static_cast<std::size_t>(index)];
  ch.Valid = 1;
  ch.ID = static_cast<int16_t>(index + 1);
  ch.Type = digital ? 1 : 0;
  ch.Name.Set(name);
  return ch;
}

inline Contact& UseContactAt(int position, int32_t code, int16_t callType, std::string_view name) {
  Contact& c = Codeplug::Contacts(Data)[static_cast<std::size_t>(position)];
  c.Valid = 1;
  c.Code = code;
  c.Call_Type = callType;
  c.Name.Set(name);
  return c;
}

}  // namespace TestSupport
