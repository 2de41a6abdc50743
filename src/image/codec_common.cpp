#include "image/codec_common.h"

#include <cstdio>
#include <limits>

#include "platform/codepage.h"
#include "platform/ui.h"

namespace ModComm::Codec {

void FailEncode(const std::string& text) {
  CommEncodeOK = 0;
  UI::MsgBox(text, UI::Buttons::OK);
}

void FailEncode(const std::string& text, const std::string& record) { FailEncode(text + "\r\n" + record); }

void FailDecode(const std::string& text) {
  CommDecodeOK = 0;
  UI::MsgBox(text, UI::Buttons::OK);
}

std::string AddrDump(uint32_t address, uint32_t length) { return AddrDump(address, address, length); }

std::string AddrDump(uint32_t shownAddress, uint32_t dumpAddress, uint32_t length) {
  return HexAddr(shownAddress) + "\r\n" + HexDump(dumpAddress, length);
}

std::string EightDigits(long long code) {
  if (code < 0 || code > 99999999) throw CodecError("code does not fit eight digits");
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08d", static_cast<int>(code));
  return buf;
}

int32_t DecimalValue(std::string_view digits) {
  int64_t v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') throw CodecError("code is not decimal");
    v = v * 10 + (c - '0');
    if (v > std::numeric_limits<int32_t>::max()) throw CodecError("code too long");
  }
  return static_cast<int32_t>(v);
}

uint8_t AnsiByte(std::u16string_view character) {
  const int b = CodePage::SingleByte(character, ModShowFreFun::SystemCodePage());
  if (b < 0) throw CodecError("character takes two bytes");
  return static_cast<uint8_t>(b);
}

char16_t AnsiChar(uint8_t b) { return CodePage::ByteChar(b, ModShowFreFun::SystemCodePage()); }

std::u16string AnsiCharsToEnd(std::span<const uint8_t> bytes) {
  return CodePage::GetSingleBytes(bytes, ModShowFreFun::SystemCodePage(), false);
}

std::u16string AnsiCharsWithEnd(std::span<const uint8_t> bytes) {
  return CodePage::GetSingleBytes(bytes, ModShowFreFun::SystemCodePage(), true);
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  throw CodecError("not a hexadecimal digit");
}

int DecDigit(char16_t c) {
  if (IsDecDigit(c)) return c - u'0';
  throw CodecError("not a decimal digit");
}

}  // namespace ModComm::Codec
