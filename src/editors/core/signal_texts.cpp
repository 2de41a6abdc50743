#include "editors/core/signal_texts.h"

#include <algorithm>

#include "model/conversions.h"
#include "model/lang.h"
#include "model/records/signalling.h"
#include "platform/ini.h"
#include "platform/numfmt.h"
#include "platform/paths.h"
#include "platform/utf.h"

namespace SignalTexts {

std::string OptionText(int key) { return DirectText("OPTION", std::to_string(key), 256); }

std::string DirectText(const std::string& section, const std::string& key, std::size_t bufferSize) {
  std::string relative = ModFunLang::LangFile;
  for (char& c : relative)
    if (c == '\\') c = '/';
  const std::size_t b = relative.find_first_not_of('/');
  relative = b == std::string::npos ? std::string() : relative.substr(b);
  if (relative.empty()) return "";
  // A buffer of bufferSize characters: a longer text is cut to bufferSize - 1.
  // Each language file is stored in its own code page (German.ini 1252, Russian.ini 1251, ...).
  return Ini::GetString(section, key, "", Paths::Join(Paths::ProgramDir(), relative), bufferSize,
                        ModFunLang::FileCodePage(relative));
}

std::string BoxText(TextRules::Keys keys, std::string_view text, std::size_t maxChars) {
  std::string kept = TextRules::FilterText(keys, text);
  // Every character kept is a single byte, so the count of bytes is the count of characters.
  if (kept.size() > maxChars) kept.resize(maxChars);
  return kept;
}

std::string TypedText(TextRules::Keys keys, std::string_view text, std::size_t maxChars, std::string_view before) {
  std::string kept = TextRules::FilterText(keys, text);
  const std::size_t limit = std::max(maxChars, before.size());
  if (kept.size() > limit) kept.resize(limit);
  return kept;
}

namespace {

// The text with the letters a to f made capitals: the letters the code boxes take in either case.
std::string HexLettersUpper(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

std::optional<std::string> DtmfCodeShown(std::string_view text, std::size_t maxChars) {
  std::string shown = ModPubFun::DtmfDataToShow(HexLettersUpper(text));
  // The box's key filter keeps every character of a code it could hold.
  if (TextRules::FilterText(TextRules::Keys::DtmfCode, shown) != shown) return std::nullopt;
  if (shown.size() > maxChars) shown.resize(maxChars);
  return shown;
}

void PutDtmfCode(DTMFCode& code, std::string_view shown) {
  code.Length = static_cast<int16_t>(Utf::ToU16(shown).size());
  code.Code.Set(ModPubFun::DtmfShowToData(shown));
}

std::optional<std::string> FiveToneCodeTyped(std::string_view text, std::size_t maxChars) {
  std::string typed = HexLettersUpper(text);
  if (TextRules::FilterText(TextRules::Keys::Hex, typed) != typed) return std::nullopt;
  if (typed.size() > maxChars) typed.resize(maxChars);
  return typed;
}

void PutFiveToneCode(Tone5Info& entry, std::string_view typed) {
  std::u16string v = Utf::ToU16(ModPubFun::Compress5Tone(typed));
  if (v.size() > entry.Tones.size()) v.resize(entry.Tones.size());
  entry.Tones.Set(std::u16string_view(v));
  entry.ToneCount = static_cast<uint8_t>(v.size());
  entry.Valid = v.empty() ? 0 : 1;
}

uint8_t FiveToneLength(std::string_view text) {
  constexpr uint8_t kDefault = 70;
  const auto v = NumFmt::ParseNumber(text);
  if (!v || !(*v >= 30 && *v < 101)) return kDefault;
  return static_cast<uint8_t>(*v);
}

}  // namespace SignalTexts
