// Any bytes as a packed contact stream (the first byte is the record count a restore is asked
// for, the rest the stream). Every record that decodes packs again and decodes to the same
// contact; a restore through the packing buffer reads only the stream's own bytes (what lies
// after them in the buffer changes nothing), agrees with the decoder over the stream alone
// and leaves the entries after the count as they were.
//
// Lossy by the stored format, and so compared cleaned: texts lose their blanks at the end and
// what follows a zero character (as every text the program writes), a character outside
// 1..127 packs as "?", and a text longer than its field keeps only what the field holds.
// CI mutations: 20000 (about 20 s on one core; scripts/fuzz.sh ci)
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/packed_contact.h"
#include "model/storable_text.h"
#include "platform/bytes.h"
#include "support/scripted_ui.h"

namespace {

constexpr const char* kName = "packed_contact_fuzz";
namespace PC = Mod_Contact_Compression;

template <std::size_t N>
std::u16string Clean(const FixedText<N>& t) {
  std::u16string s(ModShowFreFun::RTrimNulView(t.raw()));
  for (char16_t& c : s)
    if (!StorableText::SevenBitHolds(c)) c = u'?';
  return s;
}

bool SameContact(const Contact& a, const Contact& b) {
  return a.Valid == b.Valid && a.Code == b.Code && a.ID == b.ID && a.Call_Type == b.Call_Type && a.Ring == b.Ring &&
         Clean(a.Name) == Clean(b.Name) && Clean(a.City) == Clean(b.City) && Clean(a.CallSign) == Clean(b.CallSign) &&
         Clean(a.Prov) == Clean(b.Prov) && Clean(a.Country) == Clean(b.Country) && Clean(a.Remarks) == Clean(b.Remarks);
}

struct Restored {
  PC::UnpackResult result;
  std::vector<Contact> entries;   // the count asked for and one more
};

// The stream restored from the packing buffer, the bytes after it set to `fill`.
Restored Restore(CodeplugData& d, std::span<const uint8_t> stream, int32_t count, uint8_t fill) {
  const std::span<uint8_t> buffer = PC::ContactCompressData();
  std::copy(stream.begin(), stream.end(), buffer.begin());
  std::fill_n(buffer.begin() + static_cast<std::ptrdiff_t>(stream.size()), 4096, fill);
  PC::ContactCompressLen = static_cast<int32_t>(stream.size());
  d.RX_Contacts.Reset(ContactBlank::kFree);
  Restored r;
  r.result = PC::GetRxContactsFromCompression(count, d);
  for (int32_t i = 0; i <= count; ++i) r.entries.push_back(d.RX_Contacts[static_cast<std::size_t>(i)]);
  return r;
}

}  // namespace

int PackedContactFuzz(const uint8_t* data, std::size_t size) {
  using FuzzSupport::Check;
  if (size == 0) return 0;
  UI::ScriptedUI ui;
  const int32_t count = data[0];
  const std::span<const uint8_t> stream(data + 1, size - 1);

  // The decoder over the stream alone.
  std::vector<Contact> decoded;
  std::vector<std::size_t> ends;
  std::size_t pos = 0;
  while (pos < stream.size()) {
    Contact c;
    const std::size_t at = pos;
    try {
      PC::UnpackRecord(stream, pos, c, u' ');
    } catch (const ByteRangeError&) {
      Check(pos == at, kName, "a record that does not decode moved the position");
      break;
    }
    Check(pos >= at + 12 && pos <= stream.size(), kName, "a record ends outside its bounds");
    decoded.push_back(c);
    ends.push_back(pos);
  }

  // Each record packs and decodes again to itself.
  for (const Contact& c : decoded) {
    std::string why;
    Check(PC::CanPack(c, &why), kName, "a decoded record cannot be packed: " + why);
    int32_t end = 0;
    Notices refused;
    Check(PC::SetContacts_Compression(end, c, refused), kName, "a decoded record does not pack");
    const std::vector<uint8_t> packed(PC::ContactCompressData().begin(), PC::ContactCompressData().begin() + end);
    std::size_t p = 0;
    Contact again;
    try {
      PC::UnpackRecord(packed, p, again, u' ');
    } catch (const ByteRangeError&) {
      FuzzSupport::Fail(kName, "a packed record does not decode");
    }
    Check(p == packed.size(), kName, "a packed record decodes to another length");
    Check(SameContact(again, c), kName, "a packed record decodes to another contact");
  }

  // The restore through the buffer: the same whatever follows the stream.
  static CodeplugData& set = *new CodeplugData();
  const Restored zero = Restore(set, stream, count, 0x00);
  const Restored ones = Restore(set, stream, count, 0xFF);
  Check(zero.result.status == ones.result.status && zero.result.unpacked == ones.result.unpacked, kName,
        "the restore reads past the stream: its outcome depends on the bytes after it");
  for (std::size_t i = 0; i < zero.entries.size(); ++i)
    Check(SameContact(zero.entries[i], ones.entries[i]) && zero.entries[i].Valid == ones.entries[i].Valid, kName,
          "the restore reads past the stream: entry " + std::to_string(i + 1) + " depends on the bytes after it");
  Check(SameContact(zero.entries.back(), FreeContactRecord(static_cast<std::size_t>(count))), kName,
        "the restore changed the entry after the count");
  if (zero.result.status == PC::UnpackStatus::Ok) {
    Check(zero.result.unpacked == count, kName, "a complete restore unpacked another count");
    for (int32_t i = 0; i < count; ++i)
      Check(static_cast<std::size_t>(i) < decoded.size() && ends[static_cast<std::size_t>(i)] < stream.size() &&
                SameContact(zero.entries[static_cast<std::size_t>(i)], decoded[static_cast<std::size_t>(i)]),
            kName, "the restore and the decoder disagree at entry " + std::to_string(i + 1));
  }
  return 0;
}

HV_FUZZ_ENTRY(PackedContactFuzz)
