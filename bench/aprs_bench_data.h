#pragma once
// The codeplug the APRS timings run on: 4,000 digital channels in use, the report channels
// spread over them.
#include <string>

#include "model/codeplug_access.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/records/aprs.h"
#include "model/records/channel.h"

namespace AprsBench {

inline void DigitalChannels() {
  ModMain::InitModelIdentity();
  ModInitData::InitAllData();
  for (std::size_t i = 0; i < 4000; ++i) {
    ChannelData& ch = Codeplug::CHs(Data)[i];
    ch.ID = static_cast<int16_t>(i + 1);
    ch.Valid = 1;
    ch.Type = 1;
    ch.Name.Set(std::string_view("Digital " + std::to_string(i + 1)));
  }
  Codeplug::AprsData(Data).DigiUpChan = {1, 500, 1000, 2000, 3000, 3500, 3999, 4000};
}

}  // namespace AprsBench
