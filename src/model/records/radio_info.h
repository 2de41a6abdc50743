#pragma once
// The radio information record (not part of the codeplug).
// Every record follows the conventions stated in model/records.h.
#include <array>
#include <cstdint>

#include "model/records/record_check.h"
#include "platform/fixed_text.h"

// The dealer and factory information read from the radio (ModEMG::EMGData).
// RadioInfoModel and RadioInfoText5 take texts of any length in the program; the radio
// gives at most 7 and 4 characters for them, so they hold up to 16 here.
struct RadioInformation {
  int16_t RadioInfoBand;             // band mode index
  FixedText<16> RadioInfoText1;      // serial number
  FixedText<16> RadioInfoText2;      // maintained date
  FixedText<16> RadioInfoText3;      // production date
  FixedText<80> RadioInfoText4;      // maintenance reason
  FixedText<16> RadioInfoModel;      // model text
  FixedText<16> RadioInfoText5;      // area code
  FixedText<8> RadioInfoText6;       // manufacture code
  int32_t RadioInfoValue;            // information number
  FixedText<16> RadioInfoText7;      // dealer code
  FixedText<16> RadioInfoText8;      // stock date
  FixedText<16> RadioInfoText9;      // sell date
  FixedText<16> RadioInfoText10;     // seller

  bool operator==(const RadioInformation&) const = default;
};

HV_RECORD_CHECK(RadioInformation);
