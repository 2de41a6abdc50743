#include "model/packed_contact.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/rx_contacts.h"
#include "model/storable_text.h"
#include "platform/bytes.h"
#include "platform/pages.h"

namespace Mod_Contact_Compression {

int32_t ContactCompressLen = 0;
void (*ProgressItem)() = nullptr;

namespace {

// Room that packing a record needs after its header: the largest bit stream (82 bytes) and
// one more.
constexpr std::size_t kRecordRoom = 83;
constexpr std::size_t kHeader = 6;
// The packer stores eight bytes at a time: up to seven zero bytes past a record's end.
constexpr std::size_t kStoreSpill = 7;

uint8_t* Buffer() {
  // calloc of this size maps fresh pages: zero, and touched only where streams are written.
  static uint8_t* p = [] {
    void* m = std::calloc(kContactCompressSize, 1);
    if (!m) throw std::bad_alloc();
    Pages::PreferLarge(m, kContactCompressSize);   // its first fill: a fault each 2 MB
    return static_cast<uint8_t*>(m);
  }();
  return p;
}

// The 7-bit code of the character at s[i]; advances i past it (a surrogate pair is one
// character). Every code the reader gives back (1..127) is stored as itself, so that open,
// save and open agree; anything else becomes "?".
uint8_t SevenBit(std::u16string_view s, std::size_t& i) {
  const char16_t c = s[i++];
  if (c >= 0xD800 && c <= 0xDBFF && i < s.size() && s[i] >= 0xDC00 && s[i] <= 0xDFFF) ++i;
  return StorableText::SevenBitHolds(c) ? static_cast<uint8_t>(c) : uint8_t{63};
}

// The six texts of a record, in the order they are packed.
constexpr const char* kTextNames[6] = {"Name", "City", "CallSign", "Prov", "Country", "Remarks"};
std::u16string_view TextOf(const Contact& c, int k) {
  switch (k) {
    case 0: return c.Name.raw();
    case 1: return c.City.raw();
    case 2: return c.CallSign.raw();
    case 3: return c.Prov.raw();
    case 4: return c.Country.raw();
    default: return c.Remarks.raw();
  }
}

// Notes the texts of a record that the packed form changes (bit k of `changed` for text k).
void NoteChanged(const Contact& c, unsigned changed, const char* what, std::size_t entry) {
  StorableText::ChangedTexts* const texts = StorableText::ChangedTexts::Active();
  if (!texts) return;
  for (int k = 0; k < 6; ++k) {
    if (!(changed & (1u << k))) continue;
    const std::u16string_view before = ModShowFreFun::RTrimNulView(TextOf(c, k));
    std::u16string after;
    for (std::size_t i = 0; i < before.size();) after.push_back(static_cast<char16_t>(SevenBit(before, i)));
    texts->Note(std::string(what) + " " + std::to_string(entry + 1) + ": " + kTextNames[k], before, after);
  }
}

int HeaderByte5(const Contact& c) {
  return c.Call_Type * 16 + (c.ID / 65536) % 16 + c.Ring * 64;
}

// Packs a record that CanPack accepted into out (room for the record and kStoreSpill bytes
// more); returns its length. The bytes are those that SetContacts_Compression writes. Bit k of `changed` is set when text k holds a
// character that became "?".
std::size_t PackRecord(uint8_t* out, const Contact& c, unsigned& changed) {
  out[0] = static_cast<uint8_t>(c.Code);
  out[1] = static_cast<uint8_t>(c.Code >> 8);
  out[2] = static_cast<uint8_t>(c.Code >> 16);
  out[3] = static_cast<uint8_t>(c.ID);
  out[4] = static_cast<uint8_t>(c.ID >> 8);
  out[5] = static_cast<uint8_t>(HeaderByte5(c));
  uint8_t* w = out + kHeader;
  uint64_t acc = 0;
  int bits = 0;
  // Without a branch on the byte being full: the byte under the cursor is written each time
  // (a partial one again until it is full), and the cursor moves on once it is.
  const auto put = [&](uint8_t code) {
    acc |= static_cast<uint64_t>(code) << bits;
    bits += 7;
    *w = static_cast<uint8_t>(acc);
    const int full = bits >> 3;
    w += full;
    acc >>= 8 * full;
    bits -= 8 * full;
  };
  changed = 0;
  for (int k = 0; k < 6; ++k) {
    const std::u16string_view s = TextOf(c, k);
    // Nearly every text is plain ASCII: its codes are its characters, up to the first zero
    // character, or up to its last non-blank when there is none.
    std::size_t end = 0;
    bool plain = true;
    while (end < s.size() && s[end] != 0) plain &= s[end++] <= 127;
    if (plain) {
      std::size_t n = end;
      if (end == s.size())
        while (n > 0 && s[n - 1] == u' ') --n;
      // The codes and the end code, eight at a time: eight characters as bytes, squeezed
      // into 56 bits and put in one store (the bytes past the last code are zero, and the
      // next store starts at the byte under the cursor again).
      for (std::size_t i = 0; i <= n; i += 8) {
        const std::size_t k = std::min<std::size_t>(8, n + 1 - i);
        uint64_t x = 0;
        for (std::size_t j = 0; j < k && i + j < n; ++j) x |= static_cast<uint64_t>(s[i + j]) << (8 * j);
        x = (x & 0x007F007F007F007Full) | ((x & 0x7F007F007F007F00ull) >> 1);
        x = (x & 0x00003FFF00003FFFull) | ((x & 0x3FFF00003FFF0000ull) >> 2);
        x = (x & 0x000000000FFFFFFFull) | ((x & 0x0FFFFFFF00000000ull) >> 4);
        acc |= x << bits;
        std::memcpy(w, &acc, sizeof acc);
        const int produced = bits + 7 * static_cast<int>(k);   // at most 63
        w += produced >> 3;
        acc >>= 8 * (produced >> 3);
        bits = produced & 7;
      }
      continue;
    }
    // The cleaned text (RTrimNulView) in the same pass that packs it: up to the first zero
    // character, or without its trailing blanks when there is none. Blanks are held back
    // until a character follows them or the zero shows that they belong to the text.
    std::size_t blanks = 0;
    bool ended = false;
    for (std::size_t i = 0; i < s.size();) {
      const char16_t ch = s[i];
      if (ch == 0) {
        ended = true;
        break;
      }
      if (ch == u' ') {
        ++blanks;
        ++i;
        continue;
      }
      for (; blanks > 0; --blanks) put(uint8_t{' '});
      const std::size_t at = i;
      const uint8_t code = SevenBit(s, i);
      // Only a "?" that was not one is a change: a rare branch, off the ASCII path's work.
      if (code == 63 && s[at] != u'?') changed |= 1u << k;
      put(code);
    }
    // Blanks just before a zero character are part of the text; at the field's end they are not.
    if (ended)
      for (; blanks > 0; --blanks) put(uint8_t{' '});
    put(0);
  }
  if (bits > 0) *w++ = static_cast<uint8_t>(acc);
  return static_cast<std::size_t>(w - out);
}

// Reads texts bit by bit from the buffer, never past its end.
class BitReader {
 public:
  BitReader(const uint8_t* data, std::size_t size, std::size_t pos, int bit)
      : d_(data), size_(size), pos_(pos), bit_(bit) {}
  uint8_t Next() {
    // Away from the end, the seven bits are cut from eight bytes read at once (the same bits
    // as the byte-wise path below, which also stops at the end of the buffer).
    if (pos_ < size_ && size_ - pos_ >= 8) {
      const auto code = static_cast<uint8_t>((ByteOrder::LoadLE64(d_ + pos_) >> bit_) & 0x7F);
      const int next = bit_ + 7;
      pos_ += static_cast<std::size_t>(next >> 3);
      bit_ = next & 7;
      return code;
    }
    if (pos_ >= size_) throw ByteRangeError("text without its end character");
    uint32_t code;
    if (bit_ <= 1) {
      code = (d_[pos_] >> bit_) & 0x7F;
    } else {
      if (pos_ + 1 >= size_) throw ByteRangeError("text without its end character");
      code = (d_[pos_] >> bit_) | ((d_[pos_ + 1] & ((1u << (bit_ - 1)) - 1)) << (8 - bit_));
    }
    pos_ += static_cast<std::size_t>((bit_ + 7) / 8);
    bit_ = (bit_ + 7) % 8;
    return static_cast<uint8_t>(code);
  }
  // Reads one text into the field, its end character included, cut to the field's length,
  // the rest of the field filled with pad.
  template <std::size_t N>
  void Text(FixedText<N>& f, char16_t pad) {
    std::size_t k = 0;
    for (;;) {
      const uint8_t code = Next();
      if (k < N) f[k++] = static_cast<char16_t>(code);
      if (code == 0) break;
    }
    for (; k < N; ++k) f[k] = pad;
  }
  std::size_t pos() const { return pos_; }
  int bit() const { return bit_; }

 private:
  const uint8_t* d_;
  std::size_t size_;
  std::size_t pos_;
  int bit_;
};

// A text of an entry that the packed form changes: the entry and bit k for text k.
struct ChangedEntry {
  std::size_t entry;
  unsigned texts;
};

// The packing of the entries [first, last) of a list, appended to the stream at pos.
struct PackWalk {
  PackResult& r;
  const char* what;
  uint8_t* buf;
  std::size_t pos = 0;
  std::vector<ChangedEntry> changed;

  template <class List>
  bool Entries(const List& list, std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last; ++i) {
      const Contact* c = StoredEntry(list, i);
      if (!c || c->Valid <= 0) continue;
      if (!CanPack(*c)) {
        std::string why;
        CanPack(*c, &why);
        r.ok = false;
        r.entry = static_cast<int32_t>(i);
        r.packed = 0;
        r.message = std::string(what) + " " + std::to_string(i + 1) + " cannot be saved: " + why +
                    ". The file was not saved.";
        return false;
      }
      if (pos + kHeader + kRecordRoom + kStoreSpill > kContactCompressSize) {
        // Cannot happen for lists of these sizes (at most 88 bytes a record), but never past
        // the buffer.
        r.ok = false;
        r.entry = static_cast<int32_t>(i);
        r.message = std::string(what) + " " + std::to_string(i + 1) + " cannot be saved: the contact stream is full.";
        return false;
      }
      unsigned texts = 0;
      pos += PackRecord(buf + pos, *c, texts);
      if (texts) changed.push_back({i, texts});
      ++r.packed;
    }
    return true;
  }
};

// The packed form of one chunk of the database as it was last packed, kept under the chunk's
// stamp: while the stamp is unchanged the chunk holds the same entries, and their packed
// bytes, record count and changed texts are these. A chunk that any path may have written
// carries a new stamp, so nothing kept for it is used again.
struct KeptChunk {
  uint64_t stamp = 0;   // 0: nothing kept
  int32_t records = 0;
  std::vector<uint8_t> bytes;
  std::vector<ChangedEntry> changed;
};

template <class List>
std::vector<KeptChunk>& KeptChunks() {
  static std::vector<KeptChunk>* kept = new std::vector<KeptChunk>(List::kChunkCount);
  return *kept;
}

// The whole chunks of a chunked list: kept packings reused where the chunk is unchanged, the
// others packed and kept. A chunk cut by `end` is packed and not kept.
template <class List>
bool PackChunks(const List& list, std::size_t end, PackWalk& walk) {
  std::vector<KeptChunk>& kept = KeptChunks<List>();
  for (std::size_t c = 0; c < List::kChunkCount && c * List::kChunkSize < end; ++c) {
    const std::size_t first = c * List::kChunkSize;
    const std::size_t last = std::min(first + List::kChunkSize, List::size());
    const uint64_t stamp = list.StampOf(c);
    KeptChunk& k = kept[c];
    if (stamp == 0) {
      // Without storage every entry is free: nothing to pack, and what was kept is let go.
      if (k.stamp != 0) k = KeptChunk{};
      continue;
    }
    if (last > end) return walk.Entries(list, first, end);
    if (k.stamp == stamp &&
        walk.pos + k.bytes.size() + kHeader + kRecordRoom + kStoreSpill <= kContactCompressSize) {
      if (!k.bytes.empty()) std::memcpy(walk.buf + walk.pos, k.bytes.data(), k.bytes.size());
      walk.pos += k.bytes.size();
      walk.r.packed += k.records;
      walk.changed.insert(walk.changed.end(), k.changed.begin(), k.changed.end());
      continue;
    }
    const std::size_t from = walk.pos, records = static_cast<std::size_t>(walk.r.packed), notes = walk.changed.size();
    k.stamp = 0;
    if (!walk.Entries(list, first, last)) return false;
    k.bytes.assign(walk.buf + from, walk.buf + walk.pos);
    k.records = walk.r.packed - static_cast<int32_t>(records);
    k.changed.assign(walk.changed.begin() + static_cast<std::ptrdiff_t>(notes), walk.changed.end());
    k.stamp = stamp;
  }
  return true;
}

template <class List>
PackResult PackList(const List& list, std::size_t end, const char* what) {
  PackResult r;
  ContactCompressLen = 0;
  // Every entry is checked before the stream counts: a save either holds every contact in
  // use or fails as a whole. The check and the packing share one walk over the entries (a
  // full database is some 100 MB to read); what a failed walk packed is not used, and the
  // texts it changed are noted only once every entry has passed.
  // Entries without storage are free: only stored ones can be in use.
  PackWalk walk{r, what, Buffer(), 0, {}};
  bool ok;
  if constexpr (requires { list.StampOf(0); }) ok = PackChunks(list, end, walk);
  else ok = walk.Entries(list, 0, end);
  if (!ok) return r;
  for (const ChangedEntry& e : walk.changed) NoteChanged(*StoredEntry(list, e.entry), e.texts, what, e.entry);
  walk.buf[walk.pos] = 0;  // the byte the length counts beyond the last record
  ContactCompressLen = static_cast<int32_t>(walk.pos + 1);
  return r;
}

template <class List>
UnpackResult UnpackList(List& list, int32_t count) {
  const std::size_t N = list.size();
  UnpackResult r;
  if (count < 0 || static_cast<std::size_t>(count) > N) {
    r.status = UnpackStatus::BadFile;
    r.message = "contact count " + std::to_string(count) + " beyond the list of " + std::to_string(N);
    return r;
  }
  if (ContactCompressLen < 0 || static_cast<std::size_t>(ContactCompressLen) > kContactCompressSize) {
    r.status = UnpackStatus::BadFile;
    r.message = "contact stream length " + std::to_string(ContactCompressLen) + " beyond the buffer";
    return r;
  }
  // A record that runs past the stream (a short stream) reads on into the buffer: what an
  // earlier, longer stream left there must not decide how this one is read. Past its end the
  // stream reads as zero bytes, as in a fresh buffer, enough for any record to end there.
  {
    uint8_t* buf = Buffer();
    const std::size_t end = static_cast<std::size_t>(ContactCompressLen);
    std::fill(buf + end, buf + std::min(kContactCompressSize, end + kHeader + kRecordRoom), uint8_t{0});
  }
  int32_t pos = 0;
  for (int32_t i = 0; i < count; ++i) {
    try {
      list[static_cast<std::size_t>(i)] = GetContacts_Compression(pos);
    } catch (const ByteRangeError&) {
      r.status = UnpackStatus::BadFile;
      r.message = "contact " + std::to_string(i + 1) + ": a text without its end character";
      return r;
    }
    if (ProgressItem) ProgressItem();
    if (pos >= ContactCompressLen) {
      for (int32_t j = i; j < count; ++j) list[static_cast<std::size_t>(j)].Valid = 0;
      r.notes.push_back({.detail = "Open file RX_Contact Error!"});
      r.status = UnpackStatus::ShortStream;
      return r;
    }
    ++r.unpacked;
  }
  return r;
}

}  // namespace

std::span<uint8_t> ContactCompressData() { return {Buffer(), kContactCompressSize}; }

int32_t Get_2Deep(int n, Notices& notes) {
  if (n < 0 || n > 7) {
    notes.push_back({.detail = "Get_2Deep Error"});
    return 1;
  }
  return int32_t{1} << n;
}

bool CanPack(const Contact& c, std::string* why) {
  const char* reason = nullptr;
  if (c.Code < 0) reason = "its ID is negative";
  else if (c.Code > kMostPackedCode) reason = "its ID is beyond the 24 bits the packed form holds";
  else if (c.ID < 0) reason = "its record number is negative";
  else if (const int b = HeaderByte5(c); b < 0 || b > 255) reason = "its call type and ring setting are out of range";
  if (reason && why) {
    *why = reason;
    if (c.Code < 0 || c.Code > kMostPackedCode) *why += " (" + std::to_string(c.Code) + ")";
    else if (c.ID >= 0) *why += " (call type " + std::to_string(c.Call_Type) + ", ring " + std::to_string(c.Ring) + ")";
  }
  return reason == nullptr;
}

bool SetContacts_Compression(int32_t& position, const Contact& c, Notices& notes) {
  if (!CanPack(c) || position < 0 ||
      static_cast<std::size_t>(position) + kHeader + kRecordRoom > kContactCompressSize) {
    notes.push_back({.detail = "SetContacts_Compression_Error"});
    return false;
  }
  uint8_t* buf = Buffer();
  uint8_t* p = buf + position;
  p[0] = static_cast<uint8_t>(c.Code % 256);
  p[1] = static_cast<uint8_t>((c.Code / 256) % 256);
  p[2] = static_cast<uint8_t>((c.Code / 65536) % 256);
  p[3] = static_cast<uint8_t>(c.ID % 256);
  p[4] = static_cast<uint8_t>((c.ID / 256) % 256);
  p[5] = static_cast<uint8_t>(HeaderByte5(c));
  position += static_cast<int32_t>(kHeader);
  int bit = 0;
  std::memset(buf + position, 0, kRecordRoom);
  SetStr_Compression(position, bit, c.Name.raw());
  SetStr_Compression(position, bit, c.City.raw());
  SetStr_Compression(position, bit, c.CallSign.raw());
  SetStr_Compression(position, bit, c.Prov.raw());
  SetStr_Compression(position, bit, c.Country.raw());
  SetStr_Compression(position, bit, c.Remarks.raw());
  if (bit != 0) ++position;
  return true;
}

void SetStr_Compression(int32_t& position, int& bit, std::u16string_view text) {
  const std::u16string_view s = ModShowFreFun::RTrimNulView(text);
  ByteWriter w(ContactCompressData());
  const ByteView v = w.view();
  // The bit offset runs 7, 6, ... 0 and over again: every power asked for is one of 0..7.
  const auto pow2 = [](int n) { return int32_t{1} << n; };
  const auto place = [&](uint8_t code) {
    const std::size_t p = static_cast<std::size_t>(position);
    if (bit <= 1) {
      w.u8(p, v.u8(p) + code * pow2(bit));
    } else {
      w.u8(p, v.u8(p) + (code % pow2(8 - bit)) * pow2(bit));
      w.u8(p + 1, code / pow2(8 - bit));
    }
    position += (bit + 7) / 8;
    bit = (bit + 7) % 8;
  };
  for (std::size_t i = 0; i < s.size();) place(SevenBit(s, i));
  place(0);
}

std::u16string UnpackText(std::span<const uint8_t> bytes, std::size_t& pos, int& bit) {
  BitReader r(bytes.data(), bytes.size(), pos, bit);
  std::u16string s;
  for (;;) {
    const uint8_t code = r.Next();
    s.push_back(static_cast<char16_t>(code));
    if (code == 0) break;
  }
  pos = r.pos();
  bit = r.bit();
  return s;
}

void UnpackRecord(std::span<const uint8_t> bytes, std::size_t& pos, Contact& c, char16_t pad) {
  if (pos > bytes.size() || bytes.size() - pos < kHeader) throw ByteRangeError("packed contact past the end");
  const uint8_t* p = bytes.data() + pos;
  c = Contact{};
  c.Code = p[0] + 256 * p[1] + 65536 * p[2];
  c.ID = p[3] + 256 * p[4] + 65536 * (p[5] % 16);
  c.Call_Type = static_cast<int16_t>((p[5] / 16) % 4);
  c.Ring = static_cast<int16_t>(p[5] / 64);
  c.Valid = 1;
  BitReader r(bytes.data(), bytes.size(), pos + kHeader, 0);
  r.Text(c.Name, pad);
  r.Text(c.City, pad);
  r.Text(c.CallSign, pad);
  r.Text(c.Prov, pad);
  r.Text(c.Country, pad);
  r.Text(c.Remarks, pad);
  pos = r.pos() + (r.bit() != 0 ? 1 : 0);
}

bool PacksBackTo(const Contact& c, std::span<const uint8_t> record) {
  std::size_t codes = 0;
  for (int k = 0; k < 6; ++k) {
    // Up to the zero character; a text that fills its field packs whole unless it ends in a
    // blank (the packer leaves trailing blanks out). A text the field cut is caught below:
    // the record then holds more characters than the fields give back.
    const std::u16string_view s = TextOf(c, k);
    std::size_t end = s.find(u'\0');
    if (end == std::u16string_view::npos) {
      if (!s.empty() && s.back() == u' ') return false;
      end = s.size();
    }
    codes += end + 1;
  }
  const std::size_t bits = 7 * codes;
  if (record.size() != kHeader + (bits + 7) / 8) return false;
  return bits % 8 == 0 || (record.back() >> (bits % 8)) == 0;
}

void KeepPackedChunk(std::size_t c, uint64_t stamp, std::span<const uint8_t> bytes, int32_t records) {
  if (c >= RxContactList::kChunkCount || stamp == 0) return;
  KeptChunk& k = KeptChunks<RxContactList>()[c];
  k.stamp = 0;
  k.bytes.assign(bytes.begin(), bytes.end());
  k.records = records;
  k.changed.clear();   // seven-bit codes read back are stored as they are
  k.stamp = stamp;
}

std::u16string GetStr_Compression(int32_t& position, int& bit) {
  if (position < 0) throw ByteRangeError("negative stream position");
  std::size_t p = static_cast<std::size_t>(position);
  std::u16string s = UnpackText(ContactCompressData(), p, bit);
  position = static_cast<int32_t>(p);
  return s;
}

Contact GetContacts_Compression(int32_t& position) {
  if (position < 0) throw ByteRangeError("contact record beyond the buffer");
  std::size_t p = static_cast<std::size_t>(position);
  Contact c;
  UnpackRecord(ContactCompressData(), p, c, u'\0');
  position = static_cast<int32_t>(p);
  return c;
}

PackResult SetCompressionByContacts(const CodeplugData& d) { return PackList(Codeplug::Contacts(d), kContacts, "Contact"); }

PackResult SetCompressionByRxContacts(const CodeplugData& d) {
  return PackList(Codeplug::RX_Contacts(d), kRxContacts, "Digital contact database entry");
}

PackResult SetCompressionByRxContacts200K(const CodeplugData& d) {
  return PackList(Codeplug::RX_Contacts(d), 200000, "Digital contact database entry");
}

UnpackResult GetContactsFromCompression(int32_t count, CodeplugData& d) { return UnpackList(Codeplug::Contacts(d), count); }

UnpackResult GetRxContactsFromCompression(int32_t count, CodeplugData& d) {
  return UnpackList(Codeplug::RX_Contacts(d), count);
}

}  // namespace Mod_Contact_Compression
