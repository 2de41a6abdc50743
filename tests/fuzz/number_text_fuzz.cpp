// Any bytes as a number text, a frequency text and a band string. Every parser agrees with
// itself across its forms and every formatter's text parses back to the text it came from:
//  - a number text: IsNumeric and ParseNumber agree; the forms' reader gives the same value in
//    8- and 16-bit text and, where it reads a number, so does ParseNumber; the whole-number
//    forms are the value rounded half to even within their range; the general texts of a
//    value read back to the same text;
//  - a frequency text: the corrected text of a channel, FM, air-band or correction box is
//    corrected again to itself (a text the box shows is one it keeps);
//  - a band string: a refused one leaves the band limits as they were; the limits of an
//    accepted one, written as a band string again, parse to the same limits.
//
// Lossy by the forms, and so compared as texts: the general text keeps 15 significant digits
// (7 for a single), so a value with more reads back as the nearest value with 15. A band
// range is split at its first "-", so a band string cannot hold a negative low limit or one
// in exponent form: the limits are written back in plain decimals.
// CI mutations: 40000 (about 20 s on one core; scripts/fuzz.sh ci)
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "model/conversions.h"
#include "model/model_identity.h"
#include "platform/numfmt.h"
#include "platform/numfmt_forms.h"
#include "support/scripted_ui.h"

namespace {

constexpr const char* kName = "number_text_fuzz";
using FuzzSupport::Check;

std::string G(double v) { return NumFmt::General(v); }

std::u16string Widen(std::string_view s) {
  std::u16string w;
  for (char c : s) w.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  return w;
}

std::string FormGeneral(double v, int digits) {
  char out[32];
  return std::string(out, NumFmt::FormatGeneral(v, digits, out));
}

void NumberText(std::string_view text) {
  const std::optional<double> parsed = NumFmt::ParseNumber(text);
  Check(NumFmt::IsNumeric(text) == parsed.has_value(), kName, "IsNumeric and ParseNumber disagree");
  if (parsed) {
    Check(std::isfinite(*parsed), kName, "ParseNumber gave a value that is not finite");
    const std::string g = G(*parsed);
    const std::optional<double> again = NumFmt::ParseNumber(g);
    Check(again && G(*again) == g, kName, "the general text of a number does not read back: " + g);
    Check(NumFmt::Val(g) == *again, kName, "Val reads a general text otherwise than ParseNumber: " + g);
  }

  const std::optional<double> form = NumFmt::ReadNumber(text);
  bool ascii = true;
  for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) Check(NumFmt::ReadNumber(Widen(text)) == form, kName, "the forms' reader differs in 16-bit text");
  if (!form) return;
  Check(parsed.has_value(), kName, "a number of the forms is not a number to ParseNumber");
  const std::u16string wide = Widen(text);
  const double rounded = NumFmt::RoundHalfEven(*form);
  const auto b = NumFmt::ReadFormB(wide);
  Check(b.has_value() == (rounded >= 0 && rounded <= 255) && (!b || *b == rounded), kName, "form B is not the rounded value");
  const auto i = NumFmt::ReadFormI(wide);
  Check(i.has_value() == (rounded >= -32768 && rounded <= 32767) && (!i || *i == rounded), kName,
        "form I is not the rounded value");
  const auto l = NumFmt::ReadFormL(wide);
  Check(l.has_value() == (rounded >= -2147483648.0 && rounded <= 2147483647.0) && (!l || *l == rounded), kName,
        "form L is not the rounded value");
  for (int digits : {7, 15}) {
    const std::string t = FormGeneral(*form, digits);
    const auto back = NumFmt::ReadNumber(t);
    Check(back && FormGeneral(*back, digits) == t, kName, "a formatted number does not read back: " + t);
  }
}

// The text a box shows after a correction is one it keeps when confirmed again.
void FrequencyText(std::string_view text) {
  Notices warnings;  // the range warnings an editor would show
  for (int rx : {0, 1}) {
    const std::string once = ModShowFreFun::CheckChFreText(text, 0, rx, warnings);
    Check(ModShowFreFun::CheckChFreText(once, 0, rx, warnings) == once, kName,
          "a corrected channel frequency corrects again: " + once);
  }
  if (const std::string fm = ModShowFreFun::GetFmFreText(text, warnings); !fm.empty())
    Check(ModShowFreFun::GetFmFreText(fm, warnings) == fm, kName, "a corrected FM frequency corrects again: " + fm);
  if (const std::string am = ModShowFreFun::GetAmFreText(text, warnings); !am.empty())
    Check(ModShowFreFun::GetAmFreText(am, warnings) == am, kName,
          "a corrected air-band frequency corrects again: " + am);
  const std::string correct = ModShowFreFun::GetCorrectFreText(text, 0);
  Check(ModShowFreFun::GetCorrectFreText(correct, 0) == correct, kName, "a frequency correction corrects again: " + correct);
}

struct Limits {
  std::array<double, ModMain::BandCount> rxLow, rxHigh, txLow, txHigh;
  static Limits Now() { return {ModMain::RxFreLow, ModMain::RxFreHigh, ModMain::TxFreLow, ModMain::TxFreHigh}; }
  std::string Text(int b) const {
    return G(rxLow[b]) + "/" + G(rxHigh[b]) + "/" + G(txLow[b]) + "/" + G(txHigh[b]);
  }
};

void BandString(std::string_view text, bool threeBands) {
  ModMain::InitModelIdentity();
  const Limits before = Limits::Now();
  ModMain::BandStr = std::string(text);
  if (!ModMain::ParseBandString()) {
    const Limits after = Limits::Now();
    for (int b = 0; b < ModMain::BandCount; ++b)
      Check(after.Text(b) == before.Text(b), kName, "a refused band string changed the limits");
    return;
  }
  const Limits parsed = Limits::Now();
  // The grammar splits a range at its first "-": limits are written without an exponent.
  static const std::string plain = "0." + std::string(400, '#');
  const auto t = [&](double v) { return NumFmt::Format(v, plain); };
  const auto part = [&](const char* name, int b) {
    return std::string(name) + "{Rx(" + t(parsed.rxLow[b]) + " - " + t(parsed.rxHigh[b]) + " MHz) Tx(" +
           t(parsed.txLow[b]) + " - " + t(parsed.txHigh[b]) + " MHz)}";
  };
  ModMain::BandStr = part("UHF", 0) + " " + part("VHF", 1) + (threeBands ? " " + part("MHF", 2) : "");
  Check(ModMain::ParseBandString(), kName, "the limits of a band string do not parse as one: " + ModMain::BandStr);
  const Limits again = Limits::Now();
  for (int b = 0; b < ModMain::BandCount; ++b)
    Check(again.Text(b) == parsed.Text(b), kName, "a band string written from its limits parses to others: " + ModMain::BandStr);
}

}  // namespace

int NumberTextFuzz(const uint8_t* data, std::size_t size) {
  UI::ScriptedUI ui;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  NumberText(text);
  ModMain::InitModelIdentity();
  FrequencyText(text);
  BandString(text, text.find("MHF{") != std::string_view::npos);
  ModMain::InitModelIdentity();
  return 0;
}

HV_FUZZ_ENTRY(NumberTextFuzz)
