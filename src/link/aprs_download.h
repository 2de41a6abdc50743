#pragma once
// The download of the APRS information the radio has received, and its decoding into the
// records of the APRS viewer.
//
// The conversation: the online command "kaprs"; the size of list 1 (analog reports, 'X' with
// a 4-byte count) and one 'V' header request per record; the same for list 2 (digital
// reports, selector byte 0x80 and a 3-byte index); then for every record of list 1 and then of
// list 2 its 256-byte body in eight 'M' chunks of 32 bytes; then "END". All multi-byte numbers
// in frames are big-endian.
//
// Safety: counts from the radio are capped at the 513 slots of the lists; a reply is taken
// only at the step that asked for it and only for the record asked for; every read of a
// header or body stays inside it; NAK resends count toward the limit of two resends.
//
// The viewer's names for the working state: AprsMode is its "session on" flag, AprsCount1 and
// AprsCount2 the announced sizes of the analog and the digital list, AprsRawList1 and
// AprsRawList2 their collected entries.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "link/frames.h"  // AprsMode and the pending frame, shared with the other transfers
#include "platform/fixed_text.h"

// ---- the viewer's records ------------------------------------------------------------

// One received report of any kind but weather. Texts are left-aligned and padded with blanks;
// a field nothing wrote holds zero characters.
struct AprsPacketRecord {
  int16_t Valid;               // 1 = filled by a download
  FixedText<8> CallSign;
  uint8_t Ssid;
  uint8_t InfoByte;            // first byte of the report data
  uint8_t SymbolCode;          // 33..126
  int16_t Direction;           // degrees
  int32_t Distance;            // metres
  FixedText<2> Percent;
  uint8_t SymbolTable;         // '/', '\\', an overlay character, or 0
  FixedText<3> Temperature;
  FixedText<20> RxTime;        // "year-month-day hour:minute:second"
  std::array<FixedText<9>, 4> Path;
  FixedText<203> Text;
  FixedText<5> Course;
  FixedText<5> Speed;
  FixedText<6> Altitude;
  FixedText<20> Latitude;
  FixedText<20> Longitude;
  FixedText<45> Reserved;
  int16_t Kind;                // 0 digital report, else the analog type + 2

  bool operator==(const AprsPacketRecord&) const = default;
};

// One received weather report.
struct AprsWeatherRecord {
  int16_t Valid;
  FixedText<8> CallSign;
  uint8_t Ssid;
  FixedText<20> RxTime;
  FixedText<8> WxTime;
  FixedText<3> WindDir;
  FixedText<3> WindSpeed;
  FixedText<3> Gust;
  FixedText<3> Temp;
  FixedText<3> Rain1h;
  FixedText<3> Rain24h;
  FixedText<3> RainMidnight;
  FixedText<2> Humidity;
  FixedText<5> Pressure;

  bool operator==(const AprsWeatherRecord&) const = default;
};

namespace ModAprs {

inline constexpr int kAprsSlots = 513;  // slots 0..512 of each list

extern std::array<AprsPacketRecord, kAprsSlots> AprsPacketList;
extern std::array<AprsWeatherRecord, kAprsSlots> AprsWeatherList;
extern int32_t AprsPacketCount;
extern int32_t AprsWeatherCount;

// Every field of every slot zero, both counts 0.
void ClearAprsLists();

// The download's message tables: entry 1 English, entry 2 Simplified Chinese (entry 0
// empty). They are filled with these texts from the start; the viewer may refill them.
extern std::array<std::string, 3> AprsMsgPortError;
extern std::array<std::string, 3> AprsMsgIdError;
extern std::array<std::string, 3> AprsMsgReadDone;
extern std::array<std::string, 3> AprsMsgReadFailed;
extern std::array<std::string, 3> AprsMsgCommFailed;
// The entry for the current language: LangIndex 2 the Chinese entry, any other the English
// one (the tables have no other languages).
const std::string& AprsMessage(const std::array<std::string, 3>& table);

}  // namespace ModAprs

namespace ModCommFun {

// ---- the download's working state ----------------------------------------------------

inline constexpr int kAprsHeaderBytes = 32;
inline constexpr int kAprsBodyBytes = 257;  // 0..255 filled by the chunks, 256 stays 0
inline constexpr int kAprsChunkBytes = 32;
inline constexpr int kAprsLastChunk = 224;

struct AprsRawRecord {
  int32_t Index;
  std::array<uint8_t, kAprsHeaderBytes> Header;
};

// A list-1 (analog) report: header fields and the body.
struct AprsPacket1Record {
  FixedText<6> CallSign;
  uint8_t HeaderByte;
  uint16_t Year;
  uint8_t Month, Day, Hour, Minute, Second;
  uint8_t PacketType;
  std::array<uint8_t, kAprsBodyBytes> Body;
};
// A list-2 (digital) report.
struct AprsPacket2Record {
  FixedText<8> Id;
  uint16_t Year;
  uint8_t Month, Day, Hour, Minute, Second;
  int32_t Long16;
  int16_t Word20;
  std::array<uint8_t, kAprsBodyBytes> Body;
};

extern int32_t AprsCount1, AprsCount2;   // records announced (capped at 513)
extern int32_t AprsIndex1, AprsIndex2;   // record requested; AprsIndex1 also for the chunks
extern int32_t AprsChunkOffset;          // chunk requested, 0..224
extern std::array<AprsRawRecord, ModAprs::kAprsSlots> AprsRawList1, AprsRawList2;
extern std::array<AprsPacket1Record, ModAprs::kAprsSlots> AprsPacket1;
extern std::array<AprsPacket2Record, ModAprs::kAprsSlots> AprsPacket2;

// The viewer's reset before a download: counts 0, raw lists and packet records erased. The
// viewer's lists stay as they are until a download completes.
void ResetAprsDownload();

// ---- frames (pure) --------------------------------------------------------------------

std::vector<uint8_t> AprsOnlineFrame();                         // "kaprs"
std::vector<uint8_t> AprsCountFrame(int list);                  // list 1 or 2
std::vector<uint8_t> AprsRecordFrame(int list, int32_t index);
std::vector<uint8_t> AprsChunkFrame(int list, int32_t index, int32_t offset);

// ---- reply recognisers (pure; each requires its exact length) --------------------------

bool IsAprsOnlineReply(std::span<const uint8_t> r);   // "VZ" 0x06
bool IsAprsOnlineStatus(std::span<const uint8_t> r);  // 'r', 0 or 1, 0x06
// The count of a count reply, or -1 when it is not one of that list.
int64_t AprsCountOf(int list, std::span<const uint8_t> r);
// The index of a record reply of that list, or -1 when it is not one.
int64_t AprsRecordIndexOf(int list, std::span<const uint8_t> r);
bool IsAprsChunkReply(int list, std::span<const uint8_t> r);
bool IsAprsBusyReply(std::span<const uint8_t> r);  // 0x0B

// ---- stores and decoding ------------------------------------------------------------

// Takes a count: capped at the 513 slots; the raw list gets entries 0..count-1 with index k.
void SetAprsCount(int list, int64_t count);
// Stores the 32 header bytes of a record reply into the raw record of its index. False (and
// nothing stored) when the index is outside the list.
bool StoreAprsRecord(int list, std::span<const uint8_t> reply);
// Stores the 32 body bytes of a chunk reply into the packet of AprsIndex1 at AprsChunkOffset.
// False when the position is outside the packet list or the body.
bool StoreAprsChunk(int list, std::span<const uint8_t> reply);

// Text of the bytes from `start`, at most `length`, up to the first 0x00 or 0xFF, in the
// radio-text code page, cleaned, followed by one zero character. Reads stay inside `bytes`.
std::u16string BytesToText(std::span<const uint8_t> bytes, int start, int length);

// Header fields of the raw records into the packet records (bodies zero).
void BuildAprsPackets();
// The packet records into the viewer's lists (cleared first; from slot 0, at most 513 each) and
// counts.
void DecodeAprsPackets();

// ---- the conversation -----------------------------------------------------------------
//
// Steps (ModFun_Pro::CommStep): 1 "kaprs" sent, 2 list-1 count asked, 4 list-1 records,
// 6 list-2 count asked, 8 list-2 records, 11 list-1 chunks, 13 list-2 chunks, 68 done (3, 5,
// 7, 9, 10, 12 and 14 are passed through at once). It runs only with CommType kReadCodeplug.

// Opens the configured port for the download (CommType kReadCodeplug or kWriteCodeplug only). False, after the
// port-error message (naming the port and the reason), when it cannot be opened.
bool OpenAprsCommPort();
// AprsMode on, CommStep := 1, sends "kaprs"; returns when the whole download has ended
// (successfully, failed, or because the port was closed from outside); AprsMode is off then.
void SendAprsOnlineCommand();
// The state machine: one step per good reply.
void AprsStepNext();
// Ends the download: port closed, mode off; a failure with CommType kReadCodeplug shows "Read Failed.";
// CommStep and CommType back to 0.
void AprsEndRead(bool successful);
// The pending frame again (counts toward the limit of two resends).
void ResendAprsFrame();
// The download's receive pump and one poll of it.
void PlayReceiveLoop();
void CommReceivePlay();

// The viewer refills its grids at the end of a successful download (frm_x_aprs.initgrid).
using AprsGridHook = std::function<void()>;
void SetAprsGridHook(AprsGridHook hook);

}  // namespace ModCommFun

namespace Mod_Record_Play {
bool IsAckReply(std::span<const uint8_t> r);  // the single byte 0x06
bool IsNakReply(std::span<const uint8_t> r);  // the single byte 0x0A
}  // namespace Mod_Record_Play
