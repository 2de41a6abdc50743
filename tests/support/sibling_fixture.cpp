/*
 * Builds data blocks of several sibling radio models, byte by byte, from maps of named values and
 * lists. Every writer appends to one shared byte vector through a small cursor that looks a value
 * up under a prefix and writes zeros or an empty text when the name is missing. The stream holds
 * no offsets, so the order of the calls is the format: a field moved, or a version gate shifted by
 * one, displaces all that follows it. Three block builders share the section writers and add their
 * own gated fields, and the container function frames a finished block with its tag and length.
 */
#include "support/sibling_fixture.h"

#include <cmath>
#include <stdexcept>

namespace SiblingFixture {

namespace {

// Appends fields to a block, looking their values up by name.
class Out {
 public:
  // Only the prefix is owned. The bytes and the values are held by reference, so copies made by
  // With and Sub all append to the same vector, and both the vector and the map must outlive them.
  Out(std::vector<uint8_t>& bytes, const Fields& values, std::string prefix = "")
      : b_(bytes), f_(values), p_(std::move(prefix)) {}

  // The current prefix is dropped unless a new one is given, because a list entry has its own map
  // with bare names: "Name", not "5Tone.Name".
  Out With(const Fields& values, std::string prefix = "") const { return Out(b_, values, std::move(prefix)); }
  // Prefixes add up: "5Tone." followed by "InfoStart." makes ToneCount look up
  // "5Tone.InfoStart.ToneCount". The caller supplies the dot.
  Out Sub(const std::string& prefix) const { return Out(b_, f_, p_ + prefix); }

  // A missing name gives the default, so a test sets just the fields it looks at; a misspelt name
  // therefore ends up as a zero in the block without an error. A real value is rounded to the
  // nearest integer, halves away from zero (2.5 gives 3), and a text throws.
  int64_t Int(const std::string& name, int64_t dflt = 0) const {
    auto it = f_.find(p_ + name);
    if (it == f_.end()) return dflt;
    if (auto* i = std::get_if<int64_t>(&it->second)) return *i;
    if (auto* d = std::get_if<double>(&it->second)) return static_cast<int64_t>(std::llround(*d));
    throw std::invalid_argument(name + " is a text");
  }
  // Whole numbers are accepted too, so a frequency may be given as 400 instead of 400.0.
  double Real(const std::string& name) const {
    auto it = f_.find(p_ + name);
    if (it == f_.end()) return 0;
    if (auto* d = std::get_if<double>(&it->second)) return *d;
    if (auto* i = std::get_if<int64_t>(&it->second)) return static_cast<double>(*i);
    throw std::invalid_argument(name + " is a text");
  }
  // A number is not turned into digits but throws, which catches a value stored under a text
  // field's name.
  std::string Text(const std::string& name) const {
    auto it = f_.find(p_ + name);
    if (it == f_.end()) return "";
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    throw std::invalid_argument(name + " is a number");
  }

  // Low byte first, and bits above n bytes are dropped: 300 in one byte becomes 44, and -1 in two
  // bytes becomes FF FF. n may be at most 8, as a shift by 64 or more is undefined.
  void Raw(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) b_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  // B, I2 (two bytes as given, so a set top bit can be written), Ln, Dn/k.
  void B(const std::string& n, int64_t dflt = 0) { Raw(static_cast<uint64_t>(Int(n, dflt)), 1); }
  void I2(const std::string& n) { Raw(static_cast<uint64_t>(Int(n)), 2); }
  void L(const std::string& n, int bytes, int64_t dflt = 0) { Raw(static_cast<uint64_t>(Int(n, dflt)), bytes); }
  // Stores a real number as an integer scaled by ten to the k: 438.5 with k = 5 becomes
  // 43,850,000. Rounding matters, since 0.29 times 100 comes out just under 29 in binary and a
  // plain cast would store 28.
  void D(const std::string& n, int bytes, int k) {
    Raw(static_cast<uint64_t>(std::llround(Real(n) * std::pow(10.0, k))), bytes);
  }
  // Zm: the text and a zero byte, or exactly m bytes when it has m or more.
  void Z(const std::string& n, std::size_t m) {
    std::string t = Text(n);
    // The comparison includes equality: with m = 16, a text of 15 characters takes 16 bytes with
    // its zero, and one of 16 also takes 16 but has no zero. A reader has to stop at m by itself.
    if (t.size() >= m) {
      b_.insert(b_.end(), t.begin(), t.begin() + static_cast<std::ptrdiff_t>(m));
    } else {
      b_.insert(b_.end(), t.begin(), t.end());
      b_.push_back(0);
    }
  }
  // Fn: exactly n bytes, zero-padded.
  void F(const std::string& n, std::size_t width) {
    std::string t = Text(n);
    // The resize cuts a long text as well as padding a short one, so the width holds in both cases
    // and a text that fills it has no closing zero.
    t.resize(width, '\0');
    b_.insert(b_.end(), t.begin(), t.end());
  }

  std::vector<uint8_t>& bytes() { return b_; }

 private:
  std::vector<uint8_t>& b_;
  const Fields& f_;
  std::string p_;
};

// Gives the two lookups below something to return by reference when a test names no such list; the
// section is then written as a zero count with no entries.
const List kEmpty;

const List& ListOf(const Pxtw5xInput& in, const std::string& name) {
  auto it = in.lists.find(name);
  return it == in.lists.end() ? kEmpty : it->second;
}

// A list: its count (countBytes), then each entry's index (indexBytes) and body.
template <class Body>
void WriteList(Out& o, const List& list, int countBytes, int indexBytes, Body&& body) {
  // A count set by the test replaces the number of entries in the stream, but all entries are
  // still written, so the two can be made to disagree. Without it, the size is cut to countBytes:
  // 256 entries in a one-byte count read as 0.
  o.Raw(static_cast<uint64_t>(list.count.value_or(static_cast<int64_t>(list.entries.size()))), countBytes);
  for (const Entry& e : list.entries) {
    o.Raw(static_cast<uint64_t>(e.index), indexBytes);
    // The body gets the entry as well as its fields, because member lists are kept outside the map
    // of named values.
    Out eo = o.With(e.fields);
    body(eo, e);
  }
}

void WriteMemberCount(Out& o, const Entry& e) {
  // As with the list counts, a set memberCount changes just this byte, not how many members the
  // caller writes after it.
  o.Raw(static_cast<uint64_t>(e.memberCount.value_or(static_cast<int64_t>(e.members.size()))), 1);
}

void WritePacked(Out& o, const PackedBlock& block, int sizeBytes = 3) {
  // The body is put together first because its size precedes it in the stream.
  std::vector<uint8_t> body;
  for (const PackedContact& c : block.contacts) {
    std::vector<uint8_t> one = PackContact(c);
    body.insert(body.end(), one.begin(), one.end());
  }
  // Raw bytes follow the packed contacts unaltered, so a test can append data that PackContact
  // would not produce. The spare zero bytes come last.
  body.insert(body.end(), block.raw.begin(), block.raw.end());
  body.insert(body.end(), static_cast<std::size_t>(block.spare), uint8_t{0});
  // The size covers contacts, raw bytes and spare bytes together unless the test sets its own.
  // Three bytes reach 16,777,215; the layouts that need a wider field pass 4.
  o.Raw(static_cast<uint64_t>(block.size.value_or(static_cast<int64_t>(body.size()))), sizeBytes);
  o.bytes().insert(o.bytes().end(), body.begin(), body.end());
}

using Lists = std::map<std::string, List>;

const List& ListIn(const Lists& lists, const std::string& name) {
  auto it = lists.find(name);
  return it == lists.end() ? kEmpty : it->second;
}

// The sections the sibling models lay out alike.

// The 5-tone decode codes, the start and end codes and the codes.
void Write5ToneCodes(Out& o, const Lists& lists) {
  // The lists go through the unprefixed cursor because their entries have their own maps; the
  // start and end codes are single records under "5Tone.".
  Out t = o.Sub("5Tone.");
  WriteList(o, ListIn(lists, "5Tone.InfoCode"), 1, 1, [](Out& e, const Entry&) {
    e.B("CodeType");
    e.B("UncodeAck");
    e.B("ToneCount");
    e.Z("Tones", 13);
    e.Z("ToneShow", 16);
  });
  for (auto code : {"InfoStart.", "InfoEnd."}) {
    Out c = t.Sub(code);
    c.B("ToneCount");
    // A code without tones is a single zero byte. Writing the remaining fields regardless would
    // push every later section out of place.
    if (c.Int("ToneCount") != 0) {
      c.Z("Tones", 40);
      c.B("ToneSet");
      c.B("ToneLong");
    }
  }
  WriteList(o, ListIn(lists, "5Tone.Info"), 1, 1, [](Out& e, const Entry&) {
    for (auto n : {"CodeType", "ToneSet", "ToneCount", "ToneLong"}) e.B(n);
    e.Z("Tones", 40);
    e.Z("ToneShow", 8);
  });
}

void WriteDtmf(Out& o, const Lists& lists) {
  WriteList(o, ListIn(lists, "DTMF.EncInfo"), 1, 1, [](Out& e, const Entry&) {
    e.B("Length");
    e.Z("Code", 16);
  });
  for (auto code : {"DTMF.EncStart.", "DTMF.EncEnd.", "DTMF.Kill.", "DTMF.Stun."}) {
    Out c = o.Sub(code);
    c.B("Length");
    // A zero length ends the record here as well, so each unused code among these four costs one
    // byte.
    if (c.Int("Length") != 0) c.Z("Code", 16);
  }
  Out t = o.Sub("DTMF.");
  for (auto n : {"InterCode", "GroupCode", "UncodeAck", "TM", "EncodeDelay", "DECTM"}) t.B(n);
  // Three characters at a fixed width with no terminator, unlike the codes above, so Beep starts
  // exactly three bytes on.
  t.F("ID", 3);
  for (auto n : {"Beep", "ENDTM", "LOCKOUTTM", "Speed", "PTTID", "D_Code"}) t.B(n);
}

void Write2Tone(Out& o, const Lists& lists) {
  Out t = o.Sub("2Tone.");
  for (auto n : {"Tone1", "Tone2", "LongTone", "Interval", "ResetTime", "Beep"}) t.B(n);
  WriteList(o, ListIn(lists, "2Tone.Inf"), 1, 1, [](Out& e, const Entry&) {
    // Tones are kept in tenths within two bytes: 1000.5 is written as 10005.
    e.D("FirstTone", 2, 1);
    e.D("SecondTone", 2, 1);
    e.Z("ToneShow", 8);
  });
}

void WriteAlert(Out& o) {
  Out t = o.Sub("Alert.");
  for (auto n : {"AnaKind", "ToneType", "Tone_ID", "Time", "Tx_Time", "Rx_Time"}) t.B(n);
  t.I2("AnaChan");
  for (auto n : {"Set", "Cycle", "DigiKind"}) t.B(n);
  t.I2("DigiChan");
  for (auto n : {"Digi_Time", "Digi_Tx_Time", "Digi_Rx_Time", "Digi_Set", "Digi_Cycle", "AloneTime",
                 "AloneProTime", "AloneAck", "DigiAlarmRevEn", "CallType"})
    t.B(n);
  t.L("CallCode", 4);
}

void WriteOneKey(Out& o, const Lists& lists) {
  for (int i = 0; i < 4; ++i) {
    Out q = o.Sub("OneKey.Q_Call" + std::to_string(i) + ".");
    q.B("Kind");
    // A call of kind 0 takes one byte and any other takes three, so the size of the four calls
    // together varies between 4 and 12 bytes.
    if (q.Int("Kind") != 0) q.I2("Call_ID");
  }
  WriteList(o, ListIn(lists, "OneKey.S_Content"), 1, 1, [](Out& e, const Entry&) { e.Z("Content", 32); });
  WriteList(o, ListIn(lists, "OneKey.OneKeys"), 1, 1, [](Out& e, const Entry&) {
    e.B("Kind");
    e.B("MenuType");
    e.B("CallAttr");
    e.L("CallList", 2);
    e.B("CallKind");
    e.B("Content_ID");
  });
}

void WriteZones(Out& o, const Lists& lists) {
  WriteList(o, ListIn(lists, "Zones"), 1, 1, [](Out& e, const Entry& z) {
    WriteMemberCount(e, z);
    // Members are two bytes each here, while roaming zones use one byte a member.
    for (int64_t m : z.members) e.Raw(static_cast<uint64_t>(m), 2);
    e.I2("CurWorkCH");
    e.I2("CurWorkCH_Sub");
    e.Z("ZoneName", 16);
  });
}

// Scan lists and the address book.
void WriteScansBook(Out& o, const Lists& lists) {
  WriteList(o, ListIn(lists, "Scans"), 1, 1, [](Out& e, const Entry& s) {
    e.Z("Name", 16);
    e.B("Scn_Mode");
    e.B("Scn_PriorityCh");
    e.I2("Scn_PriorityCH1");
    e.I2("Scn_PriorityCH2");
    for (auto n : {"Scn_RevertCh", "Scn_LookBackTimeA", "Scn_LookBackTimeB", "Scn_DropoutDelay", "Scn_DwellTime"})
      e.B(n);
    WriteMemberCount(e, s);
    for (std::size_t k = 0; k < s.members.size(); ++k) {
      // Each member is a zone byte followed by a two-byte channel. When memberZones is shorter
      // than members, the remaining zones are written as 0, so a test may leave the zones out
      // altogether.
      e.Raw(static_cast<uint64_t>(k < s.memberZones.size() ? s.memberZones[k] : 0), 1);
      e.Raw(static_cast<uint64_t>(s.members[k]), 2);
    }
  });

  WriteList(o, ListIn(lists, "CBs"), 1, 1, [](Out& e, const Entry&) {
    const std::string id = e.Text("CallID");
    // The stored length is normally that of the text, but a test may set Num by itself. With
    // "12345" and Num 3 the stream holds 3 and then "123"; with Num 7 two zero bytes pad the text.
    const int64_t num = e.Int("Num", static_cast<int64_t>(id.size()));
    e.Raw(static_cast<uint64_t>(num), 1);
    // A length of 0 is still followed by one byte, so an empty number takes two bytes before the
    // name, not one.
    e.F("CallID", static_cast<std::size_t>(num == 0 ? 1 : num));
    e.Z("CBName", 15);
  });
}

// A channel entry of every sibling layout up to R2ToneDecGroup.
void WriteChannelHead(Out& e) {
  // Every block builder writes this part first and then its own version-gated tail, so a change
  // here shifts the channels of all models at once. Frequencies are four-byte integers in units of
  // 0.00001.
  e.D("RX_Fre", 4, 5);
  e.B("Dup");
  e.D("Offset_Fre", 4, 5);
  for (auto n : {"Type", "Power", "WN", "Invert", "OVIE", "OacsuSet", "TalkAround", "Dec_Type", "Dec_CTCSS"}) e.B(n);
  e.I2("Dec_DCS");
  e.B("Enc_Type");
  e.B("Enc_CTCSS");
  e.I2("Enc_DCS");
  e.I2("Define_CTCSS");
  // This gives the same two bytes as I2 would; both keep the low 16 bits of the value.
  e.L("Call_ID", 2);
  for (auto n : {"Own_ID", "Ptt_ID", "RepLock", "SQLCON", "ScanList", "GroupID", "RPGA", "RPGRCODE_2T",
                 "RPGRCODE_5T", "DTMFCode", "CC", "Slot", "TDMA", "TRUNK", "BS_Mode", "EMG_Key", "Alone", "EMG_Kind"})
    e.B(n);
  e.Z("Name", 16);
  e.B("R2ToneDecGroup");
}

// Zones, scan lists and the address book.
void WriteZonesScansBook(Out& o, const Lists& lists) {
  WriteZones(o, lists);
  WriteScansBook(o, lists);
}

// Radio IDs: the name grew to 26 characters after V1254.
void WritePersons(Out& o, const Lists& lists, int v) {
  WriteList(o, ListIn(lists, "Person"), 1, 1, [v](Out& e, const Entry&) {
    e.L("Code", 3);
    // The limit shows only in long names. One of 15 characters takes 16 bytes in either layout,
    // while one of 20 is cut to 16 at version 1254 and takes 21 bytes with its zero at 1255.
    e.Z("Name", v > 1254 ? 26 : 16);
  });
}

// The friend marks of the database (from V1236).
void WriteFriendMarks(Out& o, const Pxtw5xInput& in) {
  // A two-byte count, then three bytes for each mark. Setting friendCount changes the count alone.
  o.Raw(static_cast<uint64_t>(in.friendCount.value_or(static_cast<int64_t>(in.friends.size()))), 2);
  for (int64_t f : in.friends) o.Raw(static_cast<uint64_t>(f), 3);
}

void WriteListedContacts(Out& o, const Lists& lists) {
  // The plain form of the contact list, with counted and indexed entries and byte-aligned texts.
  // The builders choose it over the packed form when the contact flag they read is not 1.
  WriteList(o, ListIn(lists, "Contacts"), 2, 2, [](Out& e, const Entry&) {
    e.B("Call_Type");
    e.L("Code", 4);
    e.B("Ring");
    e.Z("Name", 16);
    e.Z("City", 15);
    e.Z("CallSign", 8);
    e.Z("Prov", 16);
    e.Z("Country", 16);
    e.Z("Remarks", 16);
  });
}

// Messages, FM channels, receive group lists and encryption codes.
void WriteMessagesToCodes(Out& o, const Lists& lists) {
  WriteList(o, ListIn(lists, "PreSMSs"), 1, 1, [](Out& e, const Entry&) { e.Z("Context", 200); });
  WriteList(o, ListIn(lists, "FMDadas"), 1, 1, [](Out& e, const Entry&) {
    e.B("Scan");
    // Hundredths in two bytes: 98.7 becomes 9870, and 655.35 is the largest value that fits.
    e.D("RxFre", 2, 2);
  });
  WriteList(o, ListIn(lists, "GCall_List"), 1, 1, [](Out& e, const Entry& g) {
    e.Z("G_Name", 35);
    WriteMemberCount(e, g);
    for (int64_t m : g.members) e.Raw(static_cast<uint64_t>(m), 2);
  });
  WriteList(o, ListIn(lists, "EMG_Codes"), 1, 1, [](Out& e, const Entry&) {
    e.L("Code_N", 2);
    e.L("Code_E", 2);
  });
}

void WriteTone2Decodes(Out& o, const Lists& lists) {
  WriteList(o, ListIn(lists, "Tone2_Decodes"), 1, 1, [](Out& e, const Entry&) {
    e.D("FirstTone", 2, 1);
    e.D("SecondTone", 2, 1);
    e.B("Decode_ACK");
    e.Z("ToneShow", 16);
  });
}

// The five prompt-tone steps of each named list, "Opt_ToneTip.<step name>.Freq" and ".Time";
// stepName(list, i) names a step.
template <class StepName>
void WriteToneTips(Out& o, const std::vector<std::string>& lists, StepName&& stepName) {
  // There is neither a count nor an index: each list takes 20 bytes, five steps of two 2-byte
  // values, whether or not the test sets any. The step name comes from the caller because the
  // builders spell their keys differently.
  for (const std::string& list : lists)
    for (int i = 0; i < 5; ++i) {
      Out t = o.Sub("Opt_ToneTip." + stepName(list, i) + ".");
      t.L("Freq", 2);
      t.L("Time", 2);
    }
}

// Gives "S0", where the bracketed helpers give "S[0]". Using the wrong one for a layout raises no
// error; the values are just not found and become zeros.
std::string Numbered(const std::string& name, int i) { return name + std::to_string(i); }

// Messages, FM channels, receive group lists, encryption codes, offsets, 2-tone decodes, the
// prompt-tone steps and the GPS text.
void WriteMessagesToGpsText(Out& o, const Lists& lists) {
  WriteMessagesToCodes(o, lists);
  WriteList(o, ListIn(lists, "AutoRepFreqs"), 1, 1, [](Out& e, const Entry&) { e.D("Freq", 3, 5); });
  WriteTone2Decodes(o, lists);
  // The step names have bare digits here, also for the layout whose other indexed names are
  // bracketed.
  WriteToneTips(o, {"S", "E", "O"}, Numbered);
  o.Z("GpsExampleText", 32);
}

// The APRS settings up to the text.
void WriteAprsFirst(Out& o) {
  Out a = o.Sub("APRS.");
  a.B("AprsUpDate");
  a.D("AprsTxFreq", 4, 5);
  for (auto n : {"AprsTxDelay", "AprsTxCdt", "AprsCtc"}) a.B(n);
  a.I2("AprsDcs");
  for (auto n : {"AprsTxSpace", "AprsFixTime", "AprsBeep", "FixPoinsion", "LatiDegree", "LatiMinInt",
                 "LatiMinMark", "LatiKind", "LongtiDegree", "LongtiMinInt", "LongtiMinMark", "LongtiKind"})
    a.B(n);
  // An address of six characters fills its field without a zero, so the ID byte follows the last
  // character directly.
  a.Z("DestAdd", 6);
  a.B("DestId");
  a.Z("SourceAdd", 6);
  a.B("SourceId");
  a.Z("GateAdd", 20);
  a.F("GpsTable", 1);
  a.F("GpsIcon", 1);
  a.Z("AprsTxText", 60);
}

// From V1233: the APRS power and preamble, then the roaming channels (CC and slot from V1234,
// the name from V1236).
void WriteWanderChannels(Out& o, const Lists& lists, int v) {
  // Below this version not even an empty list count is written, and the next section starts
  // directly after the APRS text.
  if (v < 1233) return;
  o.B("APRS.AprsTxPower");
  o.B("APRS.AprsPrewave");
  WriteList(o, ListIn(lists, "Wander_CHs"), 2, 2, [v](Out& e, const Entry&) {
    e.D("RX_Freq", 4, 5);
    e.D("TX_Freq", 4, 5);
    // An entry grows with the version: with its index it takes 10 bytes at 1233, 12 from 1234, and
    // from 1236 the name on top.
    if (v >= 1234) {
      e.B("CC");
      e.B("Slot");
    }
    if (v >= 1236) e.Z("WCName", 16);
  });
}

void WriteRomaZones(Out& o, const Lists& lists) {
  WriteList(o, ListIn(lists, "RomaZones"), 2, 2, [](Out& e, const Entry& z) {
    e.Z("Name", 16);
    WriteMemberCount(e, z);
    // One byte is enough for a member here, so a member above 255 would lose its high bits.
    for (int64_t m : z.members) e.Raw(static_cast<uint64_t>(m), 1);
  });
}

// Every key in turn: the key in keyBytes, its ID and number ("<name><i>.EMG_Key", ...).
void WriteAesKeys(Out& o, const std::string& name, std::size_t keyBytes) {
  // A fixed table with no count or index; unset keys are zeros. Each record is the key plus two
  // bytes, so the table takes 8,670 bytes with 32-byte keys and 16,830 with 64-byte keys.
  for (int i = 0; i < 255; ++i) {
    Out k = o.Sub(name + std::to_string(i) + ".");
    k.F("EMG_Key", keyBytes);
    k.B("key_id");
    k.B("aes_key_num");
  }
}

}  // namespace

std::string Tag(int version) { return "V" + std::to_string(version); }

// Makes one contact: a 6-byte head with a 24-bit code, a 20-bit ID and two 2-bit settings, then
// six texts as one run of 7-bit characters. The result is padded to a whole byte, so the next
// contact starts on a byte boundary. With all texts empty it is 12 bytes long: the head and 42
// zero bits in 6 bytes.
std::vector<uint8_t> PackContact(const PackedContact& c) {
  std::vector<uint8_t> out;
  out.push_back(static_cast<uint8_t>(c.code));
  out.push_back(static_cast<uint8_t>(c.code >> 8));
  out.push_back(static_cast<uint8_t>(c.code >> 16));
  out.push_back(static_cast<uint8_t>(c.id));
  out.push_back(static_cast<uint8_t>(c.id >> 8));
  // Three values share this byte: bits 16 to 19 of the ID at the bottom, then the call type, then
  // the ring setting. ID 200000 (hex 30D40) with call type 1 and ring 2 gives 40 0D in the two
  // bytes before and 93 here.
  out.push_back(static_cast<uint8_t>(((c.id >> 16) & 0x0F) | ((c.callType & 3) << 4) | ((c.ring & 3) << 6)));
  // Seven bits a character, lowest bit first, each text ended by the code 0.
  std::vector<bool> bits;
  // The texts carry no labels, so this order is what tells them apart, and an empty one must still
  // add its seven zero bits. The top bit of each character is lost.
  for (const std::string* t : {&c.name, &c.city, &c.callSign, &c.prov, &c.country, &c.remarks}) {
    for (char ch : *t)
      for (int k = 0; k < 7; ++k) bits.push_back((static_cast<unsigned char>(ch) >> k) & 1);
    for (int k = 0; k < 7; ++k) bits.push_back(false);
  }
  // Bits fill each byte from the lowest up, across character borders: "AB" starts with hex 41,
  // whose top bit is the first bit of B, and then 21, which holds B's other six. Unused bits of
  // the last byte stay zero.
  for (std::size_t i = 0; i < bits.size(); i += 8) {
    uint8_t byte = 0;
    for (std::size_t k = 0; k < 8 && i + k < bits.size(); ++k)
      if (bits[i + k]) byte |= static_cast<uint8_t>(1u << k);
    out.push_back(byte);
  }
  return out;
}

// The same fourteen bytes that open each block: eight for the model, two for the band and four for
// the version text. Going through Out keeps the padding and cutting identical to the block
// builders.
std::vector<uint8_t> DataHeader(const std::string& model, int band, const std::string& version) {
  std::vector<uint8_t> out;
  Fields f{{"Model", model}, {"Band", int64_t{band}}, {"Version", version}};
  Out o(out, f);
  o.F("Model", 8);
  o.I2("Band");
  o.F("Version", 4);
  return out;
}

// The length counts the block alone, low byte first, and not the two tags. A five-character tag
// such as V1236 thus adds 14 bytes to the block.
std::vector<uint8_t> Container(const std::string& tag, const std::vector<uint8_t>& block) {
  std::vector<uint8_t> out(tag.begin(), tag.end());
  const uint32_t n = static_cast<uint32_t>(block.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(n >> (8 * i)));
  out.insert(out.end(), block.begin(), block.end());
  out.insert(out.end(), tag.begin(), tag.end());
  return out;
}

namespace {

// The R150HB and R620HBII blocks: one stream with the R620HBII's later versions and own
// fields where the two differ.
std::vector<uint8_t> FourthGroupBlock(const Pxtw5xInput& in, bool r620) {
  const int v = in.version;
  // The fields both groups hold but the R620HBII took later.
  const int later = r620 ? 1 : 0;
  std::vector<uint8_t> bytes;
  Out o(bytes, in.values);
  // Indexed names in this builder carry brackets, as in "PF_Keys[3]", while the other family
  // mostly uses bare digits. A value map written for one does not fully serve the other.
  const auto idx = [](const std::string& name, int i) { return name + "[" + std::to_string(i) + "]"; };

  // Header and the contact form.
  o.F("Model", 8);
  o.I2("Band");
  o.F("Version", 4);
  // Kept for the contact section much further down. Before 1253 the stream has no such byte and
  // the contacts are packed; from 1253 an unset flag reads as 0 and selects the listed form.
  const int64_t packKind = v >= 1253 ? o.Int("ContactPackKind") : 1;
  if (v >= 1253) o.B("ContactPackKind");

  // 5-tone.
  {
    Out t = o.Sub("5Tone.");
    for (auto n : {"UncodeAck", "UncodeToneSet", "UncodeToneCount", "UncodeToneLong"}) t.B(n);
    // The two forms differ in the name looked up as well as in length, so a test that crosses
    // version 1239 has to set the matching one.
    if (v >= 1239) t.Z("UncodeTones2", 7);
    else t.Z("UncodeTones", 6);
    for (auto n : {"EncodeDelay", "EndTM", "LockOutTM", "UncodeResetTime", "FirstDelay", "Beep", "ANI_InterChar",
                   "StopTimeCode", "StopTime", "DecodeTime", "FirstDelayAfterStop"})
      t.B(n);
    Write5ToneCodes(o, in.lists);
    if (v >= 1283) t.B("ToneExt1283");
    // With the offset added, the R150HB has this byte from 1294 and the R620HBII from 1295. The
    // other gates that add the offset work the same way.
    if (v >= 1294 + later) t.B("ToneExt1294");
  }

  // DTMF and 2-tone.
  WriteDtmf(o, in.lists);
  Write2Tone(o, in.lists);

  // Settings.
  {
    Out t = o.Sub("Option.");
    for (auto n : {"Beep", "DSP", "KeyLock", "AutoPowerOff", "TOT", "Language", "StartDspSet", "Password", "Step",
                   "SQL1", "SQL2", "PowerSave", "VOX", "VOX_Delay", "ScanType", "MicLevel"})
      t.B(n);
    for (int i = 0; i < 10; ++i) t.B(idx("PF_Keys", i));
    for (auto n : {"RMV1", "RMV2", "STE_Type", "STE_Freq", "GroupTalkHold", "PersonTalkHold", "PreWave", "Preamble",
                   "Work_FMCH", "FM_VFO", "Work_Zone1", "Work_Zone2", "FM_En", "Record_En", "FailAlarm", "MonType",
                   "Lightness", "AutoBKLightTime", "Gps", "MsgRing", "FreqDis", "FmMon", "MainState", "SubMode",
                   "TBST", "CallRing", "TmZone", "TalkTips", "OverVoice", "VoxHeadset"})
      t.B(n);
    t.Z("Start_Char", 14);
    t.Z("Password_Char", 8);
    for (auto n : {"Voice_Note", "SqOnVoice", "IdleWait", "MissCallFilter", "Boot_Sound", "TalkOverPoint", "MaxVol",
                   "DigiStunKillEn", "RemoteMoniEn", "GpsReplyEn", "ContactOutSetEn"})
      t.B(n);
    t.Z("Start_Char2", 14);
    for (auto n : {"PfLongTime", "VolNoteEn", "AutoRepeater", "DigiMoni", "ManDownWait", "AnaHoldTime", "DateDisKind"})
      t.B(n);
    for (int i = 0; i < 4; ++i) t.D(idx("VfoScanFreq", i), 4, 5);
    for (auto n : {"UhfAutoRep", "VhfAutoRep", "CurTalkPathHold", "PriZoneA", "PriZoneB", "EnSoundEffect",
                   "MsgOacsuSet", "DigiMoniCc", "DigiMoniId", "DigiMoniSlot", "LastCallDis", "EarMaxVol",
                   "GpsTextUsed", "RecordDelay", "CallModeDisKind"})
      t.B(n);
    // Gated fields follow in stream order, and each test includes its own version: 1235 writes the
    // four bytes of 1232 and then MeasurePeriod, nothing more.
    if (v >= 1232)
      for (auto n : {"BlueToothOn", "MicInBlueTooth", "SpkInBlueTooth", "WtRecordNote"}) t.B(n);
    if (v >= 1235) t.B("MeasurePeriod");
    if (v >= 1236)
      for (auto n : {"BhtMicGain", "BhtSpkGain", "ChanNumDisKind", "MenuDisWorkContact", "WanderPerod"}) t.B(n);
    if (v >= 1237)
      for (auto n : {"OptBitSet1", "WanderEffectWait"}) t.B(n);
    if (v >= 1238) t.B("OptBitSet2");
  }

  // Alarm.
  WriteAlert(o);
  // Six bytes in the R150HB alone. The letters do not follow the stream: the field ending in A
  // comes after B, C and D.
  if (!r620 && v >= 1280) {
    Out t = o.Sub("Alert.");
    t.B("AlertExt1280B");
    t.L("AlertExt1280C", 2);
    t.L("AlertExt1280D", 2);
    t.B("AlertExt1280A");
  }

  // One-touch.
  WriteOneKey(o, in.lists);

  // Channels.
  WriteList(o, ListOf(in, "Channel"), 2, 2, [v, r620](Out& e, const Entry&) {
    WriteChannelHead(e);
    if (v >= 1237) e.B("link_measure");
    if (v >= 1238) e.B("simplex");
    if (v >= 1242)
      for (auto n : {"AprsUpDate", "DigiAprsUpDate", "AprsUpKind", "DigiAprsUpNum"}) e.B(n);
    if (v >= 1245) e.I2("Offset_Fre_Ex");
    if (v >= 1250) e.B("CurRoamZone");
    if (v >= 1252) e.B("Response");
    if (v >= 1258) e.B("roam_forbid");
    if (v >= 1272) e.B("NormalEmgCode");
    if (v >= 1273) e.B("ChExt1273");
    if (v >= 1275) {
      e.B("mul_emg");
      e.B("random_emg");
    }
    if (v >= 1278) e.B("ChExt1278");
    // From here the two models part. At 1280 the R150HB gains six bytes and the R620HBII one; the
    // latter adds two more at 1282 and one at each version listed in the loop.
    if (!r620) {
      if (v >= 1280)
        for (auto n : {"ChExt1280C", "ChExt1280D", "ChExt1280E", "ChExt1280F", "ChExt1280A", "ChExt1280B"}) e.B(n);
    } else {
      if (v >= 1280) e.B("ChExt1280");
      if (v >= 1282) {
        e.B("ChExt1282A");
        e.B("ChExt1282B");
      }
      for (int g : {1289, 1291, 1292, 1293, 1294})
        if (v >= g) e.B("ChExt" + std::to_string(g));
    }
  });

  // Radio IDs, zones, scan lists, address book.
  WritePersons(o, in.lists, v);
  const List& zones = ListOf(in, "Zones");
  WriteZones(o, in.lists);
  if (v >= 1291 + later) {
    // One byte for each zone listed, in rising order of the index (a repeated index once).
    std::map<int64_t, const Entry*> listed;
    // The map sorts the zones and lets a later entry replace an earlier one. Entries 5, 2, 5 yield
    // two bytes, first for zone 2 and then for the second 5, although WriteZones has written all
    // three.
    for (const Entry& z : zones.entries) listed[z.index] = &z;
    for (const auto& [index, z] : listed) o.With(z->fields).B("ZoneExt1291");
  }
  WriteScansBook(o, in.lists);

  // Contacts, database, friend marks.
  if (packKind == 1) {
    WritePacked(o, in.contacts);
  } else {
    WriteListedContacts(o, in.lists);
  }
  // The size field of the database widens to four bytes at 1279 for the R150HB and at 1287 for the
  // R620HBII, while the contact list above keeps three.
  WritePacked(o, in.rxContacts, v >= (r620 ? 1287 : 1279) ? 4 : 3);
  if (v >= 1236) {
    WriteFriendMarks(o, in);
  }

  // Messages, FM channels, group lists, codes, offsets and 2-tone decodes.
  WriteMessagesToCodes(o, in.lists);
  WriteList(o, ListOf(in, "AutoRepFreqs"), 1, 1, [](Out& e, const Entry&) { e.D("Freq", 3, 5); });
  WriteTone2Decodes(o, in.lists);

  // Prompt tones, GPS text.
  std::vector<std::string> tips{"S", "E", "O"};
  // Two more lists of five steps raise this section from 60 to 100 bytes.
  if (r620 && v >= 1297) tips.insert(tips.end(), {"TipExt1297A", "TipExt1297B"});
  WriteToneTips(o, tips, idx);
  o.Z("GpsExampleText", 32);

  // APRS, roaming channels and zones, the later APRS fields.
  WriteAprsFirst(o);
  WriteWanderChannels(o, in.lists, v);
  Out a = o.Sub("APRS.");
  if (v >= 1248) WriteRomaZones(o, in.lists);
  if (v >= 1240) {
    for (auto n : {"AprsUpKind", "DigiAprsUpDate", "DigiUpNum", "DigiUpAttr"}) a.B(n);
    a.L("DigiUpId", 3);
    for (int i = 0; i < 8; ++i) a.I2(idx("DigiUpChan", i));
  }
  if (v >= 1244) a.B("AprsRoamSet");
  // Version 1245 has just the first of the eight slots and earlier ones have none, which is why
  // that version gets a branch of its own.
  if (v >= 1246)
    for (int i = 0; i < 8; ++i) a.B(idx("DigiAprsSlot", i));
  else if (v == 1245)
    a.B(idx("DigiAprsSlot", 0));
  if (v >= 1251) a.B("AprsBsEnWait");
  if (v >= 1256) a.B("AnaAprsBusy");
  if (v >= 1268) {
    a.L("AprsExt1268A", 4);
    a.B("AprsExt1268B");
  }
  if (v >= 1269) {
    for (int i = 0; i < 8; ++i) a.L(idx("AprsExt1269A", i), 4);
    for (int i = 0; i < 8; ++i) a.B(idx("AprsExt1269B", i));
  }
  if (v >= 1284) {
    a.B("AprsExt1284");
    // Every entry is written, set or not: 32 times seven bytes, with the byte before them 225 in
    // all.
    for (int i = 0; i < 32; ++i) {
      a.B(idx("AprsExt1284List", i) + ".Value");
      a.F(idx("AprsExt1284List", i) + ".Text", 6);
    }
  }
  if (v >= 1285) {
    // The third value of each entry comes as a run of its own behind the table and not inside the
    // entries, so the part from 1284 keeps its shape.
    for (int i = 0; i < 32; ++i) a.B(idx("AprsExt1284List", i) + ".Value2");
    a.F("AprsExt1285", 36);
  }
  if (v >= 1286) {
    a.B("AprsExt1286A");
    a.L("AprsExt1286B", 4);
  }
  if (v >= 1287 + later)
    for (int i = 0; i < 9; ++i) a.B(idx("AprsExt1287", i));
  if (v >= 1288 + later) a.B("AprsExt1288");
  if (v >= 1290 + later) a.B("AprsExt1290");
  if (v >= 1293 + later)
    for (int i = 0; i < 8; ++i) a.D(idx("AprsExt1293", i), 4, 5);
  if (r620 && v >= 1296) a.B("AprsExt1296");

  // The further settings and the talker alias.
  Out x = o.Sub("OptionEx.");
  if (v >= 1241) {
    x.B("AutoRepeaterB");
    // These four names end in bare digits, unlike VfoScanFreq[0] and the other bracketed names of
    // this builder.
    for (auto n : {"AutoRepFreq0", "AutoRepFreq1", "AutoRepFreq2", "AutoRepFreq3"}) x.D(n, 4, 5);
  }
  // Each row holds the first version with its bytes and their names in stream order. Version 1245
  // takes the first three rows, so 1 + 1 + 6 = 8 bytes.
  const std::vector<std::pair<int, std::vector<std::string>>> bytesFrom = {
      {1242, {"BookOwnId"}},
      {1243, {"AprsDistanceDis"}},
      {1245, {"StartChUse", "StartZone1", "StartZone2", "StartCurChan1", "StartCurChan2", "MenuLowPower"}},
      {1247, {"BsModeCheck", "TimeBsCheck"}},
      {1248, {"BsCheckTimes", "FixRomanStartOp"}},
      {1249, {"TxDimWait"}},
      {1251, {"DiviDisEn", "LastHeardChanSet"}},
      {1255, {"ChanNameColour", "OutRepNote", "RxDimWait", "TimeRoamOn", "CurRoamZone"}},
      {1256, {"RoamEffectChanDis", "FixTimeMute"}},
      {1257, {"ComVersion"}},
      {1258, {"OptExt1258"}},
      {1259, {"OptExt1259"}},
      {1260, {"OptExt1260"}},
      {1262, {"OptExt1262"}},
      {1263, {"OptExt1263"}},
      {1264, {"OptExt1264"}},
  };
  for (const auto& [from, names] : bytesFrom)
    if (v >= from)
      for (const std::string& n : names) x.B(n);
  if (v >= 1265)
    for (int i = 0; i < 5; ++i) x.B(idx("OptExt1265", i));
  if (v >= 1266)
    for (int i = 0; i < 4; ++i) x.B(idx("OptExt1266", i));
  // Four-byte frequencies between runs of single bytes, which is why they cannot be rows of the
  // table above.
  if (v >= 1267)
    for (int i = 0; i < 4; ++i) x.D(idx("OptExt1267", i), 4, 5);
  if (v >= 1270)
    for (int i = 0; i < 2; ++i) x.B(idx("OptExt1270", i));
  if (v >= 1273)
    for (int i = 0; i < 2; ++i) x.B(idx("OptExt1273", i));
  if (v >= 1274) x.B("OptExt1274");
  if (v >= 1276) x.B("bkpic");
  if (v >= 1277)
    for (int i = 0; i < 2; ++i) x.B(idx("OptExt1277", i));
  if (!r620) {
    if (v >= 1280) {
      x.B("OptExt1280A");
      x.B("OptExt1280B");
    }
  } else {
    if (v >= 1279)
      for (int i = 0; i < 3; ++i) x.B(idx("OptExt1279", i));
    if (v >= 1281) x.B("OptExt1281");
    if (v >= 1289)
      for (int i = 0; i < 4; ++i) x.B(idx("OptExt1289", i));
    if (v >= 1292) x.B("OptExt1292");
  }
  // The alias dates from 1254 but closes the settings at each version that has it; fields with
  // higher gates go in front of it. Moving it up to its numeric place would break blocks from 1255
  // on.
  if (v >= 1254) {
    for (auto n : {"SctTxTalkAliasEn", "SctTxTalkAliasKind", "SctRxTalkAliasDis", "SctTalkAliasForm"}) x.B(n);
    x.Z("ExTxTalkAliasName", 27);
  }

  // The three further tables.
  if (v >= 1261)
    for (int i = 0; i < 255; ++i) {
      Out e = o.Sub(idx("ExtList1261", i) + ".");
      e.F("Text", v >= 1271 ? 64 : 32);
      e.B("Value1");
      e.B("Value2");
    }
  // The higher threshold has to be tested first, as the lower one would match too. An entry takes
  // 12 bytes, so the table has 192 bytes with 16 entries and 384 with 32.
  const int ext1291 = v >= 1294 + later ? 32 : v >= 1291 + later ? 16 : 0;
  for (int i = 0; i < ext1291; ++i) {
    Out e = o.Sub(idx("ExtList1291", i) + ".");
    for (int k = 0; k < 10; ++k) e.B(idx("Bytes", k));
    e.L("Value", 2);
  }
  // A fixed 1,612 bytes: a head of 12 and 100 entries of 16 bytes each, written whether or not the
  // test sets them.
  if (!r620 && v >= 1280) {
    Out g = o.Sub("ExtGroup1280.");
    for (int k = 0; k < 3; ++k) g.B(idx("Bytes1", k));
    g.L("Value1", 2);
    g.L("Value2", 2);
    for (int k = 0; k < 5; ++k) g.B(idx("Bytes2", k));
    for (int i = 0; i < 100; ++i) {
      Out e = g.Sub(idx("ExtList1280", i) + ".");
      for (int k = 0; k < 4; ++k) e.B(idx("Bytes", k));
      e.L("Value1", 2);
      e.L("Value2", 2);
      e.F("Text", 8);
    }
  }
  return bytes;
}

// Picks the branches in the shared builder below. Two flags are derived from it, and PXTW5X is the
// case in which neither is set, so its own fields stand in the else branches and after the early
// returns.
enum class Model { PXTW5X, R620HB, PXTW5 };

// The PXTW5X layout, and the R620HB and PX-TW5 layouts where they differ.
std::vector<uint8_t> Block(const Pxtw5xInput& in, Model model) {
  const bool r620 = model == Model::R620HB;
  const bool tw5 = model == Model::PXTW5;
  const int v = in.version;
  std::vector<uint8_t> bytes;
  Out o(bytes, in.values);

  // Header and the form of the contact list.
  o.F("Model", 8);
  o.I2("Band");
  o.F("Version", 4);
  // Wherever the stream has no flag byte, this is 1 and the contacts are packed: in the PX-TW5 at
  // each version, in the others before 1253. If the flag exists but is unset, it gives 0 and the
  // listed form.
  const int64_t packFlag = tw5 || v < 1253 ? 1 : o.Int("ContactPackFlag");
  if (!tw5 && v >= 1253) o.B("ContactPackFlag");

  // 5-tone.
  {
    Out t = o.Sub("5Tone.");
    for (auto n : {"UncodeAck", "UncodeToneSet", "UncodeToneCount", "UncodeToneLong"}) t.B(n);
    // The PX-TW5 stays with the shorter text at all versions, so its tests set UncodeTones.
    if (v > 1238 && !tw5) t.Z("UncodeTones2", 7);
    else t.Z("UncodeTones", 6);
    for (auto n : {"EncodeDelay", "EndTM", "LockOutTM", "UncodeResetTime", "FirstDelay", "Beep", "ANI_InterChar",
                   "StopTimeCode", "StopTime", "DecodeTime", "FirstDelayAfterStop"})
      t.B(n);
    Write5ToneCodes(o, in.lists);
    // Most gates in this builder exclude the number they name: Ext1282 first appears in version
    // 1283. The other two builders compare with "at least", so a gate copied between them must be
    // adjusted by one.
    if (r620 && v > 1282) t.B("Ext1282");
    if (r620 && v > 1293) t.B("Ext1293");
  }

  WriteDtmf(o, in.lists);

  Write2Tone(o, in.lists);

  // Settings, first part.
  {
    Out t = o.Sub("Option.");
    for (auto n : {"Beep", "DSP", "KeyLock", "AutoPowerOff", "TOT", "Language", "StartDspSet", "Password", "Step",
                   "SQL1", "SQL2", "PowerSave", "VOX", "VOX_Delay", "ScanType", "MicLevel", "PF1_S", "PF2_S",
                   "PF3_S", "P1_S", "P2_S", "PF1_L", "PF2_L", "PF3_L", "P1_L", "P2_L", "RMV1", "RMV2", "STE_Type",
                   "STE_Freq", "GroupTalkHold", "PersonTalkHold", "PreWave", "Preamble", "Work_FMCH", "FM_VFO",
                   "Work_Zone1", "Work_Zone2", "FM_En", "Record_En", "FailAlarm", "MonType", "Lightness",
                   "AutoBKLightTime", "Gps", "MsgRing", "FreqDis", "FmMon", "MainState", "SubMode", "TBST",
                   "CallRing", "TmZone", "TalkTips", "OverVoice", "VoxHeadset"})
      t.B(n);
    t.Z("Start_Char", 14);
    t.Z("Password_Char", 8);
    for (auto n : {"Voice_Note", "SqOnVoice", "IdleWait", "MissCallFilter", "Boot_Sound", "TalkOverPoint", "MaxVol",
                   "DigiStunKillEn", "RemoteMoniEn", "GpsReplyEn", "ContactOutSetEn"})
      t.B(n);
    t.Z("Start_Char2", 14);
    for (auto n : {"PfLongTime", "VolNoteEn", "AutoRepeater", "DigiMoni", "ManDownWait", "AnaHoldTime", "DateDisKind"})
      t.B(n);
    for (auto n : {"VfoScanFreq0", "VfoScanFreq1", "VfoScanFreq2", "VfoScanFreq3"}) t.D(n, 4, 5);
    for (auto n : {"UhfAutoRep", "VhfAutoRep", "CurTalkPathHold", "PriZoneA", "PriZoneB", "EnSoundEffect",
                   "MsgOacsuSet", "DigiMoniCc", "DigiMoniId", "DigiMoniSlot", "LastCallDis", "EarMaxVol",
                   "GpsTextUsed", "RecordDelay", "CallModeDisKind"})
      t.B(n);
    if (v > 1231)
      for (auto n : {"BlueToothOn", "MicInBlueTooth", "SpkInBlueTooth", "WtRecordNote"}) t.B(n);
    if (v > 1234) t.B("MeasurePeriod");
    if (v > 1235)
      for (auto n : {"BhtMicGain", "BhtSpkGain", "ChanNumDisKind", "MenuDisWorkContact", "WanderPerod"}) t.B(n);
    // In the PX-TW5 both bytes arrive together at 1237. The other models have LockBits and
    // WanderEffectWait at 1237 and CallBits from 1238.
    if (tw5) {
      if (v > 1236) {
        t.B("LockBits");
        t.B("CallBits");
      }
    } else {
      if (v > 1236) {
        t.B("LockBits");
        t.B("WanderEffectWait");
      }
      if (v > 1237) t.B("CallBits");
    }
  }

  WriteAlert(o);

  WriteOneKey(o, in.lists);

  // Channels.
  WriteList(o, ListOf(in, "Channel"), 2, 2, [v, r620, tw5](Out& e, const Entry&) {
    WriteChannelHead(e);
    if (tw5) {
      if (v > 1236) {
        e.B("link_measure");
        e.B("simplex");
      }
      if (v > 1240) {
        e.B("Ext1240A");
        e.B("Ext1240B");
      }
      // Ends the entry before the gates of the other models, whose numbers mean different fields
      // there.
      return;
    }
    if (v > 1236) e.B("link_measure");
    if (v > 1237) e.B("simplex");
    if (v > 1241)
      for (auto n : {"AprsUpDate", "DigiAprsUpDate", "AprsUpKind", "DigiAprsUpNum"}) e.B(n);
    if (v > 1244) e.I2("Offset_Fre_Ex");
    if (v > 1249) e.B("CurRoamZone");
    if (v > 1251) e.B("Response");
    if (v > 1257) e.B("roam_forbid");
    if (r620) {
      const std::pair<int, const char*> tail[] = {
          {1271, "Ext1271"}, {1272, "Ext1272"}, {1274, "mul_emg"},  {1274, "random_emg"}, {1277, "Ext1277"},
          {1279, "Ext1279"}, {1281, "Ext1281A"}, {1281, "Ext1281B"}, {1287, "Ext1287"},   {1288, "Ext1288"},
          {1290, "Ext1290"}, {1291, "Ext1291"}, {1292, "Ext1292"}};
      // The table is in stream order and an entry takes each byte whose gate lies below its
      // version: 1275 writes Ext1271, Ext1272, mul_emg and random_emg.
      for (const auto& [gate, name] : tail)
        if (v > gate) e.B(name);
      return;
    }
    if (v > 1269) e.B("set_tdma_item_en");
    if (v > 1270) e.B("NormalEmgCode");
    if (v > 1272) e.B("rec_only");
  });

  WritePersons(o, in.lists, v);

  WriteZones(o, in.lists);
  if (r620) {
    // One byte for each filled slot, in slot order; the last entry naming a slot gives it.
    std::map<int64_t, const Entry*> filled;
    for (const Entry& z : ListOf(in, "Zones").entries) filled[z.index] = &z;
    for (const auto& [slot, z] : filled) {
      Out zo = o.With(z->fields);
      // The gate sits inside the loop, so versions up to 1290 collect the slots but write nothing
      // for them.
      if (v > 1290) zo.B("Ext1290");
    }
  }

  WriteScansBook(o, in.lists);

  if (packFlag == 1) {
    WritePacked(o, in.contacts);
  } else {
    WriteListedContacts(o, in.lists);
  }

  WritePacked(o, in.rxContacts);
  if (v > 1235) {
    WriteFriendMarks(o, in);
  }

  WriteMessagesToCodes(o, in.lists);
  WriteList(o, ListOf(in, "AutoRepFreqs"), 1, 1, [v, tw5](Out& e, const Entry&) {
    e.D("Freq", 3, 5);
    // The PX-TW5 adds tone settings for both directions from 1239, which takes an entry from 3 to
    // 11 bytes after its index.
    if (tw5 && v > 1238) {
      e.B("DeCdtSet");
      e.B("DeCtcSet");
      e.I2("DeDcsCode");
      e.B("EnCdtSet");
      e.B("EnCtcSet");
      e.I2("EnDcsCode");
    }
  });
  WriteTone2Decodes(o, in.lists);

  std::vector<std::string> tipLists = {"S", "E", "O"};
  // The added lists use the same digit names, so their steps run from "Ext1294A0" to "Ext1294B4".
  if (r620 && v > 1294) tipLists.insert(tipLists.end(), {"Ext1294A", "Ext1294B"});
  WriteToneTips(o, tipLists, Numbered);
  o.Z("GpsExampleText", 32);

  WriteAprsFirst(o);
  WriteWanderChannels(o, in.lists, v);

  if (tw5) {
    // The closing part: each field under its own gate.
    Out t = o.Sub("Option.");
    if (v > 1236)
      for (auto n : {"AutoRepFreq0", "AutoRepFreq1", "AutoRepFreq2", "AutoRepFreq3"}) t.D(n, 4, 5);
    if (v > 1237) t.B("ResetEn");
    if (v > 1238) t.B("TimeTotForbid");
    if (v > 1239) t.B("Ext1239");
    if (v > 1241) {
      t.B("Ext1241A");
      t.B("Ext1241B");
    }
    if (v > 1242) t.B("Ext1242");
    // This group has a lower gate than the two fields before it and yet comes last, so at 1243
    // Ext1242 precedes it. It takes 33 bytes: 14 single bytes, one 3-byte value and eight 2-byte
    // ones.
    if (v > 1240) {
      Out c = o.Sub("Closing.");
      c.B("Int1");
      c.B("Int2");
      c.B("Byte1");
      for (int i = 3; i <= 11; ++i) c.B("Int" + std::to_string(i));
      c.B("Byte2");
      c.B("Byte3");
      c.L("Long1", 3);
      for (int i = 0; i < 8; ++i) c.I2("List" + std::to_string(i));
    }
    // The PX-TW5 block stops here, so it holds no roaming zones, keys or zone bars whatever its
    // version.
    return bytes;
  }

  if (v > 1247)
    WriteRomaZones(o, in.lists);

  {
    Out a = o.Sub("APRS.");
    if (v > 1239) {
      for (auto n : {"AprsUpKind", "DigiAprsUpDate", "DigiUpNum", "DigiUpAttr"}) a.B(n);
      a.L("DigiUpId", 3);
      for (int i = 0; i < 8; ++i) a.I2("DigiUpChan" + std::to_string(i));
    }
    if (v > 1243) a.B("AprsRoamSet");
    // As in the other builder, 1245 is the one version with a single slot; from 1246 all eight are
    // written.
    if (v > 1245)
      for (int i = 0; i < 8; ++i) a.B("DigiAprsSlot" + std::to_string(i));
    else if (v == 1245)
      a.B("DigiAprsSlot0");
    if (v > 1250) a.B("AprsBsEnWait");
    if (v > 1255) a.B("AnaAprsBusy");
    if (r620) {
      if (v > 1267) {
        a.L("Ext1267A", 4);
        a.B("Ext1267B");
      }
      if (v > 1268) {
        // Two separate runs, eight 4-byte values and then eight bytes, not pairs. Merging the
        // loops would keep the 40 bytes but put them in the wrong order.
        for (int i = 0; i < 8; ++i) a.L("Ext1268A" + std::to_string(i), 4);
        for (int i = 0; i < 8; ++i) a.B("Ext1268B" + std::to_string(i));
      }
      if (v > 1283) {
        a.B("Ext1283");
        for (int i = 0; i < 32; ++i) {
          a.B("Ext1283A" + std::to_string(i));
          a.F("Ext1283B" + std::to_string(i), 6);
        }
      }
      if (v > 1284) {
        for (int i = 0; i < 32; ++i) a.B("Ext1284A" + std::to_string(i));
        a.F("Ext1284B", 36);
      }
      if (v > 1285) {
        a.B("Ext1285A");
        a.L("Ext1285B", 4);
      }
      // Nine bytes, named Ext1286A to Ext1286I.
      if (v > 1286)
        for (char c = 'A'; c <= 'I'; ++c) a.B(std::string("Ext1286") + c);
      if (v > 1287) a.B("Ext1287");
      if (v > 1289) a.B("Ext1289");
      if (v > 1292)
        for (int i = 0; i < 8; ++i) a.D("Ext1292_" + std::to_string(i), 4, 5);
    }
  }

  {
    Out t = o.Sub("Option.");
    if (v > 1240) {
      t.B("AutoRepeaterB");
      for (auto n : {"AutoRepFreq0", "AutoRepFreq1", "AutoRepFreq2", "AutoRepFreq3"}) t.D(n, 4, 5);
    }
    if (v > 1241) t.B("BookOwnId");
    if (v > 1242) t.B("AprsDistanceDis");
    if (v > 1244)
      for (auto n : {"StartChUse", "StartZone1", "StartZone2", "StartCurChan1", "StartCurChan2", "MenuLowPower"})
        t.B(n);
    if (v > 1246)
      for (auto n : {"BsModeCheck", "TimeBsCheck"}) t.B(n);
    if (v > 1247)
      for (auto n : {"BsCheckTimes", "FixRomanStartOp"}) t.B(n);
    if (v > 1248) t.B("TxDimWait");
    if (v > 1250)
      for (auto n : {"DiviDisEn", "LastHeardChanSet"}) t.B(n);
    if (v > 1254)
      for (auto n : {"ChanNameColour", "OutRepNote", "RxDimWait", "TimeRoamOn", "CurRoamZone"}) t.B(n);
    if (v > 1255)
      for (auto n : {"RoamEffectChanDis", "FixTimeMute"}) t.B(n);
    if (v > 1256) t.B("ComVersion");
    // The field name is made from the gate number, so a changed number also changes the key that a
    // test has to set.
    for (int g : {1257, 1258, 1259, 1261, 1262, 1263})
      if (v > g) t.B("Ext" + std::to_string(g));
    if (v > 1264)
      for (auto s : {"A", "B", "C", "D", "E"}) t.B(std::string("Ext1264") + s);
    if (v > 1265)
      for (auto s : {"A", "B", "C", "D"}) t.B(std::string("Ext1265") + s);
    if (v > 1266)
      for (auto s : {"A", "B", "C", "D"}) t.D(std::string("Ext1266") + s, 4, 5);
    if (r620) {
      const std::pair<int, const char*> ext[] = {
          {1269, "Ext1269A"}, {1269, "Ext1269B"}, {1272, "Ext1272A"}, {1272, "Ext1272B"}, {1273, "Ext1273"},
          {1275, "bkpic"},    {1276, "Ext1276A"}, {1276, "Ext1276B"}, {1278, "Ext1278A"}, {1278, "Ext1278B"},
          {1278, "Ext1278C"}, {1280, "Ext1280"},  {1290, "Ext1290"},  {1287, "Ext1287A"}, {1287, "Ext1287B"},
          {1287, "Ext1287C"}, {1287, "Ext1287D"}};
      // The order of the table counts, not the size of the gates: Ext1290 stands before the four
      // bytes of 1287. At 1290 those four follow Ext1280 directly, and from 1291 Ext1290 comes
      // between them. Sorting the table would break the layout.
      for (const auto& [gate, name] : ext)
        if (v > gate) t.B(name);
    } else {
      if (v > 1267)
        for (auto s : {"A", "B"}) t.B(std::string("Ext1267") + s);
      if (v > 1270)
        for (auto s : {"A", "B"}) t.B(std::string("Ext1270") + s);
      if (v > 1271)
        for (auto s : {"A", "B", "C", "D"}) t.B(std::string("Ext1271") + s);
      if (v > 1273) t.B("Ext1273");
    }
    // Comes behind all the later settings despite its low gate, so the alias name stays the last
    // of the settings.
    if (v > 1253) {
      for (auto n : {"SctTxTalkAliasEn", "SctTxTalkAliasKind", "SctRxTalkAliasDis", "SctTalkAliasForm"}) t.B(n);
      t.Z("ExTxTalkAliasName", 27);
    }
  }

  // The R620HB has the key table from 1261, the PXTW5X at each version. Keys double to 64 bytes at
  // 1271 in the first and at 1269 in the second.
  const bool keys = !r620 || v > 1260;
  const bool longKeys = r620 ? v > 1270 : v > 1268;
  if (keys) WriteAesKeys(o, "AesKeys", longKeys ? 64 : 32);

  // An entry takes 12 bytes. The R620HB has 16 of them from 1291 and 32 from 1294; the PXTW5X has
  // 16 from 1268.
  const int fences = r620 ? (v > 1293 ? 32 : v > 1290 ? 16 : 0) : (v > 1267 ? 16 : 0);
  for (int i = 0; i < fences; ++i) {
    Out z = o.Sub("ZoneBars" + std::to_string(i) + ".");
    z.B("Mode");
    z.B("TargetZone");
    for (int p = 1; p <= 8; ++p) z.B("Pos" + std::to_string(p));
    z.L("Distance", 2);
  }

  return bytes;
}

}  // namespace

std::vector<uint8_t> Pxtw5xBlock(const Pxtw5xInput& in) { return Block(in, Model::PXTW5X); }
std::vector<uint8_t> R620hbBlock(const Pxtw5xInput& in) { return Block(in, Model::R620HB); }
std::vector<uint8_t> PxTw5Block(const Pxtw5xInput& in) { return Block(in, Model::PXTW5); }

std::vector<uint8_t> R150hbBlock(const Pxtw5xInput& in) { return FourthGroupBlock(in, false); }
std::vector<uint8_t> R620hbiiBlock(const Pxtw5xInput& in) { return FourthGroupBlock(in, true); }

// ---- the second variant and the TW500 --------------------------------------------------------

namespace {

std::string At(const std::string& name, int i) { return name + "[" + std::to_string(i) + "]"; }

}  // namespace

// Lays out two near relatives whose versions are gated from 1001 on, with the tw500 flag leaving
// out fields that the other has. The section writers are shared with the builders above, except
// where those test version numbers of their own range, in which case the fields are written
// directly here.
std::vector<uint8_t> R440mbiiBlock(const R440mbiiInput& in) {
  const int v = in.version;
  const bool tw = in.tw500;
  std::vector<uint8_t> bytes;
  Out o(bytes, in.values);
  const auto list = [&](const std::string& name) -> const List& { return ListIn(in.lists, name); };

  // Header and the form of the contact list.
  o.F("Model", 8);
  o.I2("Band");
  o.F("Version", 4);
  // Present at each version, unlike the flags of the other builders, and read again when the
  // contacts are written. Unset, it selects the listed form.
  o.B("ContactCompressionFlag");

  // 5-tone.
  {
    Out t = o.Sub("5Tone.");
    for (auto n : {"UncodeAck", "UncodeToneSet", "UncodeToneCount", "UncodeToneLong"}) t.B(n);
    t.Z("UncodeTones2", 7);
    for (auto n : {"EncodeDelay", "EndTM", "LockOutTM", "UncodeResetTime", "FirstDelay", "Beep", "ANI_InterChar",
                   "StopTimeCode", "StopTime", "DecodeTime", "FirstDelayAfterStop"})
      t.B(n);
    Write5ToneCodes(o, in.lists);
    if (!tw && v >= 1029) t.B("Tone5Ext1");
  }

  WriteDtmf(o, in.lists);
  Write2Tone(o, in.lists);

  // Settings, first block.
  {
    Out t = o.Sub("Option.");
    for (auto n : {"Beep", "DSP", "KeyLock", "AutoPowerOff", "TOT", "Language", "StartDspSet", "Password", "Step",
                   "SQL1", "SQL2", "ScanType", "MicLevel"})
      t.B(n);
    // Twenty key settings here, against ten in the other layouts.
    for (int i = 0; i < 20; ++i) t.B(At("PF_Keys", i));
    for (auto n : {"RMV1", "RMV2", "STE_Type", "STE_Freq", "GroupTalkHold", "PersonTalkHold", "PreWave", "Preamble",
                   "Work_FMCH", "FM_VFO", "Work_Zone1", "Work_Zone2", "FM_En", "Record_En", "MonType", "Lightness",
                   "AutoBKLightTime", "Gps", "MsgRing", "FreqDis", "FmMon", "MainState", "SubMode", "TBST",
                   "CallRing", "TmZone", "TalkTips", "OverVoice"})
      t.B(n);
    t.Z("Start_Char", 14);
    t.Z("Password_Char", 8);
    for (auto n : {"SqOnVoice", "IdleWait", "MissCallFilter", "Boot_Sound", "TalkOverPoint", "MaxVol",
                   "DigiStunKillEn", "RemoteMoniEn", "GpsReplyEn"})
      t.B(n);
    t.Z("Start_Char2", 14);
    for (auto n : {"PfLongTime", "VolNoteEn", "AutoRepeater", "DigiMoni", "AnaHoldTime", "DateDisKind"}) t.B(n);
    for (int i = 0; i < 4; ++i) t.D(At("VfoScanFreq", i), 4, 5);
    for (auto n : {"UhfAutoRep", "VhfAutoRep", "CurTalkPathHold", "PriZoneA", "PriZoneB", "EnSoundEffect",
                   "DigiMoniCc", "DigiMoniId", "DigiMoniSlot", "LastCallDis", "GpsTextUsed", "RecordDelay",
                   "CallModeDisKind", "BlueToothOn", "MicInBlueTooth", "SpkInBlueTooth", "WtRecordNote",
                   "MeasurePeriod", "BhtMicGain", "BhtSpkGain", "ChanNumDisKind", "MenuDisWorkContact",
                   "WanderPerod", "OptBitSet1", "WanderEffectWait", "OptBitSet2"})
      t.B(n);
  }

  WriteAlert(o);
  WriteOneKey(o, in.lists);

  // Channels.
  WriteList(o, list("Channel"), 2, 2, [v, tw](Out& e, const Entry&) {
    WriteChannelHead(e);
    for (auto n : {"link_measure", "simplex", "AprsUpDate", "DigiAprsUpDate", "AprsUpKind", "DigiAprsUpNum"}) e.B(n);
    e.I2("Offset_Fre_Ex");
    e.B("CurRoamZone");
    e.B("Response");
    if (v >= 1003)
      for (auto n : {"DisturE", "DisturFreq", "closure", "dup_call", "tx_int"}) e.B(n);
    if (v >= 1004) e.B("roam_forbid");
    if (v >= 1013) e.B("Response2");
    if (v >= 1016)
      for (auto n : {"NormalEmgCode", "mul_emg", "random_emg"}) e.B(n);
    if (v >= 1021) e.B("msg_rec");
    if (v >= 1025) e.B("DataAckDisable");
    // Two channel bytes the TW500 does not have at any version; leaving out the model test would
    // shift each of its entries from 1027 on.
    if (!tw && v >= 1027) {
      e.B("R5ToneBot");
      e.B("R5ToneEot");
    }
  });

  WriteList(o, list("Person"), 1, 1, [](Out& e, const Entry&) {
    e.L("Code", 3);
    // Names have the wide limit at all versions, so WritePersons, which decides by comparing with
    // 1254, does not fit here.
    e.Z("Name", 26);
  });

  WriteZonesScansBook(o, in.lists);

  if (o.Int("ContactCompressionFlag") == 1) {
    WritePacked(o, in.contacts);
  } else {
    WriteListedContacts(o, in.lists);
  }

  WritePacked(o, in.rxContacts, !tw && v >= 1035 ? 4 : 3);
  // The same form as WriteFriendMarks, which takes the other input type.
  o.Raw(static_cast<uint64_t>(in.friendCount.value_or(static_cast<int64_t>(in.friends.size()))), 2);
  for (int64_t f : in.friends) o.Raw(static_cast<uint64_t>(f), 3);

  WriteMessagesToGpsText(o, in.lists);

  WriteAprsFirst(o);
  // Written without a gate. WriteWanderChannels returns early below 1233 and would drop these two
  // bytes and the list for the versions this layout tests for.
  o.B("APRS.AprsTxPower");
  o.B("APRS.AprsPrewave");

  WriteList(o, list("Wander_CHs"), 2, 2, [](Out& e, const Entry&) {
    e.D("RX_Freq", 4, 5);
    e.D("TX_Freq", 4, 5);
    e.B("CC");
    e.B("Slot");
    e.Z("WCName", 16);
  });
  WriteRomaZones(o, in.lists);

  {
    Out a = o.Sub("APRS.");
    for (auto n : {"AprsUpKind", "DigiAprsUpDate", "DigiUpNum", "DigiUpAttr"}) a.B(n);
    a.L("DigiUpId", 3);
    for (int i = 0; i < 8; ++i) a.I2(At("DigiUpChan", i));
    a.B("AprsRoamSet");
    for (int i = 0; i < 8; ++i) a.B(At("DigiAprsSlot", i));
    a.B("AprsBsEnWait");
    if (v >= 1014) {
      // Forty bytes in two runs, the eight 4-byte values first.
      for (int i = 0; i < 8; ++i) a.L(At("DigiUpReserved", i), 4);
      for (int i = 0; i < 8; ++i) a.B(At("DigiUpAttr1", i));
    }
    if (!tw && v >= 1030) {
      a.B("AprsExt1");
      for (int i = 0; i < 32; ++i) {
        // These entries are looked up from the root, as "DigiAprsList[0].Id", without the "APRS."
        // prefix of the fields around them.
        Out e = o.Sub(At("DigiAprsList", i) + ".");
        e.B("Id");
        e.F("CallSign", 6);
      }
    }
    if (!tw && v >= 1031) {
      // The types were added behind the table, so from 1031 they form a separate run of 32 bytes
      // before the closing text.
      for (int i = 0; i < 32; ++i) o.Sub(At("DigiAprsList", i) + ".").B("Type");
      a.F("AprsExtText", 36);
    }
    if (!tw && v >= 1033) {
      a.B("AprsExt2");
      a.L("AprsExt3", 4);
    }
  }

  {
    Out t = o.Sub("Option.");
    t.B("AutoRepeaterB");
    for (auto n : {"AutoRepFreq0", "AutoRepFreq1", "AutoRepFreq2", "AutoRepFreq3"}) t.D(n, 4, 5);
    for (auto n : {"BookOwnId", "StartChUse", "StartZone1", "StartZone2", "StartCurChan1", "StartCurChan2",
                   "BsModeCheck", "TimeBsCheck", "BsCheckTimes", "FixRomanStartOp", "TxDimWait", "DiviDisEn",
                   "LastHeardChanSet", "ChanNameColour", "OutRepNote", "RxDimWait", "TimeRoamOn", "CurRoamZone"})
      t.B(n);
    // Each group of bytes with the data version that brought it, in the order of the stream.
    const std::vector<std::pair<int, std::vector<const char*>>> later = {
        {1001, {"OutNoteTimes", "TimeTotForbid", "VOX", "VoxDelay"}},
        {1006, {"BhtHoldTime"}},
        {1007, {"HandSpkPath"}},
        {1008, {"CallSignRedDis", "DisUnitSet"}},
        {1009, {"BhtPttHold", "PttSleepTime", "FanCtrl", "CurWxChan"}},
        {1010, {"GpsMode"}},
        {1011, {"DialGroupHold", "DialPrivateHold", "KeyPushS", "KeyPushL"}},
        {1018, {"bkpic"}},
        {1015, {"ChanNameColourB", "WorkCharDisColour"}},
        {1016, {"DigiEmgKind"}},
        {1017, {"comVersion"}},
        {1019, {"TotPreEn"}},
        {1020, {"BhtHoldDelay"}},
        {1022, {"SteTime"}},
        {1023, {"OptEx_Late1"}},
        {1024, {"OptEx_Late2", "OptEx_Late3", "OptEx_Late4"}},
        {1026, {"OptEx_Late5"}},
    };
    // After 1026 the two models go separate ways, and the same names stand for different versions:
    // at 1028 the TW500 writes five bytes from this table and the other model two.
    const std::vector<std::pair<int, std::vector<const char*>>> late =
        tw ? std::vector<std::pair<int, std::vector<const char*>>>{{1027, {"OptEx_Late6", "OptEx_Late7", "OptEx_Late8",
                                                                           "OptEx_Late9"}},
                                                                   {1028, {"OptEx_Late10"}}}
           : std::vector<std::pair<int, std::vector<const char*>>>{{1028, {"OptEx_Late6", "OptEx_Late7"}},
                                                                   {1034, {"OptEx_Late8"}}};
    // Rows are taken in table order, which is not sorted: bkpic from 1018 stands ahead of the rows
    // for 1015 to 1017. Version 1010 takes the first six rows, 13 bytes in all.
    for (const auto* groups : {&later, &late})
      for (const auto& [since, names] : *groups)
        if (v >= since)
          for (const char* n : names) t.B(n);
    for (auto n : {"SctTxTalkAliasEn", "SctTxTalkAliasKind", "SctRxTalkAliasDis", "SctTalkAliasForm"}) t.B(n);
    t.Z("ExTxTalkAliasName", 27);
    // A low gate placed last: these five bytes follow the alias name, not the settings of 1001.
    if (v >= 1002)
      for (auto n : {"WxAlarm", "RepMode", "KeyVoice", "SpkMode", "GpsAntMode"}) t.B(n);
  }

  // The table starts at 1005 with 32-byte keys and changes to 64-byte keys at 1011, so 1010 is the
  // last version with the short ones.
  if (v >= 1005) WriteAesKeys(o, "EMG_Code32s", v >= 1011 ? 64 : 32);

  if (!tw && v >= 1028) {
    const List& ams = list("AMs");
    WriteList(o, ams, 1, 1, [v](Out& e, const Entry&) {
      e.B("Scan");
      // The frequency changes in width and scale together: 121.5 is 12150 in two bytes up to 1031
      // and 12,150,000 in four bytes from 1032.
      if (v >= 1032) e.D("RxFre", 4, 5);
      else e.D("RxFre", 2, 2);
    });
    if (v >= 1032)
      for (const Entry& e : ams.entries) o.With(e.fields).F("Name", 16);
  }

  return bytes;
}

}  // namespace SiblingFixture
