#include "link/aprs_download.h"

#include <algorithm>
#include <string_view>

#include "image/comm_log.h"
#include "link/serial_port.h"
#include "link/transfer.h"
#include "link/transfer_view.h"
#include "model/conversions.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/software_edition.h"
#include "platform/bytes.h"
#include "platform/codepage.h"
#include "platform/ui.h"

// ======================================================================================
// The viewer's lists
// ======================================================================================

namespace ModAprs {

std::array<AprsPacketRecord, kAprsSlots> AprsPacketList{};
std::array<AprsWeatherRecord, kAprsSlots> AprsWeatherList{};
int32_t AprsPacketCount = 0;
int32_t AprsWeatherCount = 0;

std::array<std::string, 3> AprsMsgPortError = {"", "Cannot Open Communication Port.", "不能打开通信端口！"};
std::array<std::string, 3> AprsMsgIdError = {"", "ID Error!", "ID错误！"};
std::array<std::string, 3> AprsMsgReadDone = {"", "Read Completed.", "读取完成。"};
std::array<std::string, 3> AprsMsgReadFailed = {"", "Read Failed.", "读取失败。"};
std::array<std::string, 3> AprsMsgCommFailed = {"", "Communication failed!", "通信失败！"};

void ClearAprsLists() {
  AprsPacketList.fill(AprsPacketRecord{});
  AprsWeatherList.fill(AprsWeatherRecord{});
  AprsPacketCount = 0;
  AprsWeatherCount = 0;
}

const std::string& AprsMessage(const std::array<std::string, 3>& table) {
  return ModFunLang::LangIndex == 2 ? table[2] : table[1];
}

}  // namespace ModAprs

namespace ModCommFun {

using ModAprs::kAprsSlots;

int32_t AprsCount1 = 0;
int32_t AprsCount2 = 0;
int32_t AprsIndex1 = 0;
int32_t AprsIndex2 = 0;
int32_t AprsChunkOffset = 0;
std::array<AprsRawRecord, kAprsSlots> AprsRawList1{};
std::array<AprsRawRecord, kAprsSlots> AprsRawList2{};
std::array<AprsPacket1Record, kAprsSlots> AprsPacket1{};
std::array<AprsPacket2Record, kAprsSlots> AprsPacket2{};

void ResetAprsDownload() {
  AprsCount1 = 0;
  AprsCount2 = 0;
  AprsIndex1 = 0;
  AprsIndex2 = 0;
  AprsChunkOffset = 0;
  AprsRawList1.fill(AprsRawRecord{});
  AprsRawList2.fill(AprsRawRecord{});
  AprsPacket1.fill(AprsPacket1Record{});
  AprsPacket2.fill(AprsPacket2Record{});
}

// ======================================================================================
// Frames and replies
// ======================================================================================

namespace {

constexpr uint8_t kAprsAck = 0x06;
constexpr uint8_t kAprsNak = 0x0A;
constexpr uint8_t kAprsBusy = 0x0B;
constexpr uint8_t kList2 = 0x80;

constexpr std::size_t kCountReplyLen = 6;
constexpr std::size_t kRecordReplyLen = 38;
constexpr std::size_t kChunkReplyLen = 44;

void PutBE32(std::vector<uint8_t>& f, uint32_t v) {
  const std::size_t at = f.size();
  f.resize(at + 4);
  ByteWriter(f.data(), f.size()).u32be(at, v);
}

// List 1 is addressed with a 4-byte number whose top bit is clear; list 2 with the selector
// 0x80 and a 3-byte number. Both take four bytes, high byte first.
constexpr std::size_t kListNumberAt = 1;
void PutListNumber(std::vector<uint8_t>& f, int list, uint32_t v) {
  PutBE32(f, list == 2 ? (uint32_t{kList2} << 24) | (v & 0xFFFFFFu) : v & 0x7FFFFFFFu);
}

// The list number of a reply at bytes 1..4, or -1 when byte 1 names the other list.
int64_t ListNumberOf(int list, std::span<const uint8_t> r) {
  const uint32_t v = ByteView(r).u32be(kListNumberAt);
  const uint8_t selector = static_cast<uint8_t>(v >> 24);
  if (list == 2) return selector == kList2 ? static_cast<int64_t>(v & 0xFFFFFFu) : -1;
  return selector < kList2 ? static_cast<int64_t>(v) : -1;
}

}  // namespace

std::vector<uint8_t> AprsOnlineFrame() { return {'k', 'a', 'p', 'r', 's'}; }

std::vector<uint8_t> AprsCountFrame(int list) {
  std::vector<uint8_t> f{'X'};
  PutListNumber(f, list, 0);
  f.push_back(kAprsAck);
  return f;
}

std::vector<uint8_t> AprsRecordFrame(int list, int32_t index) {
  std::vector<uint8_t> f{'V'};
  PutListNumber(f, list, static_cast<uint32_t>(index));
  f.push_back(kAprsAck);
  return f;
}

std::vector<uint8_t> AprsChunkFrame(int list, int32_t index, int32_t offset) {
  std::vector<uint8_t> f{'M'};
  PutListNumber(f, list, static_cast<uint32_t>(index));
  PutBE32(f, static_cast<uint32_t>(offset));
  f.push_back(0x20);
  return f;
}

bool IsAprsOnlineReply(std::span<const uint8_t> r) {
  return r.size() == 3 && r[0] == 'V' && r[1] == 'Z' && r[2] == kAprsAck;
}

bool IsAprsOnlineStatus(std::span<const uint8_t> r) {
  return r.size() == 3 && r[0] == 'r' && (r[1] == 0 || r[1] == 1) && r[2] == kAprsAck;
}

int64_t AprsCountOf(int list, std::span<const uint8_t> r) {
  if (r.size() != kCountReplyLen || r[0] != 'X' || r[5] != kAprsAck) return -1;
  return ListNumberOf(list, r);
}

int64_t AprsRecordIndexOf(int list, std::span<const uint8_t> r) {
  if (r.size() != kRecordReplyLen || r[0] != 'V' || r[37] != kAprsAck) return -1;
  return ListNumberOf(list, r);
}

bool IsAprsChunkReply(int list, std::span<const uint8_t> r) {
  if (r.size() != kChunkReplyLen || r[0] != 'M' || r[43] != kAprsAck) return false;
  return list == 2 ? r[1] == kList2 : r[1] != kList2;
}

bool IsAprsBusyReply(std::span<const uint8_t> r) { return r.size() == 1 && r[0] == kAprsBusy; }

// ======================================================================================
// Stores
// ======================================================================================

void SetAprsCount(int list, int64_t count) {
  // The lists hold 513 records; what the radio announces beyond is not fetched.
  const int32_t n = static_cast<int32_t>(std::clamp<int64_t>(count, 0, kAprsSlots));
  auto& raw = list == 2 ? AprsRawList2 : AprsRawList1;
  (list == 2 ? AprsCount2 : AprsCount1) = n;
  raw.fill(AprsRawRecord{});
  for (int32_t k = 0; k < n; ++k) raw[k].Index = k;
}

bool StoreAprsRecord(int list, std::span<const uint8_t> reply) {
  const int64_t index = AprsRecordIndexOf(list, reply);
  const int32_t count = list == 2 ? AprsCount2 : AprsCount1;
  if (index < 0 || index >= count || index >= kAprsSlots) return false;
  auto& rec = (list == 2 ? AprsRawList2 : AprsRawList1)[static_cast<std::size_t>(index)];
  std::copy_n(reply.begin() + 5, kAprsHeaderBytes, rec.Header.begin());
  return true;
}

bool StoreAprsChunk(int list, std::span<const uint8_t> reply) {
  if (!IsAprsChunkReply(list, reply)) return false;
  const int32_t count = list == 2 ? AprsCount2 : AprsCount1;
  if (AprsIndex1 < 0 || AprsIndex1 >= count || AprsIndex1 >= kAprsSlots) return false;
  if (AprsChunkOffset < 0 || AprsChunkOffset > kAprsLastChunk) return false;
  auto& body = list == 2 ? AprsPacket2[AprsIndex1].Body : AprsPacket1[AprsIndex1].Body;
  std::copy_n(reply.begin() + 10, kAprsChunkBytes, body.begin() + AprsChunkOffset);
  return true;
}

// ======================================================================================
// Decoding
// ======================================================================================

std::u16string BytesToText(std::span<const uint8_t> bytes, int start, int length) {
  std::u16string text;
  if (start >= 0 && length > 0 && static_cast<std::size_t>(start) < bytes.size()) {
    std::span<const uint8_t> part = bytes.subspan(static_cast<std::size_t>(start));
    part = part.first(std::min(part.size(), static_cast<std::size_t>(length)));
    std::size_t n = 0;
    while (n < part.size() && part[n] != 0x00 && part[n] != 0xFF) ++n;
    part = part.first(n);
    // The German edition on a system of another language takes every byte as one character
    // of the system code page.
    if (ModTestData::SoftCountry == ModTestData::SoftGerman && ModMain::SysLCID != "407") {
      const int cp = ModShowFreFun::SystemCodePage();
      for (uint8_t b : part) {
        const std::u16string ch = CodePage::ToU16(std::span<const uint8_t>(&b, 1), cp);
        text += ch.empty() ? std::u16string(u"?") : ch;
      }
    } else {
      text = CodePage::ToU16(part, ModShowFreFun::ImageCodePage());
    }
    text = ModShowFreFun::RTrimNul(std::u16string_view(text));
  }
  text.push_back(u'\0');
  return text;
}

namespace {

// Hexadecimal digits of a byte without leading zero ("0", "A", "1F").
std::u16string HexNoPad(uint8_t b) {
  static const char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string s;
  if (b >= 16) s.push_back(kHex[b >> 4]);
  s.push_back(kHex[b & 0x0F]);
  return s;
}

std::u16string Dec(int v) { return Utf::ToU16(std::to_string(v)); }

std::u16string TimeText(int year, int month, int day, int hour, int minute, int second) {
  return Dec(year) + u"-" + Dec(month) + u"-" + Dec(day) + u" " + Dec(hour) + u":" + Dec(minute) + u":" +
         Dec(second);
}

// ---- where the fields of a downloaded report lie ----
// Offset and width in bytes, within the record's header or its body. Numbers are
// little-endian; texts are code-page bytes ended by 0x00 or 0xFF.
struct At {
  std::size_t offset;
  int width = 1;
};

// Header of an analog report (list 1).
namespace AnalogHeader {
constexpr At CallSign{2, 6}, Ssid{8}, Time{12, 7}, Type{19};
}
// Header of a digital report (list 2): the ID is four bytes shown as hexadecimal digits.
namespace DigitalHeader {
constexpr At Id{2, 4}, Time{6, 7}, Distance{16, 4}, Direction{20, 2};
}
// Body of an analog report of any type but weather; position reports (type 0) hold the
// position fields and a short text, the others one long text after the paths.
namespace ReportBody {
constexpr At Info{0}, Symbol{1}, Direction{2, 2}, Distance{4, 4}, Percent{8, 2}, SymbolTable{10},
    Temperature{11, 3};
constexpr At Path[4] = {{14, 9}, {23, 9}, {32, 9}, {41, 9}};
constexpr At Course{50, 5}, Speed{55, 5}, Altitude{60, 6}, Latitude{66, 8}, Longitude{74, 9}, PositionText{83, 45};
constexpr At Text{50, 203};
}
// Body of a weather report: its time, then letters each naming the value that follows.
namespace WeatherBody {
constexpr At Time{0, 8};
}
// Body of a digital report: a recommended-minimum NMEA sentence.
namespace DigitalBody {
constexpr At Sentence{5, 250};
}

uint8_t U8(std::span<const uint8_t> b, At f) { return ByteView(b).u8(f.offset); }
// A 32-bit value, 0 when all four bytes are 0xFF.
int32_t Long32(std::span<const uint8_t> b, At f) {
  const uint32_t v = ByteView(b).u32le(f.offset);
  return v == 0xFFFFFFFFu ? 0 : static_cast<int32_t>(v);
}
int16_t Word16(std::span<const uint8_t> b, At f) { return ByteView(b).i16le(f.offset); }
// The receive time of a header: year (two bytes), month, day, hour, minute, second.
template <class Packet>
void ReadTime(std::span<const uint8_t> b, At f, Packet& p) {
  const ByteView v(b);
  p.Year = v.u16le(f.offset);
  p.Month = v.u8(f.offset + 2);
  p.Day = v.u8(f.offset + 3);
  p.Hour = v.u8(f.offset + 4);
  p.Minute = v.u8(f.offset + 5);
  p.Second = v.u8(f.offset + 6);
}
std::u16string Text(std::span<const uint8_t> b, At f) {
  return BytesToText(b, static_cast<int>(f.offset), f.width);
}

// The comma-separated fields of a text (field i, empty when there are fewer fields).
std::u16string FieldOf(std::u16string_view s, int i) {
  std::size_t start = 0;
  for (int k = 0; k < i; ++k) {
    const std::size_t c = s.find(u',', start);
    if (c == std::u16string_view::npos) return {};
    start = c + 1;
  }
  const std::size_t end = s.find(u',', start);
  return std::u16string(s.substr(start, end == std::u16string_view::npos ? s.size() - start : end - start));
}

template <std::size_t N>
void SetIfAny(FixedText<N>& field, const std::u16string& text) {
  if (!text.empty()) field.Set(text);
}

}  // namespace

void BuildAprsPackets() {
  AprsPacket1.fill(AprsPacket1Record{});
  AprsPacket2.fill(AprsPacket2Record{});
  for (int32_t k = 0; k < AprsCount1 && k < kAprsSlots; ++k) {
    using namespace AnalogHeader;
    const std::span<const uint8_t> h(AprsRawList1[k].Header);
    AprsPacket1Record& p = AprsPacket1[k];
    p.CallSign.Set(Text(h, CallSign));
    p.HeaderByte = U8(h, Ssid);
    ReadTime(h, Time, p);
    p.PacketType = U8(h, Type);
  }
  for (int32_t k = 0; k < AprsCount2 && k < kAprsSlots; ++k) {
    using namespace DigitalHeader;
    const std::span<const uint8_t> h(AprsRawList2[k].Header);
    AprsPacket2Record& p = AprsPacket2[k];
    std::u16string id;
    for (int i = 0; i < Id.width; ++i) id += HexNoPad(U8(h, At{Id.offset + static_cast<std::size_t>(i)}));
    p.Id.Set(id);
    ReadTime(h, Time, p);
    p.Long16 = Long32(h, Distance);
    p.Word20 = Word16(h, Direction);
  }
}

void DecodeAprsPackets() {
  using ModAprs::AprsPacketList;
  using ModAprs::AprsWeatherList;
  // Only a download that has all of its data gets here: it replaces the lists whole.
  ModAprs::ClearAprsLists();
  int32_t info = 0, weather = 0;

  for (int32_t k = 0; k < AprsCount1 && k < kAprsSlots; ++k) {
    const AprsPacket1Record& p = AprsPacket1[k];
    std::span<const uint8_t> body(p.Body);
    auto B = [&](int s, int n) { return BytesToText(body, s, n); };
    auto T = [&](At f) { return Text(body, f); };
    const std::u16string time = TimeText(p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second);
    const uint8_t type = p.PacketType;

    if (type <= 7 && type != 5) {
      if (info >= kAprsSlots) continue;  // the list is full: later reports are dropped
      AprsPacketRecord& r = AprsPacketList[info++];
      r.Valid = 1;
      r.CallSign.Set(p.CallSign.raw());
      r.Ssid = p.HeaderByte;
      r.Kind = static_cast<int16_t>(type + 2);
      r.RxTime.Set(time);
      using namespace ReportBody;
      r.InfoByte = U8(body, Info);
      r.SymbolCode = U8(body, Symbol);
      r.Direction = Word16(body, ReportBody::Direction);
      r.Distance = Long32(body, ReportBody::Distance);
      r.Percent.Set(T(Percent));
      r.SymbolTable = U8(body, SymbolTable);
      r.Temperature.Set(T(Temperature));
      for (std::size_t i = 0; i < r.Path.size(); ++i) r.Path[i].Set(T(Path[i]));
      if (type == 0) {
        r.Course.Set(T(Course));
        r.Speed.Set(T(Speed));
        r.Altitude.Set(T(Altitude));
        r.Latitude.Set(T(Latitude));
        r.Longitude.Set(T(Longitude));
        r.Text.Set(T(PositionText));
      } else {
        r.Text.Set(T(ReportBody::Text));
      }
    } else if (type == 5) {
      if (weather >= kAprsSlots) continue;
      AprsWeatherRecord& w = AprsWeatherList[weather++];
      w.Valid = 1;
      w.CallSign.Set(p.CallSign.raw());
      w.Ssid = p.HeaderByte;
      w.RxTime.Set(time);
      w.WxTime.Set(T(WeatherBody::Time));
      // Every letter of the report names the value that follows it; a later occurrence
      // overwrites an earlier one. Values are read inside the body only.
      for (int d = 0; d < kAprsBodyBytes; ++d) {
        switch (body[d]) {
          case 'c': w.WindDir.Set(B(d + 1, 3)); break;
          case 's': w.WindSpeed.Set(B(d + 1, 3)); break;
          case 'g': w.Gust.Set(B(d + 1, 3)); break;
          case 't': w.Temp.Set(B(d + 1, 3)); break;
          case 'r': w.Rain1h.Set(B(d + 1, 3)); break;
          case 'p': w.Rain24h.Set(B(d + 1, 3)); break;
          case 'P': w.RainMidnight.Set(B(d + 1, 3)); break;
          case 'h': w.Humidity.Set(B(d + 1, 2)); break;
          case 'b': w.Pressure.Set(B(d + 1, 5)); break;
          default: break;
        }
      }
    }
  }

  for (int32_t k = 0; k < AprsCount2 && k < kAprsSlots; ++k) {
    if (info >= kAprsSlots) break;
    const AprsPacket2Record& p = AprsPacket2[k];
    AprsPacketRecord& r = AprsPacketList[info++];
    r.Valid = 1;
    r.Kind = 0;
    r.CallSign.Set(p.Id.raw());
    r.RxTime.Set(TimeText(p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second));
    r.Distance = p.Long16;
    r.Direction = p.Word20;
    r.Text.Set(Text(p.Body, DigitalBody::Sentence));
    // The body is a recommended-minimum NMEA sentence: latitude and hemisphere in fields 3
    // and 4, longitude and hemisphere in 5 and 6, speed 7, course 8.
    const std::u16string sentence = ModShowFreFun::RTrimNul(r.Text.raw());
    SetIfAny(r.Latitude, FieldOf(sentence, 3) + FieldOf(sentence, 4));
    SetIfAny(r.Longitude, FieldOf(sentence, 5) + FieldOf(sentence, 6));
    SetIfAny(r.Speed, FieldOf(sentence, 7));
    SetIfAny(r.Course, FieldOf(sentence, 8));
  }

  ModAprs::AprsPacketCount = info;
  ModAprs::AprsWeatherCount = weather;
}


// ======================================================================================
// The conversation
// ======================================================================================

namespace {

using ModFun_Pro::CommStep;
using ModFun_Pro::CommType;

constexpr int kLongWaitMs = 1000;
constexpr int kShortWaitMs = 100;
constexpr int kWriteWaitMs = 300;

AprsGridHook g_gridHook;
bool g_playing = false;
std::vector<uint8_t> g_readBuf;

void Show(const std::array<std::string, 3>& table, const std::string& detail = "") {
  std::string text = ModAprs::AprsMessage(table);
  if (!detail.empty()) text += "\n" + detail;
  ModFun_Pro::View().Tell({.detail = text});
}

std::string PortDetail(const std::string& reason) {
  return Mod_basComm::PortAndReason(Mod_basComm::CommPortNo, reason);
}

// Port closed and download mode off.
void StopDownload() {
  Mod_basComm::CloseComm();
  AprsMode = false;
  CommWaiting = false;
}

// The device failed while a frame went out or was awaited.
void LinkLost(const std::array<std::string, 3>& table) {
  const std::string reason = Mod_basComm::LastError();
  StopDownload();
  CommStep = 0;
  CommType = ModFun_Pro::kNoTransfer;
  Show(table, PortDetail(reason));
}

void SendAprsCommand(std::span<const uint8_t> frame, uint16_t replyLen, bool resend, bool longWait) {
  using namespace Mod_basComm;
  if (!resend) {
    CommReplyLen = replyLen;
    CommResendCount = 0;
    CommPendingFrame.assign(frame.begin(), frame.end());
  }
  CommRxCount = 0;
  if (CommPortHandle == 0) {
    // The port was closed meanwhile (the viewer closed): the download is over.
    AprsMode = false;
    CommWaiting = false;
    return;
  }
  PurgeCommBuffers(CommPortHandle, true, true);
  SetCommTimeouts(CommPortHandle, longWait && !resend ? kLongWaitMs : kShortWaitMs, kWriteWaitMs);
  if (Mod_Log::CommLogOn) Mod_Log::Log_AddFrame(CommPendingFrame, 0);
  CommPortOpen = true;
  if (WriteComm(CommPortHandle, CommPendingFrame) < 0) {
    LinkLost(ModAprs::AprsMsgPortError);
    return;
  }
  CommWaiting = true;
  PlayReceiveLoop();
}

// "END": the radio's answer is not awaited.
void SendAprsEnd() {
  static constexpr uint8_t kEnd[] = {'E', 'N', 'D'};
  using namespace Mod_basComm;
  if (CommPortHandle == 0) return;
  if (Mod_Log::CommLogOn) Mod_Log::Log_AddFrame(kEnd, 0);
  WriteComm(CommPortHandle, kEnd);
}

bool SendAprsRecordRequest(int list, int32_t start) {
  int32_t& index = list == 2 ? AprsIndex2 : AprsIndex1;
  const int32_t count = list == 2 ? AprsCount2 : AprsCount1;
  index = start >= 0 ? start : index + 1;
  if (index >= count) return false;
  SendAprsCommand(AprsRecordFrame(list, index), kRecordReplyLen, false, false);
  return true;
}

bool SendAprsChunkRequest(int list, int32_t start) {
  const int32_t count = list == 2 ? AprsCount2 : AprsCount1;
  if (start >= 0) AprsIndex1 = start;
  AprsChunkOffset += kAprsChunkBytes;
  if (AprsChunkOffset > kAprsLastChunk) {
    AprsChunkOffset = 0;
    ++AprsIndex1;
  }
  if (AprsIndex1 >= count) return false;
  SendAprsCommand(AprsChunkFrame(list, AprsIndex1, AprsChunkOffset), kChunkReplyLen, false, false);
  return true;
}

// No good answer after the frame went out three times (a NAK counts like a missing answer).
void RetryOrFail() {
  if (CommResendCount <= 1) {
    ResendAprsFrame();
    return;
  }
  if (CommType != ModFun_Pro::kReadCodeplug) {
    StopDownload();
    CommStep = 0;
    return;
  }
  if (CommStep >= 1 && CommStep <= 3) {
    AprsEndRead(false);
    return;
  }
  StopDownload();
  CommStep = 0;
  CommType = ModFun_Pro::kNoTransfer;
  Show(ModAprs::AprsMsgCommFailed);
}

// A complete reply: only the answer to the frame just sent moves the download on.
void Classify(std::span<const uint8_t> reply) {
  const int16_t step = CommStep;
  if (IsAprsOnlineReply(reply) || IsAprsOnlineStatus(reply)) {
    if (step == 1) AprsStepNext();
    return;
  }
  if (Mod_Record_Play::IsAckReply(reply)) {
    AprsStepNext();
    return;
  }
  if (Mod_Record_Play::IsNakReply(reply)) {
    RetryOrFail();
    return;
  }
  if (IsAprsBusyReply(reply)) {
    ModFun_Pro::View().Tell({.detail = "Is Playing!"});
    AprsEndRead(false);
    return;
  }
  bool good = false;
  switch (step) {
    case 2:
    case 6: {
      const int list = step == 2 ? 1 : 2;
      const int64_t count = AprsCountOf(list, reply);
      if (count >= 0) {
        SetAprsCount(list, count);
        good = true;
      }
      break;
    }
    case 4:
    case 8: {
      const int list = step == 4 ? 1 : 2;
      const int32_t asked = list == 2 ? AprsIndex2 : AprsIndex1;
      good = AprsRecordIndexOf(list, reply) == asked && StoreAprsRecord(list, reply);
      break;
    }
    case 11:
    case 13:
      good = StoreAprsChunk(step == 11 ? 1 : 2, reply);
      break;
    default:
      break;
  }
  // Anything else is ignored: the next empty read counts as a time-out.
  if (good) AprsStepNext();
}

}  // namespace

void SetAprsGridHook(AprsGridHook hook) { g_gridHook = std::move(hook); }

bool OpenAprsCommPort() {
  using namespace Mod_basComm;
  if (CommType != ModFun_Pro::kReadCodeplug && CommType != ModFun_Pro::kWriteCodeplug) return false;
  CommStep = 0;
  CommPortHandle = OpenComm(CommPortNo);
  std::string reason = LastError();
  bool ok = false;
  if (CommPortHandle != 0) {
    if (SetCommState(CommPortHandle, 921600, 8, 0, 0, 26)) {
      ok = true;
      if (Mod_Log::CommLogOn && CommType == ModFun_Pro::kReadCodeplug) Mod_Log::Log_Clear();
    } else {
      reason = LastError();
      CloseComm();
    }
  }
  if (!ok) Show(ModAprs::AprsMsgPortError, PortDetail(reason));
  return ok;
}

void SendAprsOnlineCommand() {
  SetAprsPump(PlayReceiveLoop);
  AprsMode = true;
  CommStep = 1;
  const auto frame = AprsOnlineFrame();
  SendAprsCommand(frame, 3, false, true);
  // Whatever ended the download (its end, a failure, the port closed from outside), the
  // download mode ends with it.
  if (!g_playing) AprsMode = false;
}

void ResendAprsFrame() {
  ++CommResendCount;
  SendAprsCommand({}, 0, true, false);
}

void AprsEndRead(bool successful) {
  StopDownload();
  if (!successful && CommType == ModFun_Pro::kReadCodeplug) Show(ModAprs::AprsMsgReadFailed);
  CommStep = 0;
  CommType = ModFun_Pro::kNoTransfer;
}

void PlayReceiveLoop() {
  if (g_playing) return;  // a frame sent from inside a poll: the running loop takes its reply
  g_playing = true;
  while (Mod_basComm::CommPortHandle != 0 && AprsMode) {
    UI::Yield();
    CommReceivePlay();
  }
  g_playing = false;
}

void CommReceivePlay() {
  using namespace Mod_basComm;
  if (CommPortHandle == 0) return;
  const std::size_t want = CommRxCount < CommReplyLen ? CommReplyLen - CommRxCount : CommReplyLen;
  const int n = ReadComm(CommPortHandle, std::max<std::size_t>(want, 1), g_readBuf);
  if (n < 0) {
    LinkLost(ModAprs::AprsMsgCommFailed);
    return;
  }
  if (n == 0) {
    RetryOrFail();
    return;
  }
  if (CommRxCount + static_cast<std::size_t>(n) > kRxBufSize - 1) CommRxCount = 0;
  const std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(n), kRxBufSize - CommRxCount);
  std::copy_n(g_readBuf.begin(), take, CommRxBuf.begin() + CommRxCount);
  CommRxCount = static_cast<uint16_t>(CommRxCount + take);
  if (Mod_Log::CommLogOn) Mod_Log::Log_AddFrame(std::span<const uint8_t>(CommRxBuf.data(), CommRxCount), 1);

  // ACK, NAK and busy are answers of one byte; no longer reply begins with one of them.
  const uint8_t first = CommRxBuf[0];
  if (first == kAprsAck || first == kAprsNak || first == kAprsBusy) {
    CommRxCount = 0;
    Classify(std::span<const uint8_t>(CommRxBuf.data(), 1));
    return;
  }
  if (CommRxCount < CommReplyLen) return;  // more to come
  const std::size_t len = CommRxCount;
  CommRxCount = 0;
  Classify(std::span<const uint8_t>(CommRxBuf.data(), len));
}

namespace {

// Steps `first` and `first + 1` send the requests of one list in turn, the first from its
// start (step `first`), each next one on the reply before (step `first + 1`); once none is
// left, step `first + 2` follows. True when a request is on its way.
bool RequestInTurn(int first, bool (*send)(int list, int32_t start), int list) {
  const bool start = CommStep == first;
  CommStep = static_cast<int16_t>(first + 1);
  if (send(list, start ? 0 : -1)) return true;
  CommStep = static_cast<int16_t>(first + 2);
  return false;
}

}  // namespace

void AprsStepNext() {
  if (CommType != ModFun_Pro::kReadCodeplug) return;
  for (;;) {
    switch (CommStep) {
      // Steps 1 to 4 read list 1, steps 5 to 8 list 2: its count, then its records.
      case 1:
      case 5: {
        const int list = CommStep == 1 ? 1 : 2;
        ++CommStep;
        SendAprsCommand(AprsCountFrame(list), kCountReplyLen, false, false);
        return;
      }
      case 2:
      case 6:
        ++CommStep;
        continue;
      case 3:
      case 4:
        if (RequestInTurn(3, SendAprsRecordRequest, 1)) return;
        continue;
      case 7:
      case 8:
        if (RequestInTurn(7, SendAprsRecordRequest, 2)) return;
        continue;
      case 9:
        CommStep = 10;
        BuildAprsPackets();
        continue;
      // Steps 10 and 11 read the packets of list 1 chunk by chunk, steps 12 and 13 those of
      // list 2; a list without entries is passed over.
      case 10:
      case 12: {
        const int list = CommStep == 10 ? 1 : 2;
        if ((list == 1 ? AprsCount1 : AprsCount2) <= 0) {
          CommStep += 2;
          continue;
        }
        AprsChunkOffset = -kAprsChunkBytes;
        if (RequestInTurn(CommStep, SendAprsChunkRequest, list)) return;
        continue;
      }
      case 11:
      case 13:
        if (RequestInTurn(CommStep - 1, SendAprsChunkRequest, CommStep == 11 ? 1 : 2)) return;
        continue;
      case 14:
        CommStep = 68;
        DecodeAprsPackets();
        continue;
      case 68:
        SendAprsEnd();
        AprsMode = false;
        Mod_basComm::CloseComm();
        CommWaiting = false;
        if (g_gridHook) g_gridHook();
        ModFun_Pro::View().Tell({.detail = "Read Aprs Information Success!"});
        return;
      default:
        return;
    }
  }
}

}  // namespace ModCommFun

namespace Mod_Record_Play {
bool IsAckReply(std::span<const uint8_t> r) { return r.size() == 1 && r[0] == 0x06; }
bool IsNakReply(std::span<const uint8_t> r) { return r.size() == 1 && r[0] == 0x0A; }
}  // namespace Mod_Record_Play
