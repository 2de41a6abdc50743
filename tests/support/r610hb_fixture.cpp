/*
 * Turns a plain description of a codeplug into the byte images of several file layouts. Block
 * writes the compact form, whose fields depend on a version number, and Container frames it with a
 * tag and a length. OldLayout writes the older form, a fixed header followed by fixed-size
 * records, either counted lists or full arrays with a slot for every index. Sink appends values
 * one after another, so the order of its calls is the layout, while Rec places fields at fixed
 * offsets in a zeroed record. The builders keep no state between calls, and WriteFile puts a
 * finished image on disk.
 */
#include "support/r610hb_fixture.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace R610HBFixture {

namespace {

// Append-only output, with numbers low byte first. Nothing marks where a field begins, so one
// added or dropped call shifts everything after it.
class Sink {
 public:
  std::vector<uint8_t> b;
  void U8(int v) { b.push_back(static_cast<uint8_t>(v)); }
  // The low n bytes of v, with n at most 8. The shift works on the unsigned value, so negative
  // numbers come out in two's complement: -1 in two bytes is FF FF. Higher bytes are dropped
  // without notice: 70000 in two bytes becomes 4464.
  void Le(int64_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
  }
  // A decimal as a scaled integer of n bytes with k decimal places: 446.00625 with k = 5 is stored
  // as 44600625. Rounding matters because the product may fall just below the whole number, and
  // truncation would then lose one.
  void Dec(double v, int n, int k) { Le(std::llround(v * std::pow(10.0, k)), n); }
  // Exactly n bytes: a longer text is cut, a shorter one is filled with zeros, and a text that
  // fills the field has no zero at its end.
  void Fixed(const std::string& s, int n) {
    for (int i = 0; i < n; ++i) U8(i < static_cast<int>(s.size()) ? s[static_cast<std::size_t>(i)] : 0);
  }
  // A text of at most m bytes, ended by a zero byte when shorter.
  void Ended(const std::string& s, int m) {
    // A longer text is cut to m bytes. A text of m bytes or more gets no zero byte, so m is part
    // of the format: "AB" with m = 6 takes 3 bytes, and six characters take 6.
    const std::size_t n = std::min<std::size_t>(s.size(), static_cast<std::size_t>(m));
    b.insert(b.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    if (n < static_cast<std::size_t>(m)) U8(0);
  }
  void F64(double v) {
    uint64_t bits;
    // Copying the bits and sending them through Le gives the same byte order on any host.
    std::memcpy(&bits, &v, 8);
    Le(static_cast<int64_t>(bits), 8);
  }
  void Append(const std::vector<uint8_t>& more) { b.insert(b.end(), more.begin(), more.end()); }
};

// A raw record: zero bytes with fields put at their offsets.
class Rec {
 public:
  // The size is settled here and no field method changes it.
  explicit Rec(std::size_t n) : b(n, 0) {}
  std::vector<uint8_t> b;
  void Le(std::size_t at, int64_t v, int n) {
    // at() throws when a field would pass the end of the record, so a wrong offset stops the test
    // instead of writing elsewhere.
    for (int i = 0; i < n; ++i) b.at(at + static_cast<std::size_t>(i)) = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
  }
  void F64(std::size_t at, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    Le(at, static_cast<int64_t>(bits), 8);
  }
  // A text blank-padded to its width.
  void Text(std::size_t at, const std::string& s, std::size_t width) {
    // Blanks fill the rest here, whereas Sink::Fixed fills with zeros. No zero byte ends the text.
    for (std::size_t i = 0; i < width; ++i) b.at(at + i) = static_cast<uint8_t>(i < s.size() ? s[i] : ' ');
  }
};

// Appends a text at 7 bits a character, lowest bit first, and a zero character after it. The
// caller keeps `bit` across calls, so the next text starts right behind, often inside a byte: "A"
// uses bits 0 to 13, and the following text begins at bit 14. The eighth bit of a character is
// lost.
void PackText(std::vector<uint8_t>& out, std::size_t& bit, const std::string& s, std::size_t width) {
  std::string t = s.substr(0, width);
  t.push_back('\0');
  for (char ch : t)
    for (int j = 0; j < 7; ++j, ++bit) {
      // Zero bits also make the buffer grow, so terminators and trailing zero bits get their
      // bytes.
      if (bit / 8 >= out.size()) out.push_back(0);
      if ((static_cast<uint8_t>(ch) >> j) & 1) out[bit / 8] = static_cast<uint8_t>(out[bit / 8] | (1u << (bit % 8)));
    }
}

const std::vector<int> kCountedOrder = {0, 1, 2, 3, 4, 5, 6, 13, 14, 16};

}  // namespace

// Contacts as records of varying length: six header bytes, then six texts packed together. No
// record count is stored, so callers write the byte length in front. An empty list still gives one
// byte.
std::vector<uint8_t> Packed(const std::vector<FxContact>& contacts) {
  std::vector<uint8_t> out;
  for (const FxContact& c : contacts) {
    // Numbered from 1 and stored in 20 bits: two whole bytes, then the low four bits of the sixth
    // byte.
    const int id = c.index + 1;
    out.push_back(static_cast<uint8_t>(c.code));
    out.push_back(static_cast<uint8_t>(c.code >> 8));
    out.push_back(static_cast<uint8_t>(c.code >> 16));
    out.push_back(static_cast<uint8_t>(id));
    out.push_back(static_cast<uint8_t>(id >> 8));
    // Bits 0-3 hold the top of the number, bits 4-5 the call type and bits 6-7 the ring. Index
    // 69999 gives number 70000, bytes 70 11 in hex and a remainder of 1; with call type 1 and ring
    // 2 this byte is 1 + 16 + 128 = 145.
    out.push_back(static_cast<uint8_t>(((id >> 16) & 15) | ((c.callType & 3) << 4) | ((c.ring & 3) << 6)));
    std::vector<uint8_t> texts;
    // Restarting the bit position for each contact makes every record begin on a byte boundary.
    std::size_t bit = 0;
    PackText(texts, bit, c.name, 16);
    PackText(texts, bit, c.city, 15);
    PackText(texts, bit, c.callSign, 8);
    PackText(texts, bit, c.prov, 16);
    PackText(texts, bit, c.country, 16);
    PackText(texts, bit, c.remarks, 16);
    // Six empty texts still need six zero characters, 42 bits, hence 6 bytes. Unused bits of the
    // last byte are zero.
    texts.resize((bit + 7) / 8);
    out.insert(out.end(), texts.begin(), texts.end());
  }
  out.push_back(0);   // the length counts one byte past the last record
  return out;
}

// The version v decides which fields exist, and nothing in the block marks an absent one, so a
// reader must apply the same limits. The tests use "greater than": a field under v > 1240 first
// appears in 1241.
std::vector<uint8_t> Block(const Content& c, int v) {
  Sink s;
  s.Fixed(c.model, 8);
  s.Le(c.band, 2);
  s.Fixed(c.version, 4);
  // Up to 1241 the contacts are packed whatever the content asks for, and no flag is written. From
  // 1242 on the flag byte tells which form follows.
  const bool packed = v > 1241 ? c.packedContacts : true;
  if (v > 1241) s.U8(packed ? 1 : 0);
  for (int i = 0; i < 4; ++i) s.U8(0);                 // decode settings
  // The width changes the length even for the same text: six tones take 7 bytes from 1235 on, with
  // the closing zero, but 6 bytes before.
  if (v > 1234) s.Ended(c.uncodeTones, 7);
  else s.Ended(c.uncodeTones, 6);
  for (int i = 0; i < 4 + 7; ++i) s.U8(0);             // timings
  // Counts like this one take a single byte, so such a list may hold at most 255 entries.
  s.U8(static_cast<int>(c.infoCodes.size()));
  for (const auto& [entry, tones] : c.infoCodes) {
    s.U8(entry);
    s.U8(1);
    s.U8(0);
    s.U8(static_cast<int>(tones.size()));
    s.Ended(tones, 13);
    s.Ended("Code" + std::to_string(entry), 16);
  }
  for (int k = 0; k < 2; ++k) {                        // start and end codes
    // Only the start code can have tones. With none, the zero length stands alone and the text and
    // the two bytes after it are left out.
    const std::string tones = k == 0 ? c.infoStartTones : "";
    s.U8(static_cast<int>(tones.size()));
    if (!tones.empty()) {
      s.Ended(tones, 40);
      s.U8(2);
      s.U8(80);
    }
  }
  s.U8(0);                                              // encode IDs
  s.U8(0);                                              // DTMF codes
  for (int k = 0; k < 4; ++k) s.U8(0);                  // start, end, kill, stun
  for (int i = 0; i < 6; ++i) s.U8(0);
  s.Fixed("123", 3);
  for (int i = 0; i < 6 + 6; ++i) s.U8(0);              // DTMF timings, 2-tone settings
  s.U8(0);                                              // 2-tone encode entries

  for (uint8_t b : c.optionFirst) s.U8(b);
  for (uint8_t b : c.pf) s.U8(b);
  // Runs of zeros like this keep the places of fields that get no content. Their lengths count as
  // much as the real fields do.
  for (int i = 0; i < 30; ++i) s.U8(0);
  s.Ended(c.startChar, 14);
  s.Ended(c.passwordChar, 8);
  for (int i = 0; i < 7 + 4; ++i) s.U8(0);
  s.Ended(c.startChar2, 14);
  for (int i = 0; i < 3; ++i) s.U8(0);
  if (v > 1238) s.U8(c.autoRepeaterB);
  for (int i = 0; i < 4; ++i) s.U8(0);
  for (double f : c.vfoScan) s.Dec(f, 4, 5);
  for (int i = 0; i < 14; ++i) s.U8(0);
  s.U8(c.callModeDisKind);
  if (v > 1239) s.U8(c.bookOwnId);

  for (int i = 0; i < 6; ++i) s.U8(0);
  s.Le(c.anaChan, 2);
  for (int i = 0; i < 3; ++i) s.U8(0);
  s.Le(c.digiChan, 2);
  for (int i = 0; i < 9; ++i) s.U8(0);
  s.U8(c.alarmCallType);
  s.Le(c.alarmCode, 4);
  for (int k = 0; k < 4; ++k) s.U8(0);                  // quick calls: kind 0, no ID
  s.U8(static_cast<int>(c.statuses.size()));
  for (const auto& [entry, text] : c.statuses) {
    s.U8(entry);
    s.Ended(text, 32);
  }
  s.U8(0);                                              // one-touch keys

  // Channels need a two-byte count, as there can be more than 255.
  s.Le(static_cast<int64_t>(c.channels.size()), 2);
  for (const FxChannel& ch : c.channels) {
    // The index is stored from 0 here, while the records of the older layout store index + 1.
    s.Le(ch.index, 2);
    s.Dec(ch.rx, 4, 5);
    s.U8(ch.dup);
    s.Dec(ch.offset, 4, 5);
    s.U8(ch.type);
    s.U8(ch.power);
    for (int i = 0; i < 7; ++i) s.U8(0);
    s.Le(ch.decDcs, 2);
    s.U8(0);
    s.U8(0);
    s.Le(ch.encDcs, 2);
    s.Le(ch.defineCtcss, 2);
    s.Le(ch.callId, 2);
    s.U8(ch.ownId);
    s.U8(0);
    s.U8(0);
    s.U8(0);
    s.U8(ch.scanList);
    s.U8(ch.groupId);
    for (int i = 0; i < 12; ++i) s.U8(0);
    s.Ended(ch.name, 16);
    s.U8(ch.r2Tone);
    // The end of a channel record grows with the version: nothing extra in 1234, four bytes in
    // 1241, five in 1244. The length of every channel changes with it.
    if (v > 1234) s.U8(ch.linkMeasure);
    if (v > 1236) s.U8(ch.simplex);
    if (v > 1240) {
      s.U8(ch.aprsUpDate);
      s.U8(ch.aprsUpNum);
    }
    if (v > 1243) s.U8(ch.recOnly);
  }
  s.U8(static_cast<int>(c.persons.size()));
  for (const FxPerson& p : c.persons) {
    s.U8(p.index);
    s.Le(p.code, 3);
    s.Ended(p.name, 16);
  }
  s.U8(static_cast<int>(c.zones.size()));
  for (const FxZone& z : c.zones) {
    s.U8(z.index);
    // Only the members present are written, so the zone's length varies, unlike Zone611 with its
    // fixed 250 slots.
    s.U8(static_cast<int>(z.members.size()));
    for (int m : z.members) s.Le(m, 2);
    s.Le(z.cur, 2);
    s.Le(z.curSub, 2);
    s.Ended(z.name, 16);
  }
  s.U8(static_cast<int>(c.scans.size()));
  for (const FxScan& x : c.scans) {
    s.U8(x.index);
    s.Ended(x.name, 16);
    s.U8(x.mode);
    s.U8(x.priCh);
    s.Le(x.pri1, 2);
    s.Le(x.pri2, 2);
    for (int b : {x.revert, x.lookA, x.lookB, x.dropout, x.dwell}) s.U8(b);
    s.U8(static_cast<int>(x.members.size()));
    for (const auto& [zone, ch] : x.members) {
      s.U8(zone);
      s.Le(ch, 2);
    }
  }
  s.U8(static_cast<int>(c.cbs.size()));
  for (const FxCB& cb : c.cbs) {
    s.U8(cb.index);
    // The length goes first and the number is written at exactly that length, so it needs no zero
    // byte at its end.
    s.U8(static_cast<int>(cb.number.size()));
    s.Fixed(cb.number, static_cast<int>(cb.number.size()));
    s.Ended(cb.name, 15);
  }
  // The packed form is preceded by its length in bytes, the plain form by its number of contacts.
  if (packed) {
    const std::vector<uint8_t> p = Packed(c.contacts);
    s.Le(static_cast<int64_t>(p.size()), 3);
    s.Append(p);
  } else {
    s.Le(static_cast<int64_t>(c.contacts.size()), 2);
    for (const FxContact& x : c.contacts) {
      s.Le(x.index, 2);
      s.U8(x.callType);
      s.Le(x.code, 4);
      s.U8(x.ring);
      s.Ended(x.name, 16);
      s.Ended(x.city, 15);
      s.Ended(x.callSign, 8);
      s.Ended(x.prov, 16);
      s.Ended(x.country, 16);
      s.Ended(x.remarks, 16);
    }
  }
  // This list is packed in every version, whatever the flag says about the first one.
  const std::vector<uint8_t> rx = Packed(c.rxContacts);
  s.Le(static_cast<int64_t>(rx.size()), 3);
  s.Append(rx);
  if (v > 1233) {
    // Packed records carry no friend mark, so friends follow as a list of indexes. Their count has
    // to come first, hence two passes over the contacts.
    int friends = 0;
    for (const FxContact& x : c.rxContacts) friends += x.isFriend ? 1 : 0;
    s.Le(friends, 2);
    for (const FxContact& x : c.rxContacts)
      if (x.isFriend) s.Le(x.index, 3);
  }
  s.U8(static_cast<int>(c.messages.size()));
  for (const FxMessage& m : c.messages) {
    s.U8(m.index);
    s.Ended(m.text, 200);
  }
  s.U8(static_cast<int>(c.fms.size()));
  for (const FxFm& f : c.fms) {
    s.U8(f.index);
    s.U8(f.scan);
    // Two bytes at two decimals: 98.5 becomes 9850, and 655.35 is the highest value that fits.
    s.Dec(f.freq, 2, 2);
  }
  s.U8(static_cast<int>(c.groups.size()));
  for (const FxGroup& g : c.groups) {
    s.U8(g.index);
    s.Ended(g.name, 35);
    s.U8(static_cast<int>(g.members.size()));
    for (int m : g.members) s.Le(m, 2);
  }
  s.U8(static_cast<int>(c.emgCodes.size()));
  for (const auto& [i, code] : c.emgCodes) {
    s.U8(i);
    s.Le(code[0], 2);
    s.Le(code[1], 2);
  }
  s.U8(static_cast<int>(c.autoRepFreqs.size()));
  for (const auto& [i, f] : c.autoRepFreqs) {
    s.U8(i);
    // Three bytes at five decimals: 5.0 becomes 500000, and values must stay at or below
    // 167.77215.
    s.Dec(f, 3, 5);
  }
  s.U8(static_cast<int>(c.tone2Decodes.size()));
  for (const FxTone2Decode& t : c.tone2Decodes) {
    s.U8(t.index);
    s.Dec(t.first, 2, 1);
    s.Dec(t.second, 2, 1);
    s.U8(t.ack);
    s.Ended(t.show, 16);
  }
  // No count precedes these pairs; a reader has to know how many there are.
  for (const auto& [freq, time] : c.toneTips) {
    s.Le(freq, 2);
    s.Le(time, 2);
  }
  s.Ended(c.gpsText, 32);
  // Position does not follow the version limits: a 1233 block has the next two fields but not
  // these frequencies.
  if (v > 1237)
    for (double f : c.autoRepFreq4) s.Dec(f, 4, 5);
  if (v > 1231) s.U8(c.callSignRedDis);
  if (v > 1232) s.U8(c.measurePeriod);
  if (v > 1233) s.U8(c.menuDisWorkContact);
  if (v > 1234) {
    s.U8(c.keyVoiceSet);
    for (int i = 0; i < 5; ++i) s.U8(0);
  }
  if (v > 1235) {
    s.U8(c.forcedLock);
    s.U8(c.smsFormat);
  }
  if (v > 1240) {
    s.U8(0);
    s.U8(0);
    s.U8(0);
    s.U8(0);
    s.U8(c.latiDegree);
    for (int i = 0; i < 3; ++i) s.U8(0);
    s.U8(c.longtiDegree);
    for (int i = 0; i < 3; ++i) s.U8(0);
    s.U8(0);
    s.U8(0);
    s.Le(c.digiUpId, 3);
    for (int ch : c.digiUpChan) s.Le(ch, 2);
    // Versions 1241 and 1242 store five of these bytes; the sixth comes with 1243, at the very end
    // of the block.
    for (int i = 0; i < 5; ++i) s.U8(c.startUp[static_cast<std::size_t>(i)]);
  }
  if (v > 1242) s.U8(c.startUp[5]);
  return s.b;
}

// The length covers the block alone, without the tags, so the result is 14 bytes longer than the
// block. The tag is repeated at the end and must be five characters to be stored whole.
std::vector<uint8_t> Container(const std::string& tag, const std::vector<uint8_t>& block) {
  Sink s;
  s.Fixed(tag, 5);
  s.Le(static_cast<int64_t>(block.size()), 4);
  s.Append(block);
  s.Fixed(tag, 5);
  return s.b;
}

// Tag and block come from the same v, so the tag tells which fields to expect. The other overload
// accepts any tag for a block.
std::vector<uint8_t> Container(const Content& c, int v) { return Container("V" + std::to_string(v), Block(c, v)); }

namespace {

// The longer header has 400 more bytes, inserted behind the first 14, so every later offset moves
// by that amount.
constexpr std::size_t kHead = 12642, kOldHead = 13042;
constexpr std::size_t kOptionAt = 9698;   // the option group within the header

std::vector<uint8_t> Header(const Content& c, const OldFile& f) {
  const std::size_t extra = f.oldHeader ? 400 : 0;
  Rec h(f.oldHeader ? kOldHead : kHead);
  h.Text(0, c.model, 8);
  h.Le(8, c.band, 2);
  h.Text(10, c.version, 4);
  const std::size_t t5 = 14 + extra;
  // At most six tones are copied, and unused places stay zero rather than blank.
  for (std::size_t i = 0; i < 6 && i < c.uncodeTones.size(); ++i) h.b[t5 + 5 + i] = static_cast<uint8_t>(c.uncodeTones[i]);
  const std::size_t op = kOptionAt + extra;
  // Each option takes two bytes here but one in Block.
  for (std::size_t i = 0; i < c.optionFirst.size(); ++i) h.Le(op + 2 * i, c.optionFirst[i], 2);
  h.Text(op + 112, c.startChar, 14);
  // These flags describe the records that follow, so they must agree with what OldLayout writes.
  // There, packed and groupExt shape the body only when counted is set.
  h.b[op + 235] = f.scanPriCurrent ? 1 : 0;
  h.b[op + 236] = f.groupExt ? 1 : 0;
  h.b[op + 237] = h.b[op + 238] = f.packed ? 1 : 0;
  h.b[op + 239] = f.counted ? 1 : 0;
  return h.b;
}

std::vector<uint8_t> Channel(const FxChannel& ch) {
  Rec r(214);
  r.Le(0, ch.index + 1, 2);
  // The 1 tells a used record from an empty slot, which a full array writes as zeros throughout.
  // The other record builders do the same.
  r.Le(2, 1, 2);
  // Frequencies are plain doubles in this layout, not scaled integers.
  r.F64(4, ch.rx);
  r.Le(12, ch.dup, 2);
  r.F64(14, ch.offset);
  r.Le(22, ch.type, 2);
  r.Le(24, ch.power, 2);
  r.Le(50, ch.callId, 4);
  r.Le(54, ch.ownId, 2);
  r.Le(62, ch.scanList, 2);
  r.Le(64, ch.groupId, 2);
  r.Text(92, ch.name, 16);
  r.Le(114, ch.r2Tone, 2);
  r.b[116] = static_cast<uint8_t>(ch.linkMeasure);
  r.b[117] = static_cast<uint8_t>(ch.simplex);
  return r.b;
}

std::vector<uint8_t> Contact172(const FxContact& x) {
  Rec r(172);
  // The number takes four bytes because a contact list can pass 65535 entries, which moves the
  // mark of use to offset 4.
  r.Le(0, x.index + 1, 4);
  r.Le(4, 1, 2);
  r.Le(6, x.callType, 2);
  // Only the field itself is filled with blanks. The name ends at offset 24 and the city starts at
  // 26, so the two bytes between them stay zero.
  r.Text(8, x.name, 16);
  r.Text(26, x.city, 15);
  r.Le(42, x.code, 4);
  r.Le(46, x.ring, 2);
  r.Text(48, x.callSign, 8);
  r.Text(57, x.prov, 16);
  r.Text(74, x.country, 16);
  r.Text(91, x.remarks, 16);
  return r.b;
}

std::vector<uint8_t> Zone611(const FxZone& z) {
  Rec r(611);
  r.Le(0, z.index + 1, 2);
  r.Le(2, 1, 2);
  r.Le(4, static_cast<int64_t>(z.members.size()), 2);
  // Unused slots hold -1, stored as FF FF, since 0 is a possible member. The 250 slots end at 506,
  // where the next field starts, and a zone may not have more members than that.
  for (std::size_t k = 0; k < 250; ++k) r.Le(6 + 2 * k, k < z.members.size() ? z.members[k] : -1, 2);
  r.Le(506, z.cur, 2);
  r.Le(508, z.curSub, 2);
  r.Text(520, z.name, 16);
  return r.b;
}

std::vector<uint8_t> Scan298(const FxScan& x) {
  Rec r(298);
  r.Le(0, x.index + 1, 2);
  r.Le(2, 1, 2);
  r.Text(4, x.name, 16);
  r.b[21] = static_cast<uint8_t>(x.mode);
  r.b[22] = static_cast<uint8_t>(x.priCh);
  r.Le(23, x.pri1, 2);
  r.Le(25, x.pri2, 2);
  const int bytes[] = {x.revert, x.lookA, x.lookB, x.dropout, x.dwell};
  for (int i = 0; i < 5; ++i) r.b[27 + static_cast<std::size_t>(i)] = static_cast<uint8_t>(bytes[i]);
  r.Le(32, static_cast<int64_t>(x.members.size()), 2);
  for (std::size_t k = 0; k < x.members.size(); ++k) {
    // Zones and channels of the members lie in two parallel arrays, from 34 and from 134. That
    // leaves room for 50 members; one more would write its zone over the first channel. Unused
    // slots stay zero, so the count at 32 tells where the members end.
    r.Le(34 + 2 * k, x.members[k].first, 2);
    r.Le(134 + 2 * k, x.members[k].second, 2);
  }
  return r.b;
}

std::vector<uint8_t> Group(const FxGroup& g, bool ext) {
  Rec r(ext ? 297 : 82);
  r.Le(0, g.index + 1, 2);
  r.Le(2, 1, 2);
  r.Text(4, g.name, ext ? 35 : 20);
  // Both forms fill their record exactly: 26 + 14 * 4 = 82 and 41 + 64 * 4 = 297. A group must not
  // have more members than its form has slots.
  const std::size_t countAt = ext ? 39 : 24, membersAt = ext ? 41 : 26, slots = ext ? 64 : 14;
  r.Le(countAt, static_cast<int64_t>(g.members.size()), 2);
  for (std::size_t k = 0; k < slots; ++k) r.Le(membersAt + 4 * k, k < g.members.size() ? g.members[k] : -1, 4);
  return r.b;
}

// The entries of a list by their index, so that a full-array file of 200,000 entries is
// written in one pass rather than one search per slot.
template <class T>
std::vector<const T*> ByIndex(const std::vector<T>& list, int n) {
  // The result points into the given list and is valid only while that list is unchanged. Of two
  // entries with the same index the first is taken, and indexes outside 0 to n - 1 are left out.
  std::vector<const T*> at(static_cast<std::size_t>(n), nullptr);
  for (const T& e : list)
    if (e.index >= 0 && e.index < n && !at[static_cast<std::size_t>(e.index)]) at[static_cast<std::size_t>(e.index)] = &e;
  return at;
}

}  // namespace

// Writes the header, then the lists, then tables that are complete in either form. A counted file
// stores the entries present and ends with further groups; a full-array file has a slot for every
// index and stops after the tables.
std::vector<uint8_t> OldLayout(const Content& c, const OldFile& f) {
  Sink s;
  s.Append(Header(c, f));
  auto persons = [&](const FxPerson& p) {
    Rec r(37);
    r.Le(0, p.index + 1, 2);
    r.Le(2, 1, 2);
    r.Le(4, p.code, 4);
    r.Text(10, p.name, 16);
    return r.b;
  };
  auto cb = [&](const FxCB& x) {
    Rec r(52);
    r.Le(0, x.index + 1, 2);
    r.Le(2, 1, 2);
    r.Text(4, x.number, 14);
    // The true length is stored beside the number because blanks fill the rest of its field.
    r.Le(18, static_cast<int64_t>(x.number.size()), 2);
    r.Text(20, x.name, 15);
    return r.b;
  };
  auto message = [&](const FxMessage& m) {
    Rec r(306);
    r.Le(0, m.index + 1, 2);
    r.Le(2, 1, 2);
    r.Text(50, m.text, 200);
    return r.b;
  };
  auto fm = [&](const FxFm& x) {
    Rec r(30);
    r.Le(0, x.index + 1, 2);
    r.Le(2, 1, 2);
    r.Le(4, x.scan, 2);
    r.F64(6, x.freq);
    return r.b;
  };

  if (f.counted) {
    // One hundred four-byte counts, 400 bytes in all. The position in this array decides which
    // list a count belongs to; positions not set remain 0.
    std::array<int32_t, 100> counts{};
    counts[0] = static_cast<int32_t>(c.channels.size());
    counts[1] = static_cast<int32_t>(c.persons.size());
    counts[2] = static_cast<int32_t>(c.zones.size());
    counts[3] = static_cast<int32_t>(c.scans.size());
    counts[4] = static_cast<int32_t>(c.cbs.size());
    counts[5] = static_cast<int32_t>(c.contacts.size());
    counts[6] = static_cast<int32_t>(c.rxContacts.size());
    counts[13] = static_cast<int32_t>(c.messages.size());
    counts[14] = static_cast<int32_t>(c.fms.size());
    counts[16] = static_cast<int32_t>(c.groups.size());
    for (int32_t n : counts) s.Le(n, 4);
    for (const FxChannel& ch : c.channels) s.Append(Channel(ch));
    for (const FxPerson& p : c.persons) s.Append(persons(p));
    for (const FxZone& z : c.zones) s.Append(Zone611(z));
    for (const FxScan& x : c.scans) s.Append(Scan298(x));
    for (const FxCB& x : c.cbs) s.Append(cb(x));
    for (const auto* list : {&c.contacts, &c.rxContacts}) {
      if (f.packed) {
        const std::vector<uint8_t> p = Packed(*list);
        // The length takes four bytes here and three in Block.
        s.Le(static_cast<int64_t>(p.size()), 4);
        s.Append(p);
      } else {
        for (const FxContact& x : *list) s.Append(Contact172(x));
      }
    }
    for (const FxMessage& m : c.messages) s.Append(message(m));
    for (const FxFm& x : c.fms) s.Append(fm(x));
    for (const FxGroup& g : c.groups) s.Append(Group(g, f.groupExt));
  } else {
    // Writes n slots whatever the list holds. `size` is used for empty slots only and must equal
    // the length of what `make` returns, or every later slot would shift. The channels, for
    // example, always take 4002 * 214 = 856,428 bytes.
    auto full = [&](const auto& list, int n, std::size_t size, auto make) {
      const auto at = ByIndex(list, n);
      for (const auto* e : at) {
        if (e) s.Append(make(*e));
        else s.Append(std::vector<uint8_t>(size, 0));
      }
    };
    full(c.channels, 4002, 214, Channel);
    full(c.persons, 250, 37, persons);
    full(c.zones, 250, 611, Zone611);
    full(c.scans, 250, 298, Scan298);
    full(c.cbs, 128, 52, cb);
    full(c.contacts, 10000, 172, Contact172);
    full(c.rxContacts, f.rxEntries, 172, Contact172);
    s.Append(std::vector<uint8_t>(3 * 256 * 44 + 3 * 100 * 306, 0));
    full(c.messages, 100, 306, message);
    full(c.fms, 101, 30, fm);
    s.Append(std::vector<uint8_t>(50000 * 46, 0));
    // These entries vary in length, so they can only be passed by reading each length. Every
    // thousandth has one character: 50,000 * 4 + 50 = 200,050 bytes.
    for (int i = 0; i < 50000; ++i) {
      s.Le(i, 2);
      const std::string text = i % 1000 == 0 ? "x" : "";
      s.Le(static_cast<int64_t>(text.size()), 2);
      s.Fixed(text, static_cast<int>(text.size()));
    }
    // Groups in a full array have the short form, even when groupExt is set.
    full(c.groups, 250, 82, [](const FxGroup& g) { return Group(g, false); });
  }

  // The complete tables.
  for (int i = 0; i < 32; ++i) {
    // An entry without content is written as 65535 twice. Block instead lists only the entries
    // present, with their index.
    int n = 65535, e = 65535;
    for (const auto& [k, code] : c.emgCodes)
      if (k == i) n = code[0], e = code[1];
    s.Le(n, 4);
    s.Le(e, 4);
  }
  for (int i = 0; i < 250; ++i) {
    double v = 0;
    for (const auto& [k, f2] : c.autoRepFreqs)
      if (k == i) v = f2;
    s.F64(v);
  }
  for (int i = 0; i < 16; ++i) {
    Rec r(53);
    // The index counts from 0 and is written for empty entries too; only the 1 at offset 2 shows
    // that an entry is in use.
    r.Le(0, i, 2);
    for (const FxTone2Decode& t : c.tone2Decodes)
      if (t.index == i) {
        r.Le(2, 1, 2);
        r.F64(4, t.first);
        r.F64(12, t.second);
        r.b[20] = static_cast<uint8_t>(t.ack);
        r.Text(21, t.show, 16);
      }
    s.Append(r.b);
  }
  // A full-array file ends here.
  if (!f.counted) return s.b;

  for (const auto& [freq, time] : c.toneTips) {
    s.Le(freq, 4);
    s.Le(time, 4);
  }
  Rec gps(32);
  gps.Text(0, c.gpsText, 32);
  s.Append(gps.b);
  int friends = 0;
  for (const FxContact& x : c.rxContacts) friends += x.isFriend ? 1 : 0;
  s.Le(friends, 4);
  for (const FxContact& x : c.rxContacts)
    if (x.isFriend) s.Le(x.index, 4);
  for (double v : c.autoRepFreq4) s.F64(v);
  Rec aprs(145);
  aprs.Le(6, c.latiDegree, 2);
  aprs.Le(14, c.longtiDegree, 2);
  // Eight two-byte channels fill offsets 23 to 38, right up to the ID at 39.
  for (std::size_t i = 0; i < 8; ++i) aprs.Le(23 + 2 * i, c.digiUpChan[i], 2);
  aprs.Le(39, c.digiUpId, 4);
  s.Append(aprs.b);
  Rec ex(106);
  for (std::size_t i = 0; i < 6; ++i) ex.b[i] = c.startUp[i];
  s.Append(ex.b);
  if (f.oldHeader) {
    const std::size_t target = 33032348;
    // Without this check resize would cut off content that is too long; it is meant only to add
    // zeros up to the fixed length.
    if (s.b.size() > target) throw std::logic_error("fixture content too large for the older file length");
    s.b.resize(target, 0);
  }
  return s.b;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that could not be opened leaves the stream failed as well, so this one check covers
  // opening and writing.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace R610HBFixture
