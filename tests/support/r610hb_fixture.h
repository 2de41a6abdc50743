#pragma once
// Test peer: writes files of the sibling model R610HB byte by byte from a small description of
// their content, independently of the program's reader: the versioned container of any data
// version 1231 .. 1244 and the older raw-record files (counted or full-array, packed or plain
// contacts, old receive group records, the 33,032,348-byte file with the older header).
//
// Settings groups the tests do not look into are written as the bytes the description holds
// (zero unless a test sets them).
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace R610HBFixture {

struct FxChannel {
  int index;               // 0 .. 4001
  double rx = 0, offset = 0;
  int dup = 0, type = 0, power = 0;
  int decDcs = 0, encDcs = 0, defineCtcss = 0;
  int callId = 0;
  int ownId = 0, scanList = 0, groupId = 0;
  std::string name{};
  int r2Tone = 0;
  int linkMeasure = 0, simplex = 0, aprsUpDate = 0, aprsUpNum = 0, recOnly = 0;
};

struct FxPerson {
  int index;
  int code;
  std::string name{};
};

struct FxZone {
  int index;
  std::vector<int> members{};
  int cur = 0, curSub = 0;
  std::string name{};
};

struct FxScan {
  int index;
  std::string name{};
  int mode = 0, priCh = 0, pri1 = 0, pri2 = 0, revert = 0, lookA = 20, lookB = 30, dropout = 31, dwell = 31;
  std::vector<std::pair<int, int>> members{};   // (zone, channel)
};

struct FxCB {
  int index;
  std::string number{};
  std::string name{};
};

struct FxContact {
  int index;              // the entry; packed sections carry index + 1 as the ID
  int callType = 0;
  int code = 0;
  int ring = 0;
  std::string name{}, city{}, callSign{}, prov{}, country{}, remarks{};
  bool isFriend = false;  // RX contacts
};

struct FxMessage {
  int index;
  std::string text{};
};

struct FxFm {
  int index;
  int scan = 0;
  double freq = 0;
};

struct FxGroup {
  int index;
  std::string name{};
  std::vector<int> members{};
};

struct FxTone2Decode {
  int index;
  double first = 0, second = 0;
  int ack = 0;
  std::string show{};
};

struct Content {
  std::string model = "R610HBE";
  std::string version = "V102";
  int band = 0;
  // Header groups as plain bytes in stream order (the container writes one byte each).
  std::array<uint8_t, 16> optionFirst{};   // Beep .. MicLevel
  std::array<uint8_t, 10> pf{};
  std::string startChar{}, passwordChar{}, startChar2{};
  std::array<double, 4> vfoScan{};
  int autoRepeaterB = 0, bookOwnId = 0, callModeDisKind = 0;
  int callSignRedDis = 0, measurePeriod = 0, menuDisWorkContact = 0, keyVoiceSet = 0, forcedLock = 0, smsFormat = 0;
  std::string uncodeTones{};                 // the radio's own 5-tone ID
  int anaChan = 0, digiChan = 0;
  int alarmCallType = 0, alarmCode = 0;
  std::vector<std::pair<int, std::string>> infoCodes{};   // (entry 1..16, tones)
  std::string infoStartTones{};                            // empty: ToneCount 0
  std::vector<std::pair<int, std::string>> statuses{};    // (entry 0..31, text)

  std::vector<FxChannel> channels{};
  std::vector<FxPerson> persons{};
  std::vector<FxZone> zones{};
  std::vector<FxScan> scans{};
  std::vector<FxCB> cbs{};
  std::vector<FxContact> contacts{};
  std::vector<FxContact> rxContacts{};
  std::vector<FxMessage> messages{};
  std::vector<FxFm> fms{};
  std::vector<FxGroup> groups{};
  std::vector<std::pair<int, std::array<int, 2>>> emgCodes{};
  std::vector<std::pair<int, double>> autoRepFreqs{};
  std::vector<FxTone2Decode> tone2Decodes;
  std::array<std::pair<int, int>, 15> toneTips{};
  std::string gpsText{};
  std::array<double, 4> autoRepFreq4{};
  int latiDegree = 0, longtiDegree = 0, digiUpId = 0;
  std::array<int, 8> digiUpChan{};
  std::array<uint8_t, 6> startUp{};        // StartChUse .. LastHeardChanSet
  bool packedContacts = true;              // the container's contact list (V1242 on)
};

// The data block of a container of data version v (1231 .. 1244).
std::vector<uint8_t> Block(const Content& c, int v);
// A whole container file: tag, length, block, tag again.
std::vector<uint8_t> Container(const Content& c, int v);
std::vector<uint8_t> Container(const std::string& tag, const std::vector<uint8_t>& block);

// An older raw-record file.
struct OldFile {
  bool counted = true;         // the 100 counts and only the used records; else every record
  bool packed = false;         // contact sections packed
  bool groupExt = true;        // receive group lists of 297 bytes; else the older 82-byte record
  bool scanPriCurrent = true;  // scan priority channels stored 1-based
  bool oldHeader = false;      // the 13,042-byte header, the file padded to 33,032,348 bytes
  int rxEntries = 200000;      // RX-contact entries of a full-array file
};
std::vector<uint8_t> OldLayout(const Content& c, const OldFile& f);

// The packed form of contacts (6-byte head, six 7-bit texts), as the section's bytes with the
// one trailing byte its length counts.
std::vector<uint8_t> Packed(const std::vector<FxContact>& contacts);

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace R610HBFixture
