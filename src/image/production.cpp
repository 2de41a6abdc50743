/*
 * Turns the encoded image and the recorded channel lines into the line-based export text and saves
 * it. RunFactoryExport switches to factory mode while the image is filled, then writes the file
 * once that mode has been left again. Channel lines gather in ProductionList, indexed by
 * ProductionChannelCount, and must be recorded before WriteProductionData reads them. All text
 * passes through one LineBuffer into a sink, and a false from the sink travels back up as a failed
 * export.
 */
#include "image/production.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>

#include "image/codec_all.h"
#include "image/list_codecs.h"
#include "lists/value_text.h"
#include "model/conversions.h"
#include "model/records/signalling.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/safe_save.h"
#include "platform/utf.h"

namespace ModTestData {

bool IsTestMode = false;

// Bytes behind the first zero do not count, so marker, zero byte, junk still matches. Only blanks
// are trimmed: a line break after the marker makes the comparison fail.
bool IsTestModeMarker(std::string_view fileBytes) {
  std::string_view s = fileBytes.substr(0, 128);
  // RTrimNul: cut at the first zero character, then blanks off the end.
  if (const auto z = s.find('\0'); z != std::string_view::npos) s = s.substr(0, z);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s == kTestModeMarker;
}

void ReadTestModeFlag() {
  std::ifstream in(Paths::Join(Paths::ProgramDir(), "TestData.ini"), std::ios::binary);
  if (!in) return;
  std::array<char, 128> head{};
  in.read(head.data(), head.size());
  // A file shorter than 128 bytes sets eof and fail but not bad, so it is still examined; gcount
  // limits the view to the bytes really read.
  if (in.bad()) return;
  IsTestMode = IsTestModeMarker(std::string_view(head.data(), static_cast<std::size_t>(in.gcount())));
}

}  // namespace ModTestData

namespace Mod_AutoTest {

std::vector<std::string> ProductionList;

namespace {

// One number line ("0\r\n" .. "255\r\n") per value, built once.
struct NumberLines {
  std::array<std::array<char, 5>, 256> text{};
  std::array<uint8_t, 256> size{};
  NumberLines() {
    for (int v = 0; v < 256; ++v) {
      const std::string s = std::to_string(v) + "\r\n";
      // The longest line, "255\r\n", fills all 5 bytes; "0\r\n" uses 3 and leaves two zero bytes
      // that size excludes.
      std::memcpy(text[v].data(), s.data(), s.size());
      size[v] = static_cast<uint8_t>(s.size());
    }
  }
};
const NumberLines& Numbers() {
  static const NumberLines n;
  return n;
}

// Fills a fixed buffer and hands it to the sink when full: no allocation per line.
class LineBuffer {
 public:
  explicit LineBuffer(const EpmSink& sink) : sink_(sink) { buf_.resize(kSize); }
  bool Append(const char* p, std::size_t n) {
    if (used_ + n > buf_.size() && !Flush()) return false;
    std::memcpy(buf_.data() + used_, p, n);
    used_ += n;
    return true;
  }
  bool Append(std::string_view s) { return Append(s.data(), s.size()); }
  // Lines of the values, with a shortcut for the long zero runs of the image.
  bool Values(const uint8_t* v, std::size_t count) {
    static const std::string kZeros = [] {
      std::string z;
      for (int i = 0; i < 8; ++i) z += "0\r\n";
      return z;
    }();
    const NumberLines& n = Numbers();
    std::size_t i = 0;
    while (i < count) {
      // Reserves the worst case for one round, 8 values of 5 bytes, so the copies below need no
      // bounds checks of their own.
      if (used_ + 8 * 5 > buf_.size() && !Flush()) return false;
      if (i + 8 <= count) {
        uint64_t word;
        // memcpy reads the eight bytes without needing alignment, and a test for zero does not
        // depend on byte order.
        std::memcpy(&word, v + i, 8);
        if (word == 0) {
          std::memcpy(buf_.data() + used_, kZeros.data(), kZeros.size());
          used_ += kZeros.size();
          i += 8;
          continue;
        }
      }
      // Takes up to eight values singly: a group with a nonzero byte, or the tail. 20 values go as
      // 8, 8 and 4.
      const std::size_t end = std::min(count, i + 8);
      for (; i < end; ++i) {
        // Copying a fixed 5 bytes is cheaper than a variable length. used_ advances by the real
        // size, so the next line overwrites the surplus.
        std::memcpy(buf_.data() + used_, n.text[v[i]].data(), 5);
        used_ += n.size[v[i]];
      }
    }
    return true;
  }
  bool Flush() {
    if (used_ == 0) return true;
    const bool ok = sink_(std::string_view(buf_.data(), used_));
    // The buffer is emptied even when the sink refused, so the bytes are gone and callers must
    // stop on false.
    used_ = 0;
    return ok;
  }

 private:
  static constexpr std::size_t kSize = 4u << 20;
  // Held by reference: the sink must outlive the buffer.
  const EpmSink& sink_;
  std::vector<char> buf_;
  std::size_t used_ = 0;
};

int ListCount() { return std::min<int>(ProductionChannelCount, kMaxProductionChannels); }

}  // namespace

void InitFactoryExportFlags() {
  for (int16_t& f : ProductionPartFlags) f = 1;
  ProductionAutoRepFlag = 0;
}

void AddProductionField(int k, std::string_view name, std::string_view value) {
  const std::size_t at = static_cast<std::size_t>(ProductionChannelCount) * kLinesPerChannel + static_cast<std::size_t>(k);
  if (k < 0 || k >= kLinesPerChannel || ProductionChannelCount < 0 || ProductionChannelCount >= kMaxProductionChannels)
    return;
  if (ProductionList.size() < static_cast<std::size_t>(kMaxProductionChannels) * kLinesPerChannel)
    ProductionList.resize(static_cast<std::size_t>(kMaxProductionChannels) * kLinesPerChannel);
  std::string& line = ProductionList[at];
  line.assign(name);
  line += '|';
  line += value;
}

bool AddProductionChannel(const ChannelData& ch, int displayOffset, int commOffset) {
  // Outside factory mode nothing is recorded, yet the answer is true because this is no failure
  // for the caller.
  if (IsNormalUse) return true;
  if (ProductionChannelCount >= kMaxProductionChannels) return false;
  using namespace Mod_Edit;
  AddProductionField(0, "显示信道ID", std::to_string(ch.ID + displayOffset));
  AddProductionField(1, "通信信道ID", std::to_string(ch.ID + commOffset));
  AddProductionField(2, "接收频率", FormatFre(ch.RX_Fre));
  AddProductionField(3, "发射频率", GetTxFreVar(ch));
  AddProductionField(4, "解码", FormatToneText(ch.Dec_Type, ch.Dec_CTCSS, ch.Dec_DCS, ch.Define_CTCSS));
  AddProductionField(5, "编码", FormatToneText(ch.Enc_Type, ch.Enc_CTCSS, ch.Enc_DCS, ch.Define_CTCSS));
  // The stored value picks the text by offset from a base id: Power 1 reads text 10058.
  AddProductionField(6, "功率", OtherText(10057 + ch.Power));
  AddProductionField(7, "宽窄带", OtherText(10061 + ch.WN));
  AddProductionField(8, "可选信令", FormatOptSignalText(ch.RPGA, ch.DTMFCode, ch.RPGRCODE_2T, ch.RPGRCODE_5T));
  AddProductionField(9, "信道类型", OtherText(10053 + ch.Type));
  // Advanced last, because AddProductionField uses the count as the index of the channel being
  // filled.
  ++ProductionChannelCount;
  return true;
}

// Must stay in step with the sections WriteProductionData emits. Two channels give 1 + 20 lines
// ahead of the block marks and image bytes.
uint64_t ProductionLineCount() {
  return 1 + static_cast<uint64_t>(ListCount()) * kLinesPerChannel + ModComm::kBlockCount + ModComm::kCommDataSize;
}

bool WriteProductionData(const EpmSink& sink, const EpmProgress& progress) {
  LineBuffer out(sink);
  const int count = ListCount();
  const int cp = ModShowFreFun::SystemCodePage();

  // The block marks and the image bytes make up nearly all lines; progress is told per chunk
  // of them.
  const double total = static_cast<double>(ModComm::kBlockCount) + ModComm::kCommDataSize;
  double done = 0;
  auto numbers = [&](std::span<const uint8_t> values) {
    constexpr std::size_t kChunk = 1u << 20;
    for (std::size_t at = 0; at < values.size(); at += kChunk) {
      const std::size_t n = std::min(kChunk, values.size() - at);
      if (!out.Values(values.data() + at, n)) return false;
      done += static_cast<double>(n);
      // The share counts values already turned into text; up to a buffer of them may not have
      // reached the sink yet. The callback may be empty.
      if (progress) progress(done / total);
    }
    return true;
  };

  std::string line = std::to_string(count) + ",10\r\n";
  if (!out.Append(line)) return false;
  for (std::size_t i = 0; i < static_cast<std::size_t>(count) * kLinesPerChannel; ++i) {
    const std::string& entry = ProductionList[i];
    line.assign(1, '"');
    line += CodePage::IsAscii(std::string_view(entry)) ? entry : CodePage::FromUtf8(entry, cp);
    line += "\"\r\n";
    if (!out.Append(line)) return false;
  }
  if (!numbers(ProductionBlockFlags())) return false;
  if (!numbers(ModComm::CommData())) return false;
  // Hands over the last, partly filled buffer; without it the end of the text would be lost and a
  // late write error missed.
  return out.Flush();
}

namespace {

Notice ExportFailed() { return {.detail = kExportFailText, .icon = UI::Icon::Critical}; }

}  // namespace

bool ExportProductionData(const std::string& path, Notices& notes, const EpmProgress& progress) {
  auto fail = [&notes] {
    notes.push_back(ExportFailed());
    return false;
  };
  if (path.empty()) return fail();
  Paths::SafeSave save;
  if (!save.Begin(path)) return fail();
  const EpmSink toFile = [&save](std::string_view bytes) { return save.Write(bytes.data(), bytes.size()); };
  // The short circuit keeps Commit from running after a failed write, so an incomplete text never
  // replaces the target.
  if (!WriteProductionData(toFile, progress) || !save.Commit()) return fail();
  return true;
}

ModComm::CodecResult PrepareFactoryImage(const int16_t (&parts)[kPartCount]) {
  struct FactoryMode {
    // The member initializers save both globals before the constructor body overwrites them. The
    // destructor puts them back on return or exception, after the encoders have run.
    // ProductionPartFlags and CommObjSel are not part of this and keep the values set below.
    int16_t open = IsAutoTestOpen, normal = IsNormalUse;
    FactoryMode() {
      IsAutoTestOpen = -1;
      IsNormalUse = 0;
    }
    ~FactoryMode() {
      IsNormalUse = normal;
      IsAutoTestOpen = open;
    }
  } mode;
  for (int i = 0; i < kPartCount; ++i) ProductionPartFlags[i] = parts[i];
  ModComm::CommObjSel[0] = 0;
  ModComm::CommObjSel[1] = 1;
  // Clearing comes before encoding, so bytes of an earlier image cannot remain where no encoder
  // writes.
  ModComm::ClearCommData();
  return ModComm::SetCommDataByAll();
}

bool RunFactoryExport(const std::string& path, const int16_t (&parts)[kPartCount], Notices& notes,
                      const EpmProgress& progress) {
  if (ModComm::CodecResult encoded = PrepareFactoryImage(parts); !encoded) {
    // What the encoder refused comes first; no file is written from a half-encoded image.
    for (Notice& n : encoded.failures) notes.push_back(std::move(n));
    notes.push_back(ExportFailed());
    return false;
  }
  return ExportProductionData(path, notes, progress);
}

}  // namespace Mod_AutoTest
