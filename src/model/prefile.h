#pragma once
// The copies between the live data and the file image.
#include <cstdint>

namespace ModPreFile {

// Live data into the file image. The header of the live settings record is stamped first
// (model R440MB, version "V110", the current band mode), so the file image and every file
// saved from it carry this program's own model and version. Every entry of every array is
// copied, in use or not.
void GetCurAllData();

// File image into the live data, then the model code and band mode of its header adopted:
// CurModel (cleaned), BandType, BandStr and the frequency limits parsed from it. The model
// version is not adopted. The program's altitude unit follows the unit the APRS settings
// carry.
void SetCurAllData();
// The second half of SetCurAllData alone, for live data that took the file image's values
// another way (an open prepared on another thread hands over a finished copy).
void AdoptLiveHeader();

}  // namespace ModPreFile

namespace ModMain {
// The altitude unit of the running program (key highunit of mysetup.ini): 0 feet, 1 metres.
extern int16_t HighUnit;
}  // namespace ModMain
