#pragma once
// GPS zone fences (ZoneBars, 32) between the live array and the radio image: one 32-byte
// record per fence from kZoneFences.
#include <cstdint>
#include <string>

namespace ModComm {

// Every fence is written. A BarPos part outside 0..255 or a negative BarDistance makes the
// encoding fail ("SetCommDataByZoneBarsError").
void SetCommDataByZoneBars();
// A stored distance with bit 7 of its top byte set does not fit BarDistance: the decoding
// fails there and that fence and the later ones keep their values.
void GetZoneBarsFromCommData();

std::string GetZoneBarsFromCommDataErrorText(int i);

}  // namespace ModComm
