#pragma once
// Writes sibling-model files for the tests from plain input: the container, the field forms,
// packed contacts (with a packer of its own) and whole PXTW5X data blocks of any data version.
// Every field the input does not name is written as zero (a text as its zero byte). The
// layout is written out section by section here, independently of the program's reader, so
// that a fault in one cannot hide in the other.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace SiblingFixture {

// A field's value: a whole number, a real (scaled forms), or text bytes.
using Value = std::variant<int64_t, double, std::string>;
// Fields by name ("Option.SQL1", "5Tone.InfoStart.ToneCount", in a list entry "RX_Fre").
using Fields = std::map<std::string, Value>;

// One entry of a sparse list.
struct Entry {
  int64_t index = 0;                    // as stored (the list's own numbering)
  Fields fields;
  std::vector<int64_t> members;         // member channels, contacts, roaming channels
  std::vector<int64_t> memberZones;     // scan lists: the zone of each member
  std::optional<int64_t> memberCount;   // stored instead of members.size()
};

struct List {
  std::vector<Entry> entries;
  std::optional<int64_t> count;         // stored instead of entries.size()
};

// One packed contact.
struct PackedContact {
  uint32_t code = 0;        // 24 bits stored
  uint32_t id = 1;          // 20 bits stored
  int callType = 0;         // 2 bits
  int ring = 0;             // 2 bits
  std::string name, city, callSign, prov, country, remarks;   // ASCII
};

// A packed block: the contacts, then `spare` bytes; its size field says `size` when given.
struct PackedBlock {
  std::vector<PackedContact> contacts;
  std::vector<uint8_t> raw;             // bytes appended after the contacts (before the spare)
  int spare = 1;
  std::optional<int64_t> size;
};

struct Pxtw5xInput {
  int version = 1274;
  Fields values;                        // header and settings
  std::map<std::string, List> lists;    // "Channel", "Zones", "5Tone.Info", ...
  PackedBlock contacts;                 // the packed contact list (when the form flag is 1)
  PackedBlock rxContacts;
  std::vector<int64_t> friends;         // slot numbers
  std::optional<int64_t> friendCount;
};

// A data block of this radio's second hardware variant (data versions 1000 to 1035) or, with
// tw500, of a TW500 file (1000 to 1028). Settings by "Section.Field", array elements as
// "Field[i]" ("Option.PF_Keys[3]", "DigiAprsList[5].Id") except where the PXTW5X names are
// shared ("OneKey.Q_Call1.Kind", "Opt_ToneTip.S0.Freq", "EMG_Code32s254.EMG_Key");
// lists by their array's name ("Channel", "5Tone.Info", "AMs": the k-th entry's "Name" is
// the k-th name after the list).
struct R440mbiiInput {
  int version = 1035;
  bool tw500 = false;
  Fields values;
  std::map<std::string, List> lists;
  PackedBlock contacts;                 // when "ContactCompressionFlag" is 1
  PackedBlock rxContacts;
  std::vector<int64_t> friends;
  std::optional<int64_t> friendCount;
};
std::vector<uint8_t> R440mbiiBlock(const R440mbiiInput& in);

// The bytes of one packed contact: 6 header bytes and the six 7-bit texts.
std::vector<uint8_t> PackContact(const PackedContact& c);

// A whole PXTW5X data block.
std::vector<uint8_t> Pxtw5xBlock(const Pxtw5xInput& in);
// A whole R620HB data block from the same kind of input. Its own fields are named as the
// records name them: "5Tone.Ext1282", a channel's "Ext1271" .. "Ext1292" and "mul_emg",
// a zone's "Ext1290", "Opt_ToneTip.Ext1294A0.Freq", "APRS.Ext1267A" .. "APRS.Ext1292_7",
// "Option.Ext1269A" .. "Option.bkpic"; 32 "ZoneBars<i>." entries.
std::vector<uint8_t> R620hbBlock(const Pxtw5xInput& in);
// A whole PX-TW5 data block: "5Tone.UncodeTones" at every version, a channel's "Ext1240A" and
// "Ext1240B", an auto-repeater entry's "DeCdtSet" .. "EnDcsCode", the closing part's
// "Option.ResetEn" .. "Option.Ext1242" and "Closing.Int1" .. "Closing.List7".
std::vector<uint8_t> PxTw5Block(const Pxtw5xInput& in);

// Whole R150HB and R620HBII data blocks of any data version, from the same plain input (list
// and field names as in the PXTW5X block where the streams agree; an array element is
// "Name[i]", e.g. "Option.PF_Keys[3]", "ExtList1291[2].Bytes[9]").
std::vector<uint8_t> R150hbBlock(const Pxtw5xInput& in);
std::vector<uint8_t> R620hbiiBlock(const Pxtw5xInput& in);

// The data header alone: model code (8 bytes), band code, model version (4 bytes).
std::vector<uint8_t> DataHeader(const std::string& model, int band, const std::string& version);

// A container: the data version tag, the length, the block, the tag again.
std::vector<uint8_t> Container(const std::string& tag, const std::vector<uint8_t>& block);

// "V" and the version number.
std::string Tag(int version);

}  // namespace SiblingFixture
