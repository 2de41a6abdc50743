#pragma once
// The identity of the data the program works on: model code, model version and band mode,
// the band strings of the band modes and the receive/transmit limit tables parsed from them,
// the FM and AM air-band ranges, and the system values fixed at start-up (system locale and
// operating-system generation) that choose the code page of radio texts.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fixed_text.h"

namespace ModMain {

// Model code of the current data or of the radio just identified ("R440MB", "R440MB2").
extern std::string CurModel;
// Model version of the current data or radio ("V110" for R440MB, "V100" for R440MB2).
extern std::string CurModelVer;
// Band mode 0..18 of the current data.
extern int16_t BandType;
// Band string of the current band mode (Mod_Band::GetBandStr(BandType)).
extern std::string BandStr;
// Name of the model shown in window captions (ModModel::GetModelDisplayName(CurModel)).
extern std::string ModelDisplayName;

// Receive and transmit limits in MHz per band: 0 UHF, 1 VHF, 2 the 220 MHz band ("MHF").
// All 0 until a band string has been parsed; limits of 0 admit only the frequency 0.
inline constexpr int BandCount = 3;
extern std::array<double, BandCount> RxFreLow;
extern std::array<double, BandCount> RxFreHigh;
extern std::array<double, BandCount> TxFreLow;
extern std::array<double, BandCount> TxFreHigh;

// FM broadcast and AM air-band ranges in MHz.
extern double FmFreLow;   // 87.5
extern double FmFreHigh;  // 108.0
extern double AmFreLow;   // 108.0
extern double AmFreHigh;  // 145.0

// The system default locale identifier as hexadecimal text without leading zeros ("804"),
// and the operating system's major version. They are taken from the platform when the
// program starts (InitSystemInfo); tests may assign them directly.
extern std::string SysLCID;
extern int16_t WinMajorVer;

// Reads SysLCID and WinMajorVer from the platform.
void InitSystemInfo();

// Puts the model identity to the values the program starts with: R440MB, "V110", band
// mode 0 and its band string (parsed), the FM and AM ranges, the display name.
void InitModelIdentity();

// Parses BandStr into RxFreLow/RxFreHigh/TxFreLow/TxFreHigh. Band 2 is cleared when the
// string has no "MHF{" part, so the limits of an earlier three-band mode do not stay in
// force. A string that does not follow the band-string grammar (the empty text of an
// unknown band mode, a part without "UHF{" or "VHF{", a number that does not convert)
// changes nothing and gives false.
bool ParseBandString();
// Parses one band part ("400 - 480 MHz" or "Rx(400 - 480 MHz) Tx(430 - 440 MHz)") into
// entry `band` of the four tables. False (and nothing written) when the part breaks the
// grammar or the band index is outside 0..2.
bool ParseBandRange(std::string_view part, int band);

}  // namespace ModMain

namespace Mod_Band {
// The band string that is parsed for a band mode; empty for a mode outside 0..18.
std::string GetBandStr(int mode);
}  // namespace Mod_Band

namespace ModModel {

inline constexpr int BandModeCount = 19;

// The band text shown in the model dialogs (lines separated by CR LF); empty for a mode
// outside 0..18.
std::string GetBandShowText(int mode);

// "HV-4100" for R440MB, "HV-4100-2" for R440MB2, any other code cleaned and unchanged.
std::string GetModelDisplayName(std::string_view code);
std::string GetModelDisplayName(std::u16string_view code);
template <std::size_t N>
std::string GetModelDisplayName(const FixedText<N>& code) {
  return GetModelDisplayName(code.raw());
}

// "V110" -> "V1.10": a point before the last two characters. A text of fewer than two
// characters is returned cleaned and unchanged.
std::string FormatVersion(std::string_view version);
std::string FormatVersion(std::u16string_view version);
template <std::size_t N>
std::string FormatVersion(const FixedText<N>& version) {
  return FormatVersion(version.raw());
}

}  // namespace ModModel
