#pragma once
// The settings record DataHead, which holds the signalling groups, the optional settings,
// the alarm settings and the one-touch group.
// Every record follows the conventions stated in model/records.h.
#include <array>
#include <cstdint>

#include "model/records/record_check.h"
#include "model/records/settings.h"
#include "model/records/signalling.h"
#include "platform/fixed_text.h"

// The settings record DataHead: the data header followed by the signalling groups, the
// optional settings, the alarm settings and the one-touch group. The file layer treats it
// as one record; everything else addresses the groups by their names.
struct DataHeadRecord {
  FixedText<8> Model;       // "R440MB" for this program's own data
  int16_t Band;             // band mode 0..18
  FixedText<4> Version;     // "V110"
  Tone5Data Tone5SetData;
  DTMFData DTMFSetData;
  Tone2Data Tone2SetData;
  Option OptionData;
  alert_Information AlertData;
  std::array<QiuckCall, 4> QuickCallList;
  std::array<StatusInformation, 32> StatusInfoList;
  std::array<OneKeys, 24> OneKeyList;

  bool operator==(const DataHeadRecord&) const = default;
};

HV_RECORD_CHECK(DataHeadRecord);
