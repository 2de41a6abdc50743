#include "image/codec_contact.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "image/codec_layout.h"
#include "image/contact_prepass.h"
#include "image/image_fields.h"
#include "lists/list_update.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/rx_contacts.h"
#include "platform/codepage.h"
#include "platform/pages.h"
#include "platform/ui.h"
#include "platform/utf.h"

namespace ModComm {

// In large pages of its own (4 MB, written through on every encode; see Pages::LargeArray).
std::array<double, kOrderCodeEntries>& OrderCodeOffset = Pages::LargeArray<std::array<double, kOrderCodeEntries>>();

namespace {

using namespace RecordCodec;

constexpr int kContactPart = 5;
constexpr std::size_t kProgressThreshold = 3000;

ContactProgress* g_progress = nullptr;

class Progress {
 public:
  explicit Progress(bool on) : on_(on) {}
  void Start(bool sorting) {
    if (!on_) return;
    if (g_progress) sorting ? g_progress->OrderDataToWrite(0) : g_progress->ReadDataToWrite(0);
    UI::Yield();
    shown_ = 0;
    next_ = 0;
  }
  // i of n done, as a whole percentage rounded half to even.
  void At(uint64_t i, uint64_t n) {
    if (!on_ || i < next_) return;
    const uint64_t num = i * 100;
    uint64_t q = num / n;
    const uint64_t rem = num % n;
    if (2 * rem > n || (2 * rem == n && (q & 1))) ++q;
    if (static_cast<int>(q) > shown_) {
      shown_ = static_cast<int>(q);
      if (g_progress) g_progress->SetProgressValue(shown_);
      UI::Yield();
      // Below this step the rounded share stays under shown_ + 1/2: nothing to show.
      next_ = (2 * static_cast<uint64_t>(shown_) + 1) * n / 200;
    }
  }
  void End(bool sorting) {
    if (!on_) return;
    if (g_progress) sorting ? g_progress->OrderDataToWrite(-1) : g_progress->ReadDataToWrite(-1);
    UI::Yield();
  }

 private:
  bool on_;
  int shown_ = 0;
  uint64_t next_ = 0;
};

// ---- the selection-order sort -------------------------------------------------------------

// A key and its position packed so that comparing the packed values compares the keys
// first and the positions among equal keys.
constexpr int kPosBits = 20;
constexpr uint64_t kPosMask = (uint64_t{1} << kPosBits) - 1;
constexpr double kKeyLimit = 8796093022208.0;  // 2^43

uint64_t Pack(double key, std::size_t pos) {
  if (!(key >= -1.0 && key < kKeyLimit) || std::floor(key) != key) throw std::domain_error("contact key out of range");
  return (static_cast<uint64_t>(static_cast<int64_t>(key) + 1) << kPosBits) | pos;
}

// Sorts n packed values by their key part (bits kPosBits and up, below 2^keyBits) with a
// least-significant-digit radix sort, which keeps equal keys in their positions' order.
// The result ends in a; b is the scratch of the same size.
void RadixSortPacked(uint64_t*& a, uint64_t*& b, std::size_t n, int keyBits) {
  const int passes = std::max(1, (keyBits + 11) / 12);
  const int digit = (keyBits + passes - 1) / passes;
  const uint64_t mask = (uint64_t{1} << digit) - 1;
  std::vector<uint32_t> count(std::size_t{1} << digit);
  for (int pass = 0; pass < passes; ++pass) {
    const int shift = kPosBits + pass * digit;
    std::fill(count.begin(), count.end(), 0u);
    for (std::size_t i = 0; i < n; ++i) ++count[(a[i] >> shift) & mask];
    uint32_t sum = 0;
    for (uint32_t& c : count) sum += std::exchange(c, sum);
    for (std::size_t i = 0; i < n; ++i) b[count[(a[i] >> shift) & mask]++] = a[i];
    std::swap(a, b);
  }
}

// The selection sort (for each place p from the first on: find the smallest key from p on,
// the lowest position among equal ones, and swap it into p) in O(n log n) for the keys and
// O(n) moves. The keys in rising order say which key each place gets; what the swaps decide
// is where ties end up. Two facts make that cheap to follow: the members of a tie are picked
// in the order of the places they hold when the first of them is picked (until its own pick
// a member never moves: the entry swapped out of place p is never of the key being picked
// unless it is the pick itself), and each pick moves only the entry it swaps out of p. So
// the sort is replayed on places alone: the entry at each place, and the place of each entry.
template <class Partner>
void SelectionOrder(double* keys, Partner* partners, std::size_t n, Progress* progress) {
  if (n < 2) return;
  if (n > kPosMask) throw std::domain_error("too many keys");
  // Taken once for the largest count, in large pages, then reused.
  static Pages::LargeBuffer first, second;
  uint64_t* sorted = first.Room<uint64_t>(n);
  uint64_t* scratch = second.Room<uint64_t>(n);
  bool rising = true;
  uint64_t top = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sorted[i] = Pack(keys[i], i);
    top = std::max(top, sorted[i]);
    if (i > 0 && keys[i] < keys[i - 1]) rising = false;
  }
  // Keys already in rising order (a database kept by ID) are left where they are: the
  // selection finds every minimum at its own place, ties included, and swaps nothing. The
  // progress still runs through every step, as a person watching it expects.
  if (rising) {
    if (progress)
      for (std::size_t p = 0; p + 1 < n; ++p) progress->At(p, n);
    return;
  }
  RadixSortPacked(sorted, scratch, n, std::max(1, static_cast<int>(std::bit_width(top >> kPosBits))));

  // place[i]: the low half holds the entry at place i, the high half the place of entry i.
  uint64_t* place = scratch;
  for (std::size_t i = 0; i < n; ++i) place[i] = i | (uint64_t{i} << 32);
  const auto entryAt = [place](std::size_t i) { return static_cast<uint32_t>(place[i]); };
  const auto placeOf = [place](std::size_t e) { return static_cast<uint32_t>(place[e] >> 32); };
  const auto setEntry = [place](std::size_t i, uint64_t e) { place[i] = (place[i] & 0xFFFFFFFF00000000u) | e; };
  const auto setPlace = [place](std::size_t e, uint64_t i) { place[e] = (place[e] & 0xFFFFFFFFu) | (i << 32); };
  uint64_t* s = sorted;
  constexpr std::size_t kAhead = 16;
  for (std::size_t p = 0; p < n;) {
    const uint64_t key = s[p] >> kPosBits;
    std::size_t k = 1;
    while (p + k < n && (s[p + k] >> kPosBits) == key) ++k;
    // The places of the tie's members now, lowest first, replace their packed values.
    for (std::size_t j = 0; j < k; ++j) s[p + j] = placeOf(static_cast<std::size_t>(s[p + j] & kPosMask));
    if (k > 1) std::sort(s + p, s + p + k);
    for (const std::size_t end = p + k; p < end; ++p) {
      if (progress && p + 1 < n) progress->At(p, n);
      if (p + kAhead < n) __builtin_prefetch(place + (s[p + kAhead] & kPosMask));
      keys[p] = static_cast<double>(static_cast<int64_t>(key) - 1);
      const std::size_t m = static_cast<std::size_t>(s[p]);
      if (m == p) continue;
      const uint32_t picked = entryAt(m), out = entryAt(p);
      setEntry(p, picked);
      setPlace(picked, p);
      setEntry(m, out);
      setPlace(out, m);
    }
  }
  // The partners follow their keys: place p takes the partner of the entry now there.
  static_assert(sizeof(Partner) <= sizeof(uint64_t));
  for (std::size_t p = 0; p < n; ++p) {
    uint64_t bits = 0;
    std::memcpy(&bits, &partners[entryAt(p)], sizeof(Partner));
    s[p] = bits;
  }
  for (std::size_t p = 0; p < n; ++p) std::memcpy(&partners[p], &s[p], sizeof(Partner));
}

// ---- texts ---------------------------------------------------------------------------------

// The radio keeps a byte or two after each contact text that the decoder reads across, while
// both encoders write at most the field's length in bytes: a double-byte text read from the
// radio is cut to what a write keeps.
void KeepWritableTexts(Contact& c) {
  ImageFields::KeepWritable(ImageFields::Text(c.Name));
  ImageFields::KeepWritable(ImageFields::Text(c.City));
  ImageFields::KeepWritable(ImageFields::Text(c.CallSign));
  ImageFields::KeepWritable(ImageFields::Text(c.Prov));
  ImageFields::KeepWritable(ImageFields::Text(c.Country));
  ImageFields::KeepWritable(ImageFields::Text(c.Remarks));
}

// ---- records ---------------------------------------------------------------------------------

// A value read from the image that ends the decode.
struct BadListId : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A database ID that is not a decimal number: the database ends before it.
struct DatabaseEnds : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The ID of the eight BCD digits in a stored word (the most significant pair in its lowest
// byte); false when a digit is not decimal.
bool CodeOfWord(uint32_t stored, int32_t& code) {
  int32_t v = 0;
  for (int k = 0; k < 4; ++k) {
    const uint32_t b = (stored >> (8 * k)) & 0xFF;
    const int hi = static_cast<int>(b >> 4), lo = static_cast<int>(b & 15);
    if (hi > 9 || lo > 9) return false;
    v = v * 100 + hi * 10 + lo;
  }
  code = v;
  return true;
}

// The ID as eight BCD digits, most significant first.
int64_t PutCode(const Contact& c) { return __builtin_bswap32(CodeToBcd(static_cast<uint32_t>(c.Code))); }
void TakeListCode(Contact& c, uint32_t stored) {
  if (!CodeOfWord(stored, c.Code)) throw BadListId("contact ID is not a decimal number");
}
void TakeDatabaseCode(Contact& c, uint32_t stored) {
  if (!CodeOfWord(stored, c.Code)) throw DatabaseEnds("database ID is not a decimal number");
}
// The ring in the low half of its byte, the friend mark in the high half.
int64_t PutRing(const Contact& c) { return c.Ring & 15; }

using C = Contact;
using ImageFields::Form;
// A contact of the list: 100 bytes, each text followed by its end byte.
const auto kListFields = std::to_array<ImageFields::BasicField<C>>({
    ImageFields::Masked<&C::Call_Type>(0, 0xFF),
    ImageFields::Text<&C::Name>(1, 16, 18),
    ImageFields::Filler<C>(17, 2),
    ImageFields::Text<&C::City>(19, 15, 16),
    ImageFields::Filler<C>(34, 1),
    ImageFields::CodedAt<&C::Code>(35, Form::Le32, &PutCode, &TakeListCode),
    ImageFields::Masked<&C::Ring>(39, 15),
    ImageFields::Text<&C::CallSign>(40, 8, 9),
    ImageFields::Filler<C>(48, 1),
    ImageFields::Text<&C::Prov>(49, 16, 17),
    ImageFields::Filler<C>(65, 1),
    ImageFields::Text<&C::Country>(66, 16, 17),
    ImageFields::Filler<C>(82, 1),
    ImageFields::Text<&C::Remarks>(83, 16, 17),
    ImageFields::Filler<C>(99, 1),
});

// A contact of the database, packed: its texts take only their bytes and an end byte each
// (written in at most the field's length, read across the byte or two the radio keeps after
// it). A record's address is the earliest it can start at.
constexpr auto kDatabaseFields = std::to_array<ImageFields::BasicField<C>>({
    ImageFields::Byte<&C::Call_Type>(0),
    ImageFields::CodedAt<&C::Code>(1, Form::Le32, &PutCode, &TakeDatabaseCode),
    ImageFields::CodedBits<C>(5, 0, 4, &PutRing, &ImageFields::Take<&C::Ring>),
    ImageFields::Bits<&C::MyFriend>(5, 4, 4),
    ImageFields::VarText<&C::Name>(6, 16, 18),
    ImageFields::VarText<&C::City>(7, 15, 16),
    ImageFields::VarText<&C::CallSign>(8, 8, 9),
    ImageFields::VarText<&C::Prov>(9, 16, 17),
    ImageFields::VarText<&C::Country>(10, 16, 17),
    ImageFields::VarText<&C::Remarks>(11, 16, 17),
});

// An entry of a key index: the key, then the list position or the database record's offset.
struct KeyEntry {
  double key;
  uint32_t second;
};
int64_t PutKey(const KeyEntry& e) { return static_cast<uint32_t>(static_cast<int64_t>(e.key)); }
int64_t PutSecond(const KeyEntry& e) { return e.second; }
// The database header: the record count and the address after the last record.
struct DatabaseHeader {
  uint32_t count;
  uint32_t end;
};
int64_t PutCount(const DatabaseHeader& h) { return h.count; }
int64_t PutEnd(const DatabaseHeader& h) { return h.end; }
constexpr auto kKeyFields = std::to_array<ImageFields::BasicField<KeyEntry>>({
    ImageFields::Coded<KeyEntry>(0, Form::Le32, &PutKey, nullptr),
    ImageFields::Coded<KeyEntry>(4, Form::Le32, &PutSecond, nullptr),
});
constexpr auto kHeaderFields = std::to_array<ImageFields::BasicField<DatabaseHeader>>({
    ImageFields::Coded<DatabaseHeader>(0, Form::Le32, &PutCount, nullptr),
    ImageFields::Coded<DatabaseHeader>(4, Form::Le32, &PutEnd, nullptr),
});

// Writes an entry of two 32-bit rows at the address, straight into the image.
template <const auto& Rows>
void WriteRecord(uint32_t address, const ImageFields::RecordOfRows<Rows>& r) {
  constexpr uint32_t kBytes = 8;
  static_assert(Rows.back().addr + 4 == kBytes);
  ImageFields::PackRecord<Rows>(r, Image().sub(address, kBytes).data());
}

// ---- checks ----------------------------------------------------------------------------------

void CheckListRecord(const Contact& c) {
  if (c.Call_Type < 0 || c.Call_Type > 255) throw std::out_of_range("Call_Type: value the radio cannot hold");
  if (!CodeFits(c.Code)) throw std::out_of_range("Code: value the radio cannot hold");
}

// The database records to write, built once: each record's texts are cleaned and converted
// a single time, and the bytes wait here until every check has passed.
struct RxPlan {
  uint32_t written = 0;    // records before the first one not in use
  uint64_t bytes = 0;      // the bytes they take
  uint32_t fitting = 0;    // how many of the first fit the area
  uint64_t fittingBytes = 0;
  const uint8_t* records = nullptr;   // the fitting records back to back (fittingBytes)
  const uint8_t* lengths = nullptr;   // the length of each (at most 100)
  // Their storage, kept from one encode to the next: at full size the records take about
  // 24 MB, which taken fresh (and grown) on every encode cost more in page faults than
  // building the records. The records' room is the whole area and one record more, so it
  // never grows and a record is packed in its place.
  Pages::LargeBuffer recordRoom, lengthRoom;
};

// Fills the plan.
void PlanDatabase(std::size_t n, RxPlan& plan) {
  plan.written = 0;
  plan.bytes = 0;
  plan.fitting = 0;
  plan.fittingBytes = 0;
  plan.records = nullptr;
  plan.lengths = nullptr;
  if (n == 0) return;
  uint8_t* const records = plan.recordRoom.Room<uint8_t>(kRxAreaCapacity + kRxRecordMax + 1);
  uint8_t* const lengths = plan.lengthRoom.Room<uint8_t>(n);
  plan.records = records;
  plan.lengths = lengths;
  const RxContactList& rx = Codeplug::RX_Contacts(Data);
  uint8_t buf[kRxRecordMax + 1];
  for (std::size_t i = 0; i < n; ++i) {
    const Contact& c = rx.Get(i);
    if (c.Valid < 1) break;
    const char* bad = c.Call_Type < 0 || c.Call_Type > 255 ? "Call_Type"
                      : c.MyFriend > 15                    ? "MyFriend"
                      : !CodeFits(c.Code)                  ? "Code"
                                                           : nullptr;
    if (bad) {
      EncodePlace at("Digital contact database entry", static_cast<long>(i + 1), c, bad);
      throw std::out_of_range("value the radio cannot hold");
    }
    // While the records fit, each is packed in its place (the room holds a whole record
    // past the area's end); the rest only count.
    uint8_t* const out = plan.bytes <= kRxAreaCapacity ? records + plan.bytes : buf;
    const uint32_t size = ImageFields::PackRecord<kDatabaseFields>(c, out);
    plan.bytes += size;
    ++plan.written;
    if (plan.bytes <= kRxAreaCapacity) {
      plan.fitting = plan.written;
      plan.fittingBytes = plan.bytes;
      lengths[plan.written - 1] = static_cast<uint8_t>(size);
    }
  }
}

// The plan of the last encode, whose storage the next one reuses.
RxPlan& ReusedPlan() {
  static thread_local RxPlan plan;
  return plan;
}

struct CapacityFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Copies bytes to the database area from a linear offset on, across a bank end.
void PutLinear(uint64_t linear, const uint8_t* bytes, uint32_t n) {
  ByteWriter& img = Image();
  while (n > 0) {
    const uint32_t inBank = static_cast<uint32_t>(kRxBankUsed - linear % kRxBankUsed);
    const uint32_t k = std::min(n, inBank);
    img.bytes(RxLinearToAddress(linear), std::span<const uint8_t>(bytes, k));
    linear += k;
    bytes += k;
    n -= k;
  }
}

// Copies up to n bytes of the database area from a linear offset on; returns how many lie
// inside the image.
uint32_t GetLinear(uint64_t linear, uint8_t* out, uint32_t n) {
  if (linear >= kRxAreaCapacity) return 0;
  n = static_cast<uint32_t>(std::min<uint64_t>(n, kRxAreaCapacity - linear));
  const ByteView v = Image().view();
  uint32_t got = 0;
  while (got < n) {
    const uint32_t inBank = static_cast<uint32_t>(kRxBankUsed - linear % kRxBankUsed);
    const uint32_t k = std::min(n - got, inBank);
    std::span<const uint8_t> s = v.sub(RxLinearToAddress(linear), k);
    std::memcpy(out + got, s.data(), k);
    linear += k;
    got += k;
  }
  return got;
}

void EncodeList(bool mark) {
  ByteWriter& img = Image();
  img.fill(kContactBitmap, kContactBitmapBytes, 0xFF);
  for (uint32_t n = 0; n < kContacts; ++n) {
    const Contact& c = Codeplug::Contacts(Data)[n];
    const uint32_t entry = MemoryMap::kContactSlots.Entry(n);
    const uint32_t bitmapByte = kContactBitmap + n / 8;
    if (c.Valid <= 0) {
      img.u32le(entry, 0xFFFFFFFFu);
      Mod_AutoTest::SetWriteBlocks(entry, 4);
      Mod_AutoTest::SetWriteBlocks(bitmapByte, 1);
      continue;
    }
    Mark(mark, entry, 4);
    Mark(mark, bitmapByte, 1);
    img.u32le(entry, n);
    img.u8(bitmapByte, img.view().u8(bitmapByte) & ~(1u << (n % 8)));
    const uint32_t a = ContactRecordAddress(n);
    ImageFields::Encode(kListFields, c, a);
    Mark(mark, a, kContactRecordSize);
  }

  const uint32_t count = static_cast<uint32_t>(OrderCodeCount);
  SortKeysSelectionOrder(Order_Code.data(), Order_Code_Index.data(), count);
  const uint32_t entries = count + (count & 1);
  for (uint32_t m = 0; m < entries; ++m) {
    const uint32_t a = MemoryMap::kContactKeys.Entry(m);
    if (m < count) WriteRecord<kKeyFields>(a, {Order_Code[m], static_cast<uint32_t>(Order_Code_Index[m])});
    else img.fill(a, 8, 0xFF);
  }
  Mark(mark, kContactKeyIndex, 8 * entries);
}

void EncodeDatabase(bool mark, const RxPlan& plan) {
  ByteWriter& img = Image();
  const uint32_t first = static_cast<uint32_t>(OrderCodeCount);
  const uint32_t n = static_cast<uint32_t>(ContactTotal - OrderCodeCount);
  Progress progress(n > kProgressThreshold);

  progress.Start(false);
  uint64_t linear = 0;
  for (uint32_t i = 0; i < plan.written; ++i) {
    progress.At(i, n);
    OrderCodeOffset[first + i] = static_cast<double>(linear);
    linear += plan.lengths[i];
  }
  // Each record marks the 100 bytes from its start on, past a bank end into the next bank's
  // start. Records lie back to back and are shorter than 100 bytes, so together they mark the
  // linear bytes up to 100 after the last one's start: marked bank by bank, as one range each.
  if (mark && plan.written > 0) {
    const uint64_t end = std::min<uint64_t>(linear - plan.lengths[plan.written - 1] + 100, kRxAreaCapacity);
    for (uint64_t at = 0; at < end; at += kRxBankUsed - at % kRxBankUsed)
      Mod_AutoTest::SetWriteBlocksMapped(RxLinearToAddress(at),
                                         static_cast<uint32_t>(std::min<uint64_t>(end - at, kRxBankUsed - at % kRxBankUsed)));
  }
  PutLinear(0, plan.records, static_cast<uint32_t>(plan.fittingBytes));
  progress.End(false);

  WriteRecord<kHeaderFields>(kRxContactHeader, {n, RxLinearToAddress(linear)});
  Mod_AutoTest::SetWriteBlocks(kRxContactHeader, MemoryMap::kDatabaseHeader.size);

  Progress sorting(n > kProgressThreshold);
  sorting.Start(true);
  SelectionOrder(&Order_Code[first], &OrderCodeOffset[first], n, &sorting);
  sorting.End(true);

  const uint32_t entries = n + (n & 1);
  for (uint32_t d = 0; d < entries; ++d) {
    const uint32_t a = RxKeyIndexAddress(d);
    if (d < n)
      WriteRecord<kKeyFields>(a, {Order_Code[first + d], static_cast<uint32_t>(static_cast<int64_t>(OrderCodeOffset[first + d]))});
    else img.fill(a, 8, 0xFF);
  }
  // The entries of one bank lie back to back: one mark per bank.
  for (uint32_t d = 0; d < entries; d += kRxKeysPerBank) {
    const uint32_t k = std::min(kRxKeysPerBank - d % kRxKeysPerBank, entries - d);
    Mark(mark, RxKeyIndexAddress(d), MemoryMap::kDatabaseKeys.entrySize * k);
  }
}

}  // namespace

// ---- public helpers ----------------------------------------------------------------------

uint32_t AddContactAddr(uint32_t address, uint32_t n) {
  const uint32_t a = address + n;
  return a % kRxBankSize >= kRxBankUsed ? a + (kRxBankSize - kRxBankUsed) : a;
}

uint32_t GetContactAddr(uint32_t address, uint32_t base, uint32_t bankSize, uint32_t used, Notices& notes) {
  const uint32_t d = address - base;
  if (bankSize == 0) throw std::domain_error("bank size 0");
  if (d % bankSize >= used) notes.push_back(Notice{.detail = "GetContactAddr Error!"});
  return (d / bankSize) * used + d % bankSize;
}

void SortKeysSelectionOrder(double* keys, int32_t* partners, std::size_t n) {
  SelectionOrder(keys, partners, n, nullptr);
}
void SortKeysSelectionOrder(double* keys, double* partners, std::size_t n) {
  SelectionOrder(keys, partners, n, nullptr);
}

uint32_t RxContactRecordBytes(const Contact& c) {
  if (c.Call_Type < 0 || c.Call_Type > 255) throw std::out_of_range("call type");
  if (c.MyFriend > 15) throw std::out_of_range("MyFriend");
  if (!CodeFits(c.Code)) throw std::out_of_range("contact ID");
  uint8_t record[kRxRecordMax + 1];
  return ImageFields::PackRecord<kDatabaseFields>(c, record);
}

ContactProgress* InstallContactProgress(ContactProgress* p) {
  ContactProgress* old = g_progress;
  g_progress = p;
  return old;
}

std::string RxCapacityMessage(uint32_t count, uint64_t bytes, uint32_t fitting, uint64_t fittingBytes) {
  return "SetCommDataByContactError\r\nThe digital contact database does not fit into the radio: its " +
         std::to_string(count) + " contacts take " + std::to_string(bytes) + " bytes, the radio holds " +
         std::to_string(kRxAreaCapacity) + " bytes. The first " + std::to_string(fitting) + " contacts (" +
         std::to_string(fittingBytes) + " bytes) fit.";
}

// ---- encoder -------------------------------------------------------------------------------

CodecResult SetCommDataByContact() {
  try {
    const bool listSelected = CommObjSel[1] >= 1;
    const bool dbSelected = CommObjSel[0] >= 1;
    if (!listSelected && !dbSelected) return {};
    // The keys of the pre-pass must describe lists of the right sizes.
    if (OrderCodeCount < 0 || static_cast<std::size_t>(OrderCodeCount) > kContacts || ContactTotal < OrderCodeCount ||
        static_cast<std::size_t>(ContactTotal - OrderCodeCount) > kRxContacts)
      throw CodecError("contact keys out of range");

    // Everything is checked before anything is written.
    if (listSelected)
      for (std::size_t i = 0; i < Codeplug::Contacts(Data).size(); ++i)
        if (const Contact& c = Codeplug::Contacts(Data)[i]; c.Valid > 0) {
          EncodePlace at("Digital contact", static_cast<long>(i + 1), c);
          CheckListRecord(c);
        }
    RxPlan& plan = ReusedPlan();
    if (dbSelected) {
      PlanDatabase(static_cast<std::size_t>(ContactTotal - OrderCodeCount), plan);
      if (plan.bytes > kRxAreaCapacity)
        throw CapacityFailure(RxCapacityMessage(plan.written, plan.bytes, plan.fitting, plan.fittingBytes));
    }

    const bool mark = PartMarks(kContactPart);
    if (listSelected) EncodeList(mark);
    if (dbSelected) EncodeDatabase(mark, plan);
  } catch (const CapacityFailure& f) {
    return EncodeFailed(f.what());
  } catch (const std::exception& e) {
    return EncodeFailed("SetCommDataByContactError", e);
  }
  return {};
}

// ---- decoder -------------------------------------------------------------------------------

std::string ContactDecodeErrorText(int32_t record, bool list, uint32_t listAddress, bool database,
                                   uint32_t databaseAddress) {
  std::string s = "GetContactFromCommData_Error:" + std::to_string(record) + "---\r\n";
  if (list) s += HexAddr(listAddress) + "\r\n" + HexDump(listAddress, kContactRecordSize) + "\r\n";
  if (database) s += HexAddr(databaseAddress) + "\r\n" + HexDump(databaseAddress, 18) + "\r\n";
  return s;
}

namespace {

void DecodeListRecord(Contact& c, uint32_t a) {
  ImageFields::Decode(kListFields, c, a);
  KeepWritableTexts(c);
}

// Where the decoder stands, for its error text.
struct DecodeState {
  int32_t record = 0;
  uint32_t listAddress = kContactRecords;
  uint64_t linear = 0;   // database cursor: the record's start
  uint32_t field = 0;    // and the field being read within it
};

}  // namespace

CodecResult GetContactFromCommData(CodecResult sofar) {
  if (!sofar.ok()) return sofar;
  const bool listSelected = CommObjSel[1] >= 1;
  const bool dbSelected = CommObjSel[0] >= 1;
  DecodeState st;
  // The radio's positions whose pending references are resolved: each list position n
  // stays position n.
  static std::array<int32_t, kContacts> resolved;
  resolved.fill(-1);
  bool anyResolved = false;
  try {
    const ByteView v = Image().view();
    if (listSelected) {
      for (uint32_t n = 0; n < kContacts; ++n) {
        st.record = static_cast<int32_t>(n);
        Contact& live = Codeplug::Contacts(Data)[n];
        const bool inUse = (v.u32le(MemoryMap::kContactSlots.Entry(n)) & 0x80000000u) == 0 &&
                           !BitOf(kContactBitmap, n);
        if (!inUse) {
          live.Valid = 0;
        } else {
          Contact c = live;
          c.Valid = 1;
          st.listAddress = ContactRecordAddress(n);
          DecodeListRecord(c, st.listAddress);
          live = c;
        }
        resolved[n] = static_cast<int32_t>(n);
        anyResolved = true;
      }
    }

    if (dbSelected) {
      const uint32_t header = v.u32le(kRxContactHeader);
      uint32_t count = (header >> 24) == 0 ? header & 0xFFFFFF : 0;
      RxContactList& rx = Codeplug::RX_Contacts(Data);
      uint8_t rec[128];
      count = std::min<uint32_t>(count, kRxContacts);
      // Entries come in rising order: their chunks need no blanks written first, and a
      // chunk shared with the kept copy stays shared while the records read equal it.
      RxContactList::InOrder out(rx);
      for (uint32_t b = 0; b < count; ++b) {
        st.record = static_cast<int32_t>(b);
        // The whole record lies within the next 100 bytes (at most 6 + 94 are read).
        st.field = 0;
        const uint32_t avail = GetLinear(st.linear, rec, 100);
        const Contact before = out.Current(b);
        Contact c = before;
        try {
          ImageFields::UnpackRecord<kDatabaseFields>(c, rec, avail, st.field);
        } catch (const DatabaseEnds&) {
          // Not a decimal ID: the database ends here.
          Contact ended = before;
          ended.Call_Type = c.Call_Type;
          ended.Valid = 0;
          out.Put(b, ended);
          count = b;
          break;
        }
        c.Valid = 1;
        out.Put(b, c);
        st.linear += st.field;
        st.field = 0;
      }
      out.Close();
      // Every entry after the last one read is free; only entries with storage can be in use.
      st.record = static_cast<int32_t>(kRxContacts - 1);
      for (std::size_t b = count, end = rx.StoredEnd(); b < end; ++b)
        if (const Contact* p = rx.Find(b); p && p->Valid != 0) rx.Mutable(b).Valid = 0;
    }
  } catch (const std::exception&) {
    if (anyResolved) Mod_Update::ReplaceContactIndices(resolved);
    const uint64_t at = st.linear + st.field;
    const uint32_t dbAddress = at < kRxAreaCapacity ? RxLinearToAddress(at) : static_cast<uint32_t>(kCommDataSize);
    return DecodeFailed(ContactDecodeErrorText(st.record, listSelected, st.listAddress, dbSelected, dbAddress));
  }
  if (anyResolved) Mod_Update::ReplaceContactIndices(resolved);
  return {};
}

}  // namespace ModComm
