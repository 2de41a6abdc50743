#pragma once
// The kinds of transfer with the radio (ModFun_Pro::CommType), by the numbers the program has
// always given them: the radio commands, the block plan, the picture dialogs and the APRS
// download all tell them apart by these.
#include <cstdint>

namespace ModFun_Pro {

enum Transfer : int32_t {
  kNoTransfer = 0,
  kReadCodeplug = 1,    // also the APRS information download
  kWriteCodeplug = 2,   // also the APRS information upload
  kReadRadioInfo = 3,
  kReadPicture = 7,
  kWritePicture = 8,
};

}  // namespace ModFun_Pro
