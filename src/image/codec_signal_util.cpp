/*
 * Byte, character and digit conversions for the signalling codecs, together with their block
 * marking and failure reports. Writing conversions throw ConvertError for a value with no stored
 * form, whereas reading a character falls back to a substitute. The two report functions clear the
 * shared encode or decode flag before showing the message.
 */
#include "image/codec_signal_util.h"

#include "image/comm.h"
#include "model/conversions.h"
#include "platform/codepage.h"
#include "platform/ui.h"

namespace ModComm::SignalCodec {

// The range is tested before the cast, which would otherwise wrap 256 to 0 without notice.
uint8_t ToByte(int v) {
  if (v < 0 || v > 255) throw ConvertError("value does not fit a byte");
  return static_cast<uint8_t>(v);
}

void PutByte(uint32_t address, int v) { Image().u8(address, ToByte(v)); }

uint8_t GetByte(uint32_t address) { return Image().view().u8(address); }

uint8_t AnsiByte(char16_t c) {
  if (c < 0x80) return static_cast<uint8_t>(c);
  const std::string bytes = CodePage::FromU16(std::u16string_view(&c, 1), ModShowFreFun::SystemCodePage());
  // An empty conversion result is refused here as well as a two-byte one.
  if (bytes.size() != 1) throw ConvertError("name character takes two bytes");
  return static_cast<uint8_t>(bytes[0]);
}

char16_t AnsiChar(uint8_t b) {
  if (b < 0x80) return b;
  const std::u16string s = CodePage::ToU16(std::span<const uint8_t>(&b, 1), ModShowFreFun::SystemCodePage());
  return s.size() == 1 ? s[0] : u'?';
}

std::u16string AnsiCharsToEnd(std::span<const uint8_t> bytes, bool& stopped) {
  std::u16string out;
  stopped = false;
  for (uint8_t b : bytes) {
    // With the bytes 41 42 00 43 the result is "AB" and `stopped` is true; text that fills the
    // whole span leaves it false.
    if (b == 0x00 || b == 0xFF) {
      stopped = true;
      break;
    }
    out.push_back(AnsiChar(b));
  }
  return out;
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  throw ConvertError("not a hexadecimal digit");
}

int DecDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  throw ConvertError("not a decimal digit");
}

// The mask keeps the index inside the sixteen digits, so 16 gives "0" rather than reading past
// them.
char16_t HexChar(int v) { return static_cast<char16_t>(u"0123456789ABCDEF"[v & 15]); }

std::string DumpArea(uint32_t shownAddress, uint32_t dumpAddress, uint32_t length) {
  return HexAddr(shownAddress) + "\r\n" + HexDump(dumpAddress, length);
}

void MarkBlocks(bool enabled, uint32_t address, uint32_t length) {
  if (enabled) Mod_AutoTest::SetWriteBlocks(address, length);
}

bool PartMarks(int part) { return PartEnabled(Mod_AutoTest::ProductionPartFlags[part]); }

// The name is passed without its "Error" ending, which is appended here.
void ReportEncodeError(std::string_view encoderName) {
  CommEncodeOK = 0;
  UI::MsgBox(std::string(encoderName) + "Error", UI::Buttons::OK);
}

void ReportDecodeError(const std::string& text) {
  CommDecodeOK = 0;
  UI::MsgBox(text, UI::Buttons::OK);
}

}  // namespace ModComm::SignalCodec
