/*
 * Holds the identity globals and turns a band mode into the frequency limits in force.
 * InitModelIdentity picks the band string for the mode, then ParseBandString cuts out one part per
 * band and ParseBandRange writes that band's column of the four limit tables. The parser reads
 * BandStr and not BandType, so after a mode change the new string must be stored and parsed before
 * the limits are used. The remaining functions turn model codes and versions into display text and
 * leave the globals alone.
 */
#include "model/model_identity.h"

#include <cstdlib>
#include <optional>

#include "model/conversions.h"
#include "platform/locale.h"
#include "platform/numfmt.h"
#include "platform/utf.h"

namespace ModMain {

// These starting values repeat what InitModelIdentity assigns, and the band string repeats entry 0
// of kBandStr, so a changed default has to be changed in each place.
std::string CurModel = "R440MB";
std::string CurModelVer = "V110";
int16_t BandType = 0;
std::string BandStr = "UHF{400 - 480 MHz} VHF{136 - 174 MHz}";
std::string ModelDisplayName = "HV-4100";

// The limits of band mode 0, the mode every run starts with; InitModelIdentity parses them
// from the band string again.
std::array<double, BandCount> RxFreLow{400.0, 136.0, 0.0};
std::array<double, BandCount> RxFreHigh{480.0, 174.0, 0.0};
std::array<double, BandCount> TxFreLow{400.0, 136.0, 0.0};
std::array<double, BandCount> TxFreHigh{480.0, 174.0, 0.0};

double FmFreLow = 87.5;
double FmFreHigh = 108.0;
double AmFreLow = 108.0;
double AmFreHigh = 145.0;

// Both are filled by dynamic initialization. A static object in another source file cannot count
// on them, because the order between source files is unspecified.
std::string SysLCID = Locale::SystemLCID();
int16_t WinMajorVer = static_cast<int16_t>(Locale::OSMajorVersion());

void InitSystemInfo() {
  SysLCID = Locale::SystemLCID();
  WinMajorVer = static_cast<int16_t>(Locale::OSMajorVersion());
}

// The order matters: BandType selects BandStr, CurModel selects the display name, and the string
// must be in place before ParseBandString reads it.
void InitModelIdentity() {
  FmFreLow = 87.5;
  FmFreHigh = 108.0;
  AmFreLow = 108.0;
  AmFreHigh = 145.0;
  CurModel = "R440MB";
  BandType = 0;
  BandStr = Mod_Band::GetBandStr(BandType);
  CurModelVer = "V110";
  ModelDisplayName = ModModel::GetModelDisplayName(std::string_view(CurModel));
  ParseBandString();
}

namespace {

// The zero defaults serve as the limits of a band that does not transmit.
struct Range {
  double low = 0.0;
  double high = 0.0;
};

// "400 - 480 MHz": the low number before the first "-", the high number between it and the
// first "MHz" after it. Blanks around the numbers do not matter ("148MHz" reads as 148).
std::optional<Range> ParseRange(std::string_view s) {
  std::size_t d = s.find('-');
  if (d == std::string_view::npos) return std::nullopt;
  // Searching from behind the dash keeps the length m - d - 1 from going below zero. For "136 -
  // 174 MHz", d is 4 and m is 10, so the high number is read from the five characters " 174 ".
  std::size_t m = s.find("MHz", d + 1);
  if (m == std::string_view::npos) return std::nullopt;
  auto low = NumFmt::ParseNumber(s.substr(0, d));
  auto high = NumFmt::ParseNumber(s.substr(d + 1, m - d - 1));
  if (!low || !high) return std::nullopt;
  return Range{*low, *high};
}

// The text after the first `open` up to the first `close` after it.
std::optional<std::string_view> Between(std::string_view s, std::string_view open, char close) {
  // The result is a view into s, not a copy, so it is valid only as long as the text behind s is
  // unchanged.
  std::size_t p = s.find(open);
  if (p == std::string_view::npos) return std::nullopt;
  p += open.size();
  std::size_t q = s.find(close, p);
  if (q == std::string_view::npos) return std::nullopt;
  return s.substr(p, q - p);
}

// The text between "Rx(" or "Tx(" and its ")".
std::optional<std::string_view> Bracketed(std::string_view s, std::string_view open) { return Between(s, open, ')'); }

// The text between "UHF{", "VHF{" or "MHF{" and its "}".
std::optional<std::string_view> BandPart(std::string_view s, std::string_view marker) { return Between(s, marker, '}'); }

}  // namespace

// Everything is worked out in locals and the tables are written last, so a failure at any point
// leaves this band's old limits whole.
bool ParseBandRange(std::string_view part, int band) {
  if (band < 0 || band >= BandCount) return false;
  // Without an "Rx(" bracket, one range serves for both receive and transmit.
  std::string_view rxText = part;
  std::string_view txText = part;
  if (part.find("Rx(") != std::string_view::npos) {
    // The markers are searched for anywhere in the part, so extra words between the brackets do no
    // harm, as in "Rx(136 - 174 MHz) VHF Tx(144 - 148 MHz)". Once "Rx(" occurs, a closed "Tx(" is
    // required too.
    auto rx = Bracketed(part, "Rx(");
    auto tx = Bracketed(part, "Tx(");
    if (!rx || !tx) return false;
    rxText = *rx;
    txText = *tx;
  }
  auto rx = ParseRange(rxText);
  if (!rx) return false;
  Range tx;  // a transmit text without "-" ("Off"): the band does not transmit
  // Mode 17 shows the case: "Rx(430 - 440 MHz) Tx(Off)" leaves the transmit text "Off", so receive
  // becomes 430 to 440 and transmit stays 0 to 0.
  if (txText.find('-') != std::string_view::npos) {
    auto t = ParseRange(txText);
    if (!t) return false;
    tx = *t;
  }
  RxFreLow[band] = rx->low;
  RxFreHigh[band] = rx->high;
  TxFreLow[band] = tx.low;
  TxFreHigh[band] = tx.high;
  return true;
}

bool ParseBandString() {
  const std::string_view s = BandStr;
  // Parts are found by marker, not by position. In mode 14 the MHF part stands second in the
  // string, yet it fills entry 2 while VHF fills entry 1.
  auto uhf = BandPart(s, "UHF{");
  auto vhf = BandPart(s, "VHF{");
  std::optional<std::string_view> mhf;
  // The marker is tested apart from the part itself, so that an "MHF{" without its closing brace
  // counts as an error and not as a missing third band.
  const bool hasMhf = s.find("MHF{") != std::string_view::npos;
  if (hasMhf) mhf = BandPart(s, "MHF{");
  if (!uhf || !vhf || (hasMhf && !mhf)) return false;

  // ParseBandRange protects only its own band. If UHF parses and VHF then fails, entry 0 is
  // already overwritten, so all four tables are saved here and put back.
  const auto rxLow = RxFreLow, rxHigh = RxFreHigh, txLow = TxFreLow, txHigh = TxFreHigh;
  bool ok = ParseBandRange(*uhf, 0) && ParseBandRange(*vhf, 1);
  if (ok && hasMhf) {
    ok = ParseBandRange(*mhf, 2);
  } else if (ok) {
    // No third band in this mode: its limits must not admit anything but 0.
    RxFreLow[2] = RxFreHigh[2] = TxFreLow[2] = TxFreHigh[2] = 0.0;
  }
  if (!ok) {
    RxFreLow = rxLow;
    RxFreHigh = rxHigh;
    TxFreLow = txLow;
    TxFreHigh = txHigh;
  }
  return ok;
}

}  // namespace ModMain

namespace Mod_Band {

namespace {
// Indexed by band mode, and the text is parsed, so the markers must keep their exact form. A mode
// added to BandModeCount without a string here would give an empty text, which ParseBandString
// refuses.
constexpr std::string_view kBandStr[ModModel::BandModeCount] = {
    "UHF{400 - 480 MHz} VHF{136 - 174 MHz}",
    "UHF{400 - 480 MHz} VHF{136 - 174 MHz}",
    "UHF{430 - 440 MHz} VHF{144 - 146 MHz}",
    "UHF{Rx(400 - 480 MHz) Tx(430 - 440 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 146 MHz)}",
    "UHF{434 - 438 MHz}\r\nVHF{144 - 146 MHz}",
    "UHF{434 - 447 MHz}\r\nVHF{144 - 146 MHz}",
    "UHF{446 - 447 MHz} VHF{136 - 174 MHz}",
    "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)} VHF{Rx(136 - 174 MHz) VHF Tx(144 - 148 MHz)}",
    "UHF{400 - 470 MHz} VHF{136 - 174 MHz}",
    "UHF{430 - 432 MHz} VHF{144 - 146 MHz}",
    "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}",
    "UHF{400 - 520 MHz} VHF{136 - 174 MHz}",
    "UHF{400 - 490 MHz} VHF{136 - 174 MHz}",
    "UHF{Rx(400 - 480 MHz) Tx(403 - 470 MHz)} VHF{136 - 174 MHz}",
    "UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}",
    "UHF{420 - 450 MHz} VHF{144 - 148 MHz}",
    "UHF{430 - 440 MHz} VHF{144 - 147 MHz}",
    "UHF{Rx(430 - 440 MHz) Tx(Off)} VHF{136 - 174 MHz}",
    "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)}  MHF{Rx(220 - 225 MHz) Tx(222 - 225 MHz)} "
    "VHF{Rx(136 - 174 MHz) Tx(144 - 148MHz)}",
};
}  // namespace

std::string GetBandStr(int mode) {
  if (mode < 0 || mode >= ModModel::BandModeCount) return {};
  return std::string(kBandStr[mode]);
}

}  // namespace Mod_Band

namespace ModModel {

namespace {
// Same order as kBandStr, but for display only: forms such as "UHF Rx(" lack the brace the parser
// looks for. A changed limit has to be entered in both tables.
constexpr std::string_view kBandShowText[BandModeCount] = {
    "UHF{400 - 480 MHz}\r\nVHF{136 - 174 MHz}",
    "UHF{400 - 480 MHz}\r\nVHF{136 - 174 MHz}",
    "UHF{430 - 440 MHz}\r\nVHF{144 - 146 MHz}",
    "UHF Rx(400 - 480 MHz)\r\nUHF Tx(430 - 440 MHz)\r\nVHF Rx(136 - 174 MHz)\r\nVHF Tx(144 - 146 MHz)",
    "UHF{434 - 438 MHz}\r\nVHF{144 - 146 MHz}",
    "UHF{434 - 447 MHz}\r\nVHF{144 - 146 MHz}",
    "UHF{446 - 447 MHz}\r\nVHF{136 - 174 MHz}",
    "UHF Rx(400 - 480 MHz)\r\nUHF Tx(420 - 450 MHz)\r\nVHF Rx(136 - 174 MHz)\r\nVHF Tx(144 - 148 MHz)",
    "UHF{400 - 470 MHz}\r\nVHF{136 - 174 MHz}",
    "UHF{430 - 432 MHz}\r\nVHF{144 - 146 MHz}",
    "UHF Rx(400 - 480 MHz)\r\nUHF Tx(430 - 450 MHz)\r\nVHF Rx(136 - 174 MHz)\r\nVHF Tx(144 - 148 MHz)",
    "UHF{400 - 520 MHz}\r\nVHF{136 - 174 MHz}",
    "UHF{400 - 490 MHz}\r\nVHF{136 - 174 MHz}",
    "UHF Rx(400 - 480 MHz)\r\nUHF Tx(403 - 470 MHz)\r\nVHF{136 - 174 MHz}",
    "UHF{400 - 520 MHz}\r\nMHF{220 - 225 MHz}\r\nVHF{136 - 174 MHz}",
    "UHF{420 - 450 MHz}\r\nVHF{144 - 148 MHz}",
    "UHF{430 - 440 MHz}\r\nVHF{144 - 147 MHz}",
    "UHF{Rx(430 - 440 MHz) Tx(Off)}\r\nVHF{136 - 174 MHz}",
    "UHF{ Rx(400 - 480 MHz) Tx(420 - 450 MHz)}\r\n MHF{ Rx(220 - 225 MHz) Tx(222 - 225 MHz)}\r\n"
    "VHF{Rx(136 - 174 MHz) Tx(144 - 148MHz)}",
};
}  // namespace

std::string GetBandShowText(int mode) {
  if (mode < 0 || mode >= BandModeCount) return {};
  return std::string(kBandShowText[mode]);
}

std::string GetModelDisplayName(std::string_view code) {
  std::string_view c = ModShowFreFun::RTrimNulView(code);
  if (c == "R440MB") return "HV-4100";
  if (c == "R440MB2") return "HV-4100-2";
  return std::string(c);
}

std::string GetModelDisplayName(std::u16string_view code) {
  // The temporary UTF-8 string lives until the call returns, and the result is a string of its
  // own, so the view does not dangle.
  return GetModelDisplayName(std::string_view(Utf::ToU8(code)));
}

std::string FormatVersion(std::u16string_view version) {
  std::u16string_view v = ModShowFreFun::RTrimNulView(version);
  // Exactly two characters still get the point: "10" becomes ".10".
  if (v.size() < 2) return Utf::ToU8(v);
  std::u16string out(v.substr(0, v.size() - 2));
  out += u'.';
  out += v.substr(v.size() - 2);
  return Utf::ToU8(out);
}

std::string FormatVersion(std::string_view version) {
  // Going through UTF-16 makes the last two characters count as UTF-16 units, so the cut cannot
  // fall among the bytes of one UTF-8 character.
  return FormatVersion(std::u16string_view(Utf::ToU16(version)));
}

}  // namespace ModModel
