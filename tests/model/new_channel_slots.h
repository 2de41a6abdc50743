#pragma once
// The four slots a new codeplug fills from the channel template (channels 1 and 2 and the two
// VFOs), each at the middle of its band with a name of its own, and what every such slot holds
// whatever the template says.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "model/conversions.h"
#include "model/records/channel.h"

struct NewChannelSlot {
  std::size_t pos;
  double rx;
  const char* name;
};
inline constexpr NewChannelSlot kNewChannelSlots[] = {
    {0, 440.0, "Channel 1"}, {1, 155.0, "Channel 2"}, {4000, 440.0, "Channel VFO A"}, {4001, 155.0, "Channel VFO B"}};

inline void ExpectNewChannelSlot(const ChannelData& c, const NewChannelSlot& e) {
  EXPECT_EQ(c.ID, static_cast<int16_t>(e.pos + 1));
  EXPECT_EQ(c.Valid, 1);
  EXPECT_DOUBLE_EQ(c.RX_Fre, e.rx);
  EXPECT_EQ(c.Dup, 0);
  EXPECT_EQ(c.Offset_Fre, 0.0);
  EXPECT_EQ(ModShowFreFun::RTrimNul(c.Name), e.name);
}
