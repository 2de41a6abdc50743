#include "link/radio_info.h"

#include <utility>

#include "image/comm.h"
#include "model/conversions.h"
#include "model/emg.h"
#include "platform/codepage.h"

namespace ModEMG {

namespace {

ViewerHook g_viewer;

// Offsets inside the block.
constexpr std::size_t kModelText = 0x10;
constexpr std::size_t kInfoNumber = 0x24;
constexpr std::size_t kAreaCode = 0x2C;

// The bytes [off, off + n) that lie inside the block.
std::span<const uint8_t> Part(std::span<const uint8_t> block, std::size_t off, std::size_t n) {
  if (off >= block.size()) return {};
  return block.subspan(off, std::min(n, block.size() - off));
}

std::u16string RTrimBlanks(std::u16string s) {
  while (!s.empty() && s.back() == u' ') s.pop_back();
  return s;
}

// A short text: the bytes up to the first 0x00 or 0xFF, each byte one character of the
// system code page, blanks at the end removed.
std::u16string ShortText(std::span<const uint8_t> bytes) {
  const int cp = ModShowFreFun::SystemCodePage();
  std::u16string s;
  for (uint8_t b : bytes) {
    if (b == 0x00 || b == 0xFF) break;
    const std::u16string ch = CodePage::ToU16(std::span<const uint8_t>(&b, 1), cp);
    s += ch.empty() ? std::u16string(u"?") : ch;
  }
  return RTrimBlanks(std::move(s));
}

// A field text: the bytes up to the first 0x00 (0xFF does not end it), converted together
// from the system code page, blanks at the end removed.
std::u16string FieldText(std::span<const uint8_t> bytes) {
  std::size_t n = 0;
  while (n < bytes.size() && bytes[n] != 0x00) ++n;
  return RTrimBlanks(CodePage::ToU16(bytes.first(n), ModShowFreFun::SystemCodePage()));
}

int DigitValue(int nibble) { return nibble <= 9 ? nibble : 0; }

}  // namespace

std::string ByteToHex2(uint8_t b) {
  static const char kHex[] = "0123456789ABCDEF";
  return {kHex[b >> 4], kHex[b & 0x0F]};
}

int32_t InfoNumberOf(uint8_t low, uint8_t high) {
  int32_t v = 0;
  for (uint8_t b : {high, low}) {
    if (b == 0xFF) b = 0;
    v = v * 100 + DigitValue(b >> 4) * 10 + DigitValue(b & 0x0F);
  }
  return v;
}

void ParseInfoBlock(std::span<const uint8_t> block, RadioInformation& info) {
  auto byteAt = [&](std::size_t off) -> uint8_t { return off < block.size() ? block[off] : 0; };

  info.RadioInfoModel.Set(ShortText(Part(block, kModelText, 7)));
  info.RadioInfoValue = InfoNumberOf(byteAt(kInfoNumber), byteAt(kInfoNumber + 1));
  info.RadioInfoText5.Set(ShortText(Part(block, kAreaCode, 4)));

  struct FieldPlace {
    std::size_t offset;
    std::size_t width;
    void (*store)(RadioInformation&, const std::u16string&);
  };
  static const FieldPlace kFields[] = {
      {0x30, 16, [](RadioInformation& r, const std::u16string& s) { r.RadioInfoText1.Set(s); }},  // serial number
      {0x40, 16, [](RadioInformation& r, const std::u16string& s) { r.RadioInfoText3.Set(s); }},  // production date
      {0x50, 8, [](RadioInformation& r, const std::u16string& s) { r.RadioInfoText6.Set(s); }},   // manufacture code
      {0x60, 16, [](RadioInformation& r, const std::u16string& s) { r.RadioInfoText2.Set(s); }},  // maintained date
      {0x70, 16, [](RadioInformation& r, const std::u16string& s) { r.RadioInfoText7.Set(s); }},  // dealer code
      {0x80, 16, [](RadioInformation& r, const std::u16string& s) { r.RadioInfoText8.Set(s); }},  // stock date
      {0x90, 16, [](RadioInformation& r, const std::u16string& s) { r.RadioInfoText9.Set(s); }},  // sell date
      {0xA0, 16, [](RadioInformation& r, const std::u16string& s) { r.RadioInfoText10.Set(s); }}, // seller
      {0xB0, 80, [](RadioInformation& r, const std::u16string& s) { r.RadioInfoText4.Set(s); }},  // maintenance reason
  };
  for (const FieldPlace& f : kFields) f.store(info, FieldText(Part(block, f.offset, f.width)));
}

void ParseEmbeddedMessage() {
  ByteView image = ModComm::Image().view();
  ParseInfoBlock(image.sub(kInfoBlockAddress, kInfoBlockSize), EMGData);
}

void SetViewerHook(ViewerHook hook) { g_viewer = std::move(hook); }

void ShowRadioInformation() {
  ParseEmbeddedMessage();
  if (g_viewer) g_viewer();
}

}  // namespace ModEMG
