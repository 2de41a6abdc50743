/*
 * Moves typed values between a flat byte buffer and the program's records. StreamReader checks
 * bounds before it advances, while StreamWriter grows its buffer on demand. WriteFields and
 * ReadFields walk a field table and pick the primitive for each entry's form, so both sides must
 * visit tables in the same order: the bytes carry nothing to resynchronise on. Failures surface as
 * StreamError, to which WriteFields adds the field's name. Thread-local labels say which record a
 * walk is in, and whichever OutOfRange, StoredTexts or StoredPrecision object is active decides
 * whether a walk also corrects the records.
 */
#include "file/data_stream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "model/conversions.h"
#include "model/packed_contact.h"
#include "model/storable_text.h"
#include "platform/bytes.h"
#include "platform/codepage.h"
#include "platform/locale.h"
#include "platform/pages.h"

namespace Mod_FileVersionFun {

namespace {

// Being noreturn lets a switch case or a catch block end in Fail without a break or a return
// value.
[[noreturn]] void Fail(const char* what) { throw StreamError(what); }
[[noreturn]] void Fail(const std::string& what) { throw StreamError(what); }

// Fills a field of `width` characters after the k characters stored: one zero character when
// it fits, blanks after it (as assigning a text ended by its zero character does).
void EndWithNul(char16_t* dest, std::size_t width, std::size_t k) {
  // With width 5 and k 2, position 2 becomes zero and positions 3 and 4 blanks. When k equals
  // width the text fills the field and no zero character is stored, so code reading a field must
  // stop at its width as well.
  if (k < width) dest[k++] = 0;
  for (; k < width; ++k) dest[k] = u' ';
}

// A complaint does not stop the read or write; without a list to take it, it is dropped.
void Complain(Notices* notes, const char* text) {
  if (notes) notes->push_back({.detail = text});
}

}  // namespace

// Gives 10 to the power k for k from 0 to 9. Outside that the result is 0.0, which File_Get_Double
// tests for so that it does not divide by zero.
double GetValid_Ddl(int k, Notices* notes) {
  static constexpr double kPow[] = {1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  if (k < 0 || k > 9) {
    Complain(notes, "GetValid_Ddl Error!");
    return 0.0;
  }
  return kPow[k];
}

// In the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The
// cast is undefined for values outside 64 bits, so callers bound v first.
int64_t RoundHalfEven(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

// Keeps the low eight bits of a non-negative value, so 300 becomes 44; a negative one becomes 0.
// Code that must not lose the upper bits has to check the range before calling.
uint8_t ToFileByte(int64_t v) {
  if (v < 0) return 0;
  return static_cast<uint8_t>(v % 256);
}

uint8_t ToFileByte(double v) {
  if (!(v >= 0)) return 0;   // negative or NaN
  // The bound lies just below 2 to the power 63 (about 9.22e18), which keeps the cast in
  // RoundHalfEven defined.
  if (v >= 9.0e18) return 0;
  return ToFileByte(RoundHalfEven(v));
}

// ---- reader ------------------------------------------------------------------------------

void StreamReader::Need(std::size_t n) const {
  // Compares with the bytes left instead of adding n to pos_, so a huge n cannot wrap round. The
  // first test has to come first, or the subtraction itself would wrap.
  if (pos_ > buf_.size() || n > buf_.size() - pos_) Fail("read past the end of the data image");
}

void StreamReader::SetPos(std::size_t p) {
  // A position equal to the size is accepted: it is the end of the image, with nothing left to
  // read.
  if (p > buf_.size()) Fail("position beyond the end of the data image");
  pos_ = p;
}

// The system code page is looked up at each call, not fixed when the reader is built.
int StreamReader::CodePage() const { return cp_ == kSystemCodePage ? Locale::SystemCodePage() : cp_; }

uint8_t StreamReader::File_Get_Byte() {
  Need(1);
  return buf_[pos_++];
}

// Little-endian. Four bytes with the top bit set come back negative (FF FF FF FF reads as -1); one
// to three bytes always give a non-negative number.
int32_t StreamReader::File_Get_Long(int n) {
  if (n < 1 || n > 4) Fail("integer width out of range");
  Need(static_cast<std::size_t>(n));
  const uint32_t v = static_cast<uint32_t>(ByteOrder::LoadLE(buf_.data() + pos_, n));
  pos_ += static_cast<std::size_t>(n);
  return static_cast<int32_t>(v);
}

double StreamReader::File_Get_Double(int k, int n) {
  const double scale = GetValid_Ddl(k, notes_);
  // Reads the integer even when k is invalid, so the position still passes the field and what
  // follows stays aligned. With k = 5 a stored 14652000 gives 146.52.
  const int32_t v = File_Get_Long(n);
  if (scale == 0.0) return 0.0;
  return static_cast<double>(v) / scale;
}

int32_t StreamReader::File_Get_Int(int n) {
  if (n == 2) {
    Need(2);
    const int32_t v = ByteOrder::LoadLE16(buf_.data() + pos_);
    pos_ += 2;
    return v;
  }
  // For widths other than 2 the value is the first byte alone; the remaining bytes are skipped,
  // and a width below 1 counts as 1.
  const std::size_t adv = n < 1 ? 1 : static_cast<std::size_t>(n);
  Need(adv);
  int32_t v = buf_[pos_];
  pos_ += adv;
  return v;
}

int16_t StreamReader::File_Get_StrictInt() {
  Need(2);
  const uint16_t v = ByteOrder::LoadLE16(buf_.data() + pos_);
  // Tested before pos_ moves, so after a failure the position still points at the refused value.
  if (v >= 0x8000) Fail("overflow: a two-byte value of 0x8000 or more");
  pos_ += 2;
  return static_cast<int16_t>(v);
}

// Two's complement: FF FF reads as -1. A width above 2 skips the extra bytes, which File_Set_Word
// fills with zeros.
int16_t StreamReader::File_Get_SignedInt(int n) {
  const std::size_t adv = n < 2 ? 2 : static_cast<std::size_t>(n);
  Need(adv);
  const uint16_t v = ByteOrder::LoadLE16(buf_.data() + pos_);
  pos_ += adv;
  return static_cast<int16_t>(v);
}

// The result is a view into the reader's buffer, not a copy, and is valid only as long as that
// buffer is.
std::span<const uint8_t> StreamReader::File_Get_Bytes(std::size_t n) {
  Need(n);
  auto s = buf_.subspan(pos_, n);
  pos_ += n;
  return s;
}

void StreamReader::Skip(std::size_t n) {
  Need(n);
  pos_ += n;
}

// Handles two layouts. With n > 0 the text occupies exactly n bytes and ends early at a zero byte;
// otherwise it takes up to m bytes and the position moves just past its zero. "AB" and a zero byte
// advance by 16 when n is 16, but by 3 when m is 16.
void StreamReader::GetTextInto(char16_t* dest, std::size_t width, int n, int m) {
  std::size_t taken = 0, advance = 0;
  if (n > 0) {
    Need(static_cast<std::size_t>(n));
    const uint8_t* p = buf_.data() + pos_;
    const void* z = std::memchr(p, 0, static_cast<std::size_t>(n));
    taken = z ? static_cast<std::size_t>(static_cast<const uint8_t*>(z) - p) : static_cast<std::size_t>(n);
    advance = static_cast<std::size_t>(n);
  } else {
    std::size_t limit;
    if (m > 0) {
      limit = static_cast<std::size_t>(m);
    } else {
      Complain(notes_, "File_Get_Byte_Data_Str Error");
      limit = 1;
    }
    // Searches no further than the buffer reaches, so a short text at the very end of the image is
    // accepted although fewer than m bytes remain.
    const std::size_t room = pos_ <= buf_.size() ? buf_.size() - pos_ : 0;
    const std::size_t look = limit < room ? limit : room;
    const uint8_t* p = buf_.data() + pos_;
    const void* z = look ? std::memchr(p, 0, look) : nullptr;
    if (z) {
      taken = static_cast<std::size_t>(static_cast<const uint8_t*>(z) - p);
      advance = m > 0 ? taken + 1 : limit;
    } else {
      Need(limit);   // no end within the buffer: the text runs past it
      taken = limit;
      advance = limit;
    }
  }
  const std::span<const uint8_t> bytes = buf_.subspan(pos_, taken);
  // Pure ASCII bytes are decoded with code page 0, so the configured page is consulted only for
  // other texts.
  EndWithNul(dest, width, CodePage::GetFixed(bytes, dest, width, CodePage::IsAscii(bytes) ? 0 : CodePage()));
  pos_ += advance;
}

std::u16string StreamReader::File_Get_Byte_Data_Str(int n, int m) {
  // Measure first so the result can hold the whole text and its zero character.
  std::size_t width = n > 0 ? static_cast<std::size_t>(n) : (m > 0 ? static_cast<std::size_t>(m) : 1);
  // A code page never gives more characters than bytes.
  std::u16string out(width + 1, u' ');
  GetTextInto(out.data(), out.size(), n, m);
  // Cut after the zero character (the text's end mark).
  std::size_t z = out.find(u'\0');
  // The zero character stays in the result, so a two-character text returns a string of length 3.
  if (z != std::u16string::npos) out.resize(z + 1);
  return out;
}

// Works on the caller's own byte and bit cursor and leaves the reader's position alone. The
// unpacker's ByteRangeError is turned into StreamError, so callers have one exception type to
// handle.
std::u16string StreamReader::File_Get_Contact_Str(std::size_t& p, int& bit) const {
  if (bit < 0 || bit > 7) Fail("bit offset out of range");
  try {
    return Mod_Contact_Compression::UnpackText(buf_, p, bit);
  } catch (const ByteRangeError&) {
    Fail("packed text without its end");
  }
}

// Unpacks over an existing record at the caller's cursor p; pos_ is not touched. If unpacking
// fails, do not rely on what c holds.
void StreamReader::File_Get_Contact(std::size_t& p, Contact& c) const {
  try {
    Mod_Contact_Compression::UnpackRecord(buf_, p, c, u' ');
  } catch (const ByteRangeError& e) {
    Fail(e.what());
  }
}

Contact StreamReader::File_Get_Contact(std::size_t& p) const {
  Contact c;
  File_Get_Contact(p, c);
  return c;
}

// ---- writer ------------------------------------------------------------------------------

StreamWriter::StreamWriter(std::size_t reserve, int codePage) : cp_(codePage) { Reserve(reserve); }

// Clearing a vector keeps its capacity, so the storage handed in is reused and Reserve opens all
// of it for writing. From here on buf_.size() is the room available and pos_ the number of bytes
// written; the two meet only when Take trims.
StreamWriter::StreamWriter(std::vector<uint8_t>&& storage, std::size_t reserve) : buf_(std::move(storage)) {
  buf_.clear();
  Reserve(std::max(reserve, buf_.capacity()));
}

int StreamWriter::CodePage() const { return cp_ == kSystemCodePage ? Locale::SystemCodePage() : cp_; }

void StreamWriter::Reserve(std::size_t n) {
  if (n > kMaxSize) n = kMaxSize;
  if (buf_.size() >= n) return;
  if (buf_.capacity() < n) {
    std::vector<uint8_t> larger;
    larger.reserve(n);
    // Called while the new block is still untouched, before assign and resize write into it.
    Pages::PreferLarge(larger.data(), larger.capacity());
    larger.assign(buf_.begin(), buf_.end());
    buf_.swap(larger);
  }
  buf_.resize(n);
}

// Claims n bytes and returns where they start. A later Grow may move the buffer, so the pointer
// must be used before the next one. Room doubles: with 4096 bytes, pos_ at 4000 and n = 5000, it
// goes to 8192 and then 16384. The size test guarantees that the doubling loop ends at kMaxSize at
// the latest.
uint8_t* StreamWriter::Grow(std::size_t n) {
  if (n > kMaxSize - pos_) Fail("data image larger than a file can hold");
  if (pos_ + n > buf_.size()) {
    std::size_t cap = buf_.size() < 4096 ? 4096 : buf_.size();
    while (cap < pos_ + n) cap = cap > kMaxSize / 2 ? kMaxSize : cap * 2;
    Reserve(cap);
  }
  uint8_t* p = buf_.data() + pos_;
  pos_ += n;
  return p;
}

// Cuts off the unused room, hands over the bytes and leaves the writer empty at position 0.
std::vector<uint8_t> StreamWriter::Take() {
  buf_.resize(pos_);
  std::vector<uint8_t> out;
  out.swap(buf_);
  pos_ = 0;
  return out;
}

void StreamWriter::File_Set_Byte(uint8_t v) { *Grow(1) = v; }

// A count of zero or less, or one larger than the span, means the whole span; nothing is padded.
void StreamWriter::File_Set_Bytes(std::span<const uint8_t> bytes, long long n) {
  std::size_t count = (n <= 0 || static_cast<unsigned long long>(n) > bytes.size()) ? bytes.size()
                                                                                    : static_cast<std::size_t>(n);
  // An empty span may hold a null pointer, which memcpy must not be given.
  if (count == 0) return;
  std::memcpy(Grow(count), bytes.data(), count);
}

void StreamWriter::File_Set_Long(int64_t v, int n) {
  if (n < 1 || n > 8) Fail("integer width out of range");
  // Check first, so a refused value leaves nothing half-written. A value the field cannot
  // hold is refused rather than cut: the file would silently hold another value.
  if (v < 0) Fail("overflow: a negative value in an unsigned field");
  // What remains after shifting out n bytes must be zero: for n = 2, 65535 passes and 65536 leaves
  // 1. Eight bytes skip the test because a shift by 64 is undefined.
  if (n < 8 && (static_cast<uint64_t>(v) >> (8 * n)) != 0)
    Fail("overflow: " + std::to_string(v) + " beyond " + std::to_string(n) + (n == 1 ? " byte" : " bytes"));
  ByteOrder::StoreLE(Grow(static_cast<std::size_t>(n)), static_cast<uint64_t>(v), n);
}

// Overwrites bytes written earlier by moving pos_ back for one File_Set_Long. The patch must lie
// wholly within the written bytes, so the buffer does not grow.
void StreamWriter::PatchLong(std::size_t at, int64_t v, int n) {
  if (n < 1 || n > 8 || at > pos_ || static_cast<std::size_t>(n) > pos_ - at) Fail("patch outside the bytes written");
  const std::size_t keep = pos_;
  pos_ = at;
  try {
    File_Set_Long(v, n);
  } catch (...) {
    // A refused value must not leave the writer standing at the patch, or later writes would
    // overwrite the stream from there.
    pos_ = keep;
    throw;
  }
  pos_ = keep;
}

void StreamWriter::File_Set_Double(double v, int k, int n) {
  const double x = v * GetValid_Ddl(k, notes_);
  // The bounds reach half a unit past the 32-bit limits because rounding comes next. 2147483647.5
  // passes here, rounds to 2147483648 and is caught by the second test. A negative result that
  // fits 32 bits is still refused by File_Set_Long.
  if (!std::isfinite(x) || x > 2147483647.5 || x < -2147483648.5) Fail("overflow: a decimal beyond 32 bits");
  const int64_t r = RoundHalfEven(x);
  if (r > std::numeric_limits<int32_t>::max() || r < std::numeric_limits<int32_t>::min())
    Fail("overflow: a decimal beyond 32 bits");
  File_Set_Long(r, n);
}

void StreamWriter::File_Set_Int(int32_t v, int n) {
  if (v < 0) Fail("overflow: a negative value in an unsigned field");
  if (n == 2) {
    if (v > 0xFFFF) Fail("overflow: a value beyond 16 bits");
    ByteOrder::StoreLE16(Grow(2), static_cast<uint32_t>(v));
    return;
  }
  const std::size_t adv = n < 1 ? 1 : static_cast<std::size_t>(n);
  uint8_t* p = Grow(adv);
  p[0] = static_cast<uint8_t>(v % 256);
  for (std::size_t i = 1; i < adv; ++i) p[i] = 0;
}

// Stores the two's complement bits, so -1 becomes FF FF. Extra width is filled with zeros, not
// with the sign.
void StreamWriter::File_Set_Word(int16_t v, int n) {
  const std::size_t adv = n < 2 ? 2 : static_cast<std::size_t>(n);
  uint8_t* p = Grow(adv);
  ByteOrder::StoreLE16(p, static_cast<uint16_t>(v));
  for (std::size_t i = 2; i < adv; ++i) p[i] = 0;
}

namespace {
// Set by OutOfRange::Label and also read by NoteIfChanged. Only the pointer is kept, so the text
// must stay alive until the next Label call on this thread.
thread_local const char* t_label = nullptr;
// A negative number means the label stands alone.
thread_local long t_number = -1;
// The field whose text WriteFields is writing (nullptr: a text written by other code).
thread_local const char* t_textField = nullptr;
}  // namespace

// Decodes the stored bytes again and reports the text when it differs from the one given. It does
// this only while a ChangedTexts object is active, so other writes skip the decoding.
void StreamWriter::NoteIfChanged(std::u16string_view text, std::span<const uint8_t> stored) const {
  StorableText::ChangedTexts* const texts = StorableText::ChangedTexts::Active();
  if (!texts) return;
  const std::u16string back = CodePage::ToU16(stored, CodePage());
  if (back == text) return;
  std::string where;
  if (t_label) where = std::string(t_label) + (t_number >= 0 ? " " + std::to_string(t_number) : "");
  if (t_textField) where += (where.empty() ? "" : ": ") + std::string(t_textField);
  texts->Note(where.empty() ? "Text" : where, text, back);
}

// Must directly follow the File_Set_Byte_Data_Str that wrote the field, since the bytes from
// lastText_ to pos_ are taken to be that text.
void StreamWriter::SettleText(const char16_t* field, std::size_t width, int n, int m) {
  StoredTexts* const settle = StoredTexts::Active();
  if (!settle || (n <= 0 && m <= 0) || lastText_ > pos_) return;
  // The writer only reads the field; the records it walks are the caller's own, which the
  // settling asked to change.
  settle->Settle(const_cast<char16_t*>(field), width, std::span<const uint8_t>(buf_.data() + lastText_, pos_ - lastText_),
                 n, m, CodePage());
}

void StreamWriter::File_Set_Byte_Data_Str(std::u16string_view text, int n, int m) {
  // Remembered for SettleText, which reads this text back from here.
  lastText_ = pos_;
  const std::u16string_view t = ModShowFreFun::RTrimNulView(text);
  const int cp = CodePage::IsAscii(t) ? 0 : CodePage();
  if (n > 0) {
    // Exactly n bytes, zero-padded.
    const std::size_t w = static_cast<std::size_t>(n);
    uint8_t* p = Grow(w);
    const std::size_t k = CodePage::PutFixed(t, std::span<uint8_t>(p, w), cp);
    std::memset(p + k, 0, w - k);
    // An ASCII text that fitted completely cannot have changed, so it is not compared.
    if (cp != 0 || k < t.size()) NoteIfChanged(t, std::span<const uint8_t>(p, k));
    return;
  }
  if (m > 0) {
    // The bytes and an end byte when shorter than m, else a whole m bytes without one (a
    // character cut short leaves an end byte in its place).
    const std::size_t w = static_cast<std::size_t>(m);
    uint8_t* p = Grow(w);
    const std::size_t k = CodePage::PutFixed(t, std::span<uint8_t>(p, w), cp);
    if (cp != 0 || k < t.size()) NoteIfChanged(t, std::span<const uint8_t>(p, k));
    // The whole m bytes were claimed before the encoded length was known; the surplus is given
    // back here. With m = 16 and "AB", k is 2, three bytes stay and pos_ drops by 13.
    if (k < w) {
      p[k] = 0;
      pos_ -= w - (k + 1);
    }
    return;
  }
  Complain(notes_, "File_Set_Byte_Data_Str Error");
  const std::string bytes = cp == 0 ? std::string(t.begin(), t.end()) : CodePage::FromU16(t, cp);
  uint8_t* p = Grow(bytes.size() + 1);
  if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
  p[bytes.size()] = 0;
}

// ---- sequential descriptions ------------------------------------------------------------

int64_t StoredValue(const StoredForm::Field& f, const void* record, std::size_t i, Notices* notes) {
  if (StoredForm::IsReal(f) && f.form == StoredForm::Form::D) GetValid_Ddl(f.k, notes);  // its complaint only
  return StoredForm::UnitsOf(f, record, i);
}

// Clears the label so that notes do not name a record from an earlier walk on this thread.
OutOfRange::OutOfRange(bool onWrite) : onWrite_(onWrite) { Label(nullptr); }

void OutOfRange::Label(const char* what, long number) {
  t_label = what;
  t_number = number;
}

OutOfRange* OutOfRange::Active() { return Innermost(); }
// Yields null when the innermost object was not made for writing; a write walk then refuses a bad
// value instead of correcting it.
OutOfRange* OutOfRange::ActiveOnWrite() {
  OutOfRange* const active = Innermost();
  return active && active->onWrite_ ? active : nullptr;
}

void OutOfRange::Note(const StoredForm::Field& f, void* record, uint32_t i) {
  // The old value is saved before the record changes. RestoreReadValues writes back through the
  // same pointer, so the record must not move or be freed before then.
  Item item{f, record, i, 0, 0.0};
  if (StoredForm::IsReal(f)) item.asReal = StoredForm::RealOf(f, record, i);
  else item.asInt = StoredForm::IntOf(f, record, i);
  items_.push_back(item);
  // A clamped field takes the nearer end of its range (an altitude beyond what the radio holds
  // becomes the highest it holds); any other takes its default.
  std::string taken;
  if ((f.marks & StoredForm::kClamp) != 0 && !StoredForm::IsReal(f)) {
    const ValueRange range = RangeOf(f);
    const int64_t v = std::clamp(item.asInt, range.lo, range.hi);
    StoredForm::SetInt(f, record, i, v);
    taken = ", set to " + std::to_string(v);
  } else {
    StoredForm::SetAbsent(f, record, i);
  }
  // Limits only the descriptions kept for the message; every corrected value stays in items_ and
  // can be restored.
  if (described_.size() < kDescribed) {
    std::string where;
    if (t_label) where = std::string(t_label) + (t_number >= 0 ? " " + std::to_string(t_number) : "") + ": ";
    described_.push_back(where + f.name + taken);
  }
}

void OutOfRange::NoteText(const char* field, char16_t* text, std::size_t width) {
  // The full width is copied first, so that a restore also brings back what stood after the zero
  // character.
  texts_.push_back({text, std::u16string(text, width)});
  if (described_.size() < kDescribed) {
    std::string where;
    if (t_label) where = std::string(t_label) + (t_number >= 0 ? " " + std::to_string(t_number) : "") + ": ";
    described_.push_back(where + field);
  }
  if (width == 0) return;
  text[0] = 0;
  for (std::size_t c = 1; c < width; ++c) text[c] = u' ';
}

void OutOfRange::RestoreReadValues() const {
  for (const TextItem& t : texts_) std::copy(t.read.begin(), t.read.end(), t.at);
  for (const Item& item : items_) {
    if (StoredForm::IsReal(item.field)) StoredForm::SetReal(item.field, item.record, item.index, item.asReal);
    else StoredForm::SetInt(item.field, item.record, item.index, item.asInt);
  }
}

std::string OutOfRange::Message() const {
  if (Count() == 0) return {};
  std::string text = "Values outside their range were set to their defaults:";
  for (const std::string& d : described_) text += "\r\n" + d;
  // Added only when more values were noted than described, so the reader of the message knows the
  // list is partial.
  if (Count() > described_.size()) text += "\r\n... " + std::to_string(Count()) + " values in all.";
  text += "\r\nSave the file to keep the corrected values.";
  return text;
}

// Goes from newest to oldest, so a field settled twice ends with the text it had first.
void StoredTexts::Restore() {
  for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) std::copy(it->was.begin(), it->was.end(), it->at);
  kept_.clear();
}

// Runs the stored bytes through a StreamReader and copies the result into the field, which then
// holds what reopening would give, padding included. The old content is kept for Restore, and an
// unchanged field is not recorded.
void StoredTexts::Settle(char16_t* field, std::size_t width, std::span<const uint8_t> stored, int n, int m,
                         int codePage) {
  scratch_.assign(width, u' ');
  StreamReader r(stored, codePage);
  try {
    r.File_Get_Byte_Data_Str(scratch_.data(), width, n, m);
  } catch (const StreamError&) {
    return;   // bytes the reader would refuse are the save's own complaint
  }
  if (std::equal(scratch_.begin(), scratch_.end(), field)) return;
  kept_.push_back({field, std::u16string(field, width)});
  std::copy(scratch_.begin(), scratch_.end(), field);
}

// Stores each element of each table entry in order. With a correcting OutOfRange active, a bad
// value is replaced in the record itself, despite the const pointer; otherwise it throws.
void WriteFields(StreamWriter& w, std::span<const StoredForm::Field> fields, const void* record) {
  using StoredForm::Form;
  OutOfRange* const fix = OutOfRange::ActiveOnWrite();
  for (const StoredForm::Field& f : fields) {
    try {
      for (uint32_t i = 0; i < f.count; ++i) {
        // Comes before the range check below, which reads the record again and so sees the
        // corrected value.
        if (fix && f.form != Form::T && f.form != Form::F && !RangeOf(f).Holds(StoredValue(f, record, i, w.Told())))
          fix->Note(f, const_cast<void*>(record), i);
        // A one-byte form has no primitive of its own to refuse a wider value: the range is
        // checked here, as a field's own range is, so that no byte holds another value.
        const bool oneByte = f.form == Form::U8 || f.form == Form::B;
        // A field with hi below lo states no range of its own; unless it is one byte wide, its
        // limits are left to the primitive that stores it.
        if ((f.hi >= f.lo || oneByte) && f.form != Form::T && f.form != Form::F) {
          const int64_t v = StoredValue(f, record, i, w.Told());
          const ValueRange range = RangeOf(f);
          if (!range.Holds(v))
            Fail("value " + std::to_string(v) + " outside " + std::to_string(range.lo) + ".." +
                 std::to_string(range.hi));
        }
        switch (f.form) {
          case Form::U8:
            if (StoredForm::IsReal(f)) {
              w.File_Set_Byte(ToFileByte(StoredForm::RealOf(f, record, i)));
              // With StoredPrecision active the record takes the byte just stored, so 3.6 becomes
              // 4 in memory too.
              if (StoredPrecision::Active())
                StoredForm::SetReal(f, const_cast<void*>(record), i, ToFileByte(StoredForm::RealOf(f, record, i)));
            } else {
              w.File_Set_Byte(ToFileByte(StoredForm::IntOf(f, record, i)));
            }
            break;
          case Form::B: w.File_Set_Byte(static_cast<uint8_t>(StoredValue(f, record, i, w.Told()))); break;
          case Form::N: w.File_Set_Long(StoredForm::IntOf(f, record, i), f.n); break;
          case Form::S2: w.File_Set_Word(static_cast<int16_t>(StoredForm::IntOf(f, record, i)), 2); break;
          case Form::I2: {
            const int64_t v = StoredForm::IntOf(f, record, i);
            // File_Get_StrictInt refuses 0x8000 and above, so a larger value would make a file
            // that cannot be read back. Negative values are refused by File_Set_Int.
            if (v > 0x7FFF) Fail("overflow: a value beyond 15 bits");
            w.File_Set_Int(static_cast<int32_t>(v), 2);
            break;
          }
          case Form::D:
            w.File_Set_Double(StoredForm::RealOf(f, record, i), f.k, f.n);
            // The record takes the rounded decimal: with k = 5, 1.234567 is stored as 123457 and
            // becomes 1.23457.
            if (StoredPrecision::Active()) {
              const int64_t v = StoredValue(f, record, i, w.Told());   // what File_Set_Double stored
              StoredForm::SetReal(f, const_cast<void*>(record), i,
                                  static_cast<double>(v) / GetValid_Ddl(f.k, w.Told()));
            }
            break;
          case Form::T:
          case Form::F:
            // Lets NoteIfChanged name the field while its text is written.
            t_textField = f.name;
            w.File_Set_Byte_Data_Str(StoredForm::TextOf(f, record, i), f.form == Form::F ? f.n : 0,
                                     f.form == Form::T ? f.n : 0);
            w.SettleText(StoredForm::TextOf(f, record, i).data(), f.width, f.form == Form::F ? f.n : 0,
                         f.form == Form::T ? f.n : 0);
            t_textField = nullptr;
            break;
          case Form::Native: Fail("a field without a stream form");
        }
      }
    } catch (const StreamError& e) {
      // The exception skipped the normal reset; without this, a later text would be reported under
      // this field's name.
      t_textField = nullptr;
      throw StreamError(std::string(f.name) + ": " + e.what());
    }
  }
}

// Applies the range test without producing any bytes. Text fields have no numeric range and are
// passed over, and the first bad value throws unless a correcting OutOfRange is active.
void CheckFields(std::span<const StoredForm::Field> fields, const void* record) {
  using StoredForm::Form;
  OutOfRange* const fix = OutOfRange::ActiveOnWrite();
  for (const StoredForm::Field& f : fields) {
    if (f.form == Form::T || f.form == Form::F || f.form == Form::Native) continue;
    const ValueRange range = RangeOf(f);
    for (uint32_t i = 0; i < f.count; ++i) {
      const int64_t v = StoredValue(f, record, i);
      if (range.Holds(v)) continue;
      if (fix) {
        fix->Note(f, const_cast<void*>(record), i);
        continue;
      }
      throw StreamError(std::string(f.name) + ": value " + std::to_string(v) + " outside " + std::to_string(range.lo) +
                        ".." + std::to_string(range.hi));
    }
  }
}

void ReadFields(StreamReader& r, std::span<const StoredForm::Field> fields, void* record, int version) {
  using StoredForm::Form;
  OutOfRange* const check = OutOfRange::Active();
  for (const StoredForm::Field& f : fields) {
    // A field newer than the file takes no bytes from the stream; each of its elements gets its
    // absent value instead. Reading it anyway would shift everything after it.
    const bool present = version >= f.since;
    for (uint32_t i = 0; i < f.count; ++i) {
      if (!present) {
        StoredForm::SetAbsent(f, record, i);
        continue;
      }
      switch (f.form) {
        case Form::U8:
        case Form::B: StoredForm::SetInt(f, record, i, r.File_Get_Byte()); break;
        case Form::N: StoredForm::SetInt(f, record, i, f.n == 2 ? r.File_Get_Int(2) : r.File_Get_Long(f.n)); break;
        case Form::S2: StoredForm::SetInt(f, record, i, r.File_Get_SignedInt(2)); break;
        case Form::I2: StoredForm::SetInt(f, record, i, r.File_Get_StrictInt()); break;
        case Form::D: StoredForm::SetReal(f, record, i, r.File_Get_Double(f.k, f.n)); break;
        case Form::T: r.File_Get_Byte_Data_Str(StoredForm::TextAt(f, record, i), f.width, 0, f.n); break;
        case Form::F: r.File_Get_Byte_Data_Str(StoredForm::TextAt(f, record, i), f.width, f.n, 0); break;
        case Form::Native: Fail("a field without a stream form");
      }
      // Runs after the value is in the record, because Note saves it from there before replacing
      // it. Without an active OutOfRange the value stays as read.
      if (check && f.form != Form::T && f.form != Form::F && !RangeOf(f).Holds(StoredValue(f, record, i, r.Told())))
        check->Note(f, record, i);
    }
  }
}

}  // namespace Mod_FileVersionFun
