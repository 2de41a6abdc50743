#pragma once
// The primitives every data-file reader and writer uses: one bounds-checked reader and one
// growing writer over a byte buffer, with the field forms of the codeplug data image and of
// the sibling models' files (little-endian integers of 1 to 4 bytes, scaled decimals, texts of
// fixed or variable length in the ANSI code page, and 7-bit packed contacts).
//
// Errors. A read outside the buffer, a text without its end within the buffer, a value that a
// form cannot hold (a negative number for an unsigned form, a scaled decimal beyond 32 bits)
// or a buffer past the 32-bit length of a container throw StreamError. A parse or a build
// catches it at its top and reports its own message; no primitive ever touches memory outside
// the buffer. Complaints about wrong arguments of the caller ("GetValid_Ddl Error!",
// "File_Get_Byte_Data_Str Error", "File_Set_Byte_Data_Str Error") go, in order, to the notices
// of the open or the save that runs the reader or the writer (TellTo), and the call goes on, as
// the program always did; without a list to go to they are dropped.
//
// Integers of two bytes read unsigned (0..65,535): an unset 0xFFFF reads as 65,535.
//
// Texts. A text primitive works on char16_t text; the bytes are those of the system's ANSI
// code page (Locale::SystemCodePage()), or of the code page given to the constructor. Plain
// ASCII takes a fast path without allocation. Reading into a FixedText<N> field stores the
// text, its zero character when it fits and blanks after it, exactly as assigning the returned
// text to the field would.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/notice.h"
#include "model/records/contact.h"
#include "model/stored_form.h"
#include "platform/fixed_text.h"
#include "platform/thread_scope.h"

namespace Mod_FileVersionFun {

struct StreamError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The code page argument meaning "the system's ANSI code page", looked up on first need.
inline constexpr int kSystemCodePage = -1;

// 10^k for k from 1 to 9; k = 0 gives 1; any other k gives 0 and adds "GetValid_Ddl Error!"
// to notes, if given.
double GetValid_Ddl(int k, Notices* notes = nullptr);

// A negative value becomes 0; any other value modulo 256 (a fraction is first rounded, halves
// to even).
uint8_t ToFileByte(double v);
uint8_t ToFileByte(int64_t v);
inline uint8_t ToFileByte(int v) { return ToFileByte(static_cast<int64_t>(v)); }
inline uint8_t ToFileByte(unsigned v) { return ToFileByte(static_cast<int64_t>(v)); }

// Rounds half to even, as the stored forms of decimals do.
int64_t RoundHalfEven(double v);

class StreamReader {
 public:
  StreamReader() = default;
  explicit StreamReader(std::span<const uint8_t> buf, int codePage = kSystemCodePage)
      : buf_(buf), cp_(codePage) {}

  // The cursor: the index of the next byte.
  std::size_t Pos() const { return pos_; }
  void SetPos(std::size_t p);   // throws when beyond the end
  std::size_t Size() const { return buf_.size(); }
  std::size_t Remaining() const { return buf_.size() - pos_; }
  bool AtEnd() const { return pos_ == buf_.size(); }
  std::span<const uint8_t> Buffer() const { return buf_; }

  // Where the complaints about the caller's arguments go (nullptr: nowhere).
  void TellTo(Notices* notes) { notes_ = notes; }
  Notices* Told() const { return notes_; }

  // Throws unless n bytes from the cursor lie within the buffer.
  void Need(std::size_t n) const;

  // One byte, 0..255.
  uint8_t File_Get_Byte();
  // n (1..4) bytes as a little-endian integer; for n = 4 a set top bit gives the negative
  // 32-bit value, shorter fields are never negative.
  int32_t File_Get_Long(int n);
  // The n-byte integer divided by 10^k.
  double File_Get_Double(int k, int n);
  // n = 2: two bytes, low first, unsigned 0..65,535; any other n: the byte at the cursor,
  // and the cursor still advances by n.
  int32_t File_Get_Int(int n);
  // Two bytes, low first, as a 16-bit signed number of 0..32,767: a high byte of 0x80 or more
  // is an overflow (throws, the cursor stays). The strict reading of the sibling files.
  int16_t File_Get_StrictInt();
  // The low byte plus the high byte taken as signed times 256 (-32,768..32,767); advances n.
  int16_t File_Get_SignedInt(int n);
  // n bytes as they are (a view into the buffer).
  std::span<const uint8_t> File_Get_Bytes(std::size_t n);
  // Skips n bytes.
  void Skip(std::size_t n);

  // A text of fixed width n (n > 0) or of variable length up to m (n <= 0): the bytes up to
  // the first zero byte, then one zero character. A fixed field advances n; a variable text
  // advances by its bytes plus the zero byte, or by m when no zero byte came within m.
  // n and m both <= 0: the complaint "File_Get_Byte_Data_Str Error" and one byte is read.
  std::u16string File_Get_Byte_Data_Str(int n, int m);
  // The same, stored into a fixed-width field (no allocation for ASCII).
  template <std::size_t N>
  void File_Get_Byte_Data_Str(FixedText<N>& field, int n, int m) {
    GetTextInto(field.c.data(), N, n, m);
  }
  // The same into `width` characters at dest.
  void File_Get_Byte_Data_Str(char16_t* dest, std::size_t width, int n, int m) { GetTextInto(dest, width, n, m); }

  // Packed contacts, read straight from the buffer. `p` is a byte position, `bit` the bit
  // offset 0..7 within it; both advance. The text ends with its zero character.
  std::u16string File_Get_Contact_Str(std::size_t& p, int& bit) const;
  // One packed record at p (Valid := 1, reserved texts and MyFriend zero); p advances to the
  // next byte boundary after the record.
  Contact File_Get_Contact(std::size_t& p) const;
  void File_Get_Contact(std::size_t& p, Contact& out) const;

 private:
  void GetTextInto(char16_t* dest, std::size_t width, int n, int m);
  int CodePage() const;

  std::span<const uint8_t> buf_;
  std::size_t pos_ = 0;
  int cp_ = kSystemCodePage;
  Notices* notes_ = nullptr;
};

class StreamWriter {
 public:
  // The largest image a container can describe (its length field is a signed 32-bit number).
  static constexpr std::size_t kMaxSize = 0x7FFFFFFF;

  explicit StreamWriter(std::size_t reserve = 1 << 20, int codePage = kSystemCodePage);
  // Writes into storage handed over (its bytes are dropped, its capacity is used first), so
  // that a writer made again and again keeps its pages instead of taking fresh ones.
  StreamWriter(std::vector<uint8_t>&& storage, std::size_t reserve);

  // Bytes written so far (the cursor).
  std::size_t Pos() const { return pos_; }
  std::span<const uint8_t> Written() const { return std::span<const uint8_t>(buf_.data(), pos_); }
  // Gives the bytes written away, cut to their length (the writer is then empty).
  std::vector<uint8_t> Take();
  // Makes room for n bytes in all without a further allocation.
  void Reserve(std::size_t n);

  // Where the complaints about the caller's arguments go (nullptr: nowhere).
  void TellTo(Notices* notes) { notes_ = notes; }
  Notices* Told() const { return notes_; }

  void File_Set_Byte(uint8_t v);
  // The n bytes from the start of the array; n <= 0 (or n beyond the array): all of it.
  void File_Set_Bytes(std::span<const uint8_t> bytes, long long n = 0);
  // v in n bytes, least significant first. A value below 0 or wider than n bytes throws
  // (overflow) and writes nothing: no value is ever stored as another.
  void File_Set_Long(int64_t v, int n);
  // v * 10^k rounded half to even, which must lie in the signed 32-bit range, as File_Set_Long.
  void File_Set_Double(double v, int k, int n);
  // n = 2: v mod 256, then v div 256 (v from 0 to 65,535); any other n: one byte v mod 256 and
  // the cursor advances n (the skipped bytes are zero). Negative values throw.
  void File_Set_Int(int32_t v, int n);
  // Overwrites n bytes already written at `at` with v as File_Set_Long would write them (a
  // length field filled in once the bytes it counts are written).
  void PatchLong(std::size_t at, int64_t v, int n);
  // The two bytes of a 16-bit value as stored (two's complement), low first; advances n.
  void File_Set_Word(int16_t v, int n);
  // A text: cleaned (trailing blanks removed, cut at its first zero character), in the code
  // page. n > 0: exactly n bytes, cut at a whole character and padded with zero bytes.
  // n <= 0, m > 0: the bytes and one zero byte when shorter than m, else exactly m bytes
  // without one (a double-byte character cut at m leaves a zero byte in its place).
  // Both <= 0: the complaint "File_Set_Byte_Data_Str Error" and the bytes and a zero are written.
  // A text that the bytes do not give back (a character the code page cannot hold, a text cut
  // to the field) is noted by the active StorableText::ChangedTexts, if any.
  void File_Set_Byte_Data_Str(std::u16string_view text, int n, int m);
  template <std::size_t N>
  void File_Set_Byte_Data_Str(const FixedText<N>& field, int n, int m) {
    File_Set_Byte_Data_Str(field.raw(), n, m);
    SettleText(field.c.data(), N, n, m);
  }
  // After a field of `width` characters at `field` was written last (File_Set_Byte_Data_Str):
  // gives it the form the reader makes of its bytes while a StoredTexts is alive.
  void SettleText(const char16_t* field, std::size_t width, int n, int m);

 private:
  uint8_t* Grow(std::size_t n);
  int CodePage() const;
  void NoteIfChanged(std::u16string_view text, std::span<const uint8_t> stored) const;

  std::vector<uint8_t> buf_;   // capacity in use; bytes [0, pos_) written
  std::size_t pos_ = 0;
  std::size_t lastText_ = 0;   // where the last text written begins
  int cp_;
  Notices* notes_ = nullptr;
};

// ---- walking a sequential description (model/stored_form.h) ------------------------------

// Writes every field of the table from one record in its stream form. A refusal names the
// field: StreamError("<field>: <reason>").
void WriteFields(StreamWriter& w, std::span<const StoredForm::Field> fields, const void* record);
// Reads every field of the table into one record. A field the data version lacks (version
// below its `since`) consumes nothing and takes its absent value (texts: empty).
void ReadFields(StreamReader& r, std::span<const StoredForm::Field> fields, void* record, int version);
// Checks every number field of the table in one record against its range without storing
// anything, as WriteFields does before it stores: a value outside is reset and noted by a
// collector that corrects writes, and otherwise refused (StreamError "<field>: <reason>").
// For values that another writer stores (the packed contacts).
void CheckFields(std::span<const StoredForm::Field> fields, const void* record);

// ---- ranges ------------------------------------------------------------------------------
//
// A number field holds the stored values of its range (model/stored_form.h: the range its
// record's description gives, else what its stream form holds). The writer refuses a value
// outside (StreamError naming it); the reader, and the open's check of sets that did not come
// through it, reset it (see OutOfRange).

using StoredForm::FirstOutsideRange;
using StoredForm::RangeOf;
using StoredForm::ValueRange;
// Element i of the field in stored units (D: times 10^k, rounded half to even); a complaint
// about the field's decimal places goes to notes, if given.
int64_t StoredValue(const StoredForm::Field& f, const void* record, std::size_t i, Notices* notes = nullptr);

// Values found outside their range while reading. While one is alive (on this thread),
// ReadFields sets such a value to its field's default (`absent`), notes where it was
// ("<list> <number>: <field>", the first kDescribed of them) and keeps the value read and
// its place, so that the file image can be given back the value read (the live data then
// differ from it: the reset counts as a change). Without one, values are kept as read.
class OutOfRange : public ThreadScope<OutOfRange> {
 public:
  static constexpr std::size_t kDescribed = 5;
  struct Item {
    StoredForm::Field field;   // a copy: member lists read through a field made on the spot
    void* record;
    uint32_t index;
    int64_t asInt;
    double asReal;
  };
  // onWrite: WriteFields resets and notes the values outside their range instead of
  // refusing them (a walk of the writer over the live data that corrects them).
  explicit OutOfRange(bool onWrite = false);

  // Names the record that the following reads fill (nullptr: none).
  static void Label(const char* what, long number = -1);
  // The collector alive on this thread, if any.
  static OutOfRange* Active();
  // The collector alive on this thread if it corrects writes, else nullptr.
  static OutOfRange* ActiveOnWrite();

  void Note(const StoredForm::Field& f, void* record, uint32_t i);
  // A text the radio cannot take (an address-book number that is not decimal, a key that is
  // not hexadecimal): emptied, as an absent text is.
  void NoteText(const char* field, char16_t* text, std::size_t width);
  const std::vector<Item>& Items() const { return items_; }
  std::size_t Count() const { return items_.size() + texts_.size(); }
  const std::vector<std::string>& Described() const { return described_; }
  // Puts the values read back into the records noted (the file image).
  void RestoreReadValues() const;
  // The message after an open: what was reset, the first few and how many in all; empty
  // when nothing was.
  std::string Message() const;

 private:
  bool onWrite_;
  struct TextItem {
    char16_t* at;
    std::u16string read;
  };
  std::vector<Item> items_;
  std::vector<TextItem> texts_;
  std::vector<std::string> described_;
};

// While one is alive (on this thread), WriteFields gives every decimal it stores the value the
// reader makes of the stored digits: a walk of the writer over a set that did not come through
// the reader (the older layouts keep decimals whole), so that a save does not change them.
class StoredPrecision : public ThreadScope<StoredPrecision> {
 public:
  static bool Active() { return Innermost() != nullptr; }
};

// While one is alive (on this thread), the writer gives every fixed-width text field it stores
// the form the reader makes of the stored bytes (the text, its zero character when it fits,
// blanks after it), so that the live records equal what a later open of the file gives back.
// What it changed goes back with Restore (a save the person calls off).
class StoredTexts : public ThreadScope<StoredTexts> {
 public:
  static StoredTexts* Active() { return Innermost(); }
  // Puts back every text this one changed.
  void Restore();
  // Called by the writer: the field of `width` characters at `field` was stored as `stored`
  // (a fixed field of n bytes when n > 0, else a text of at most m bytes).
  void Settle(char16_t* field, std::size_t width, std::span<const uint8_t> stored, int n, int m, int codePage);

 private:
  struct Kept {
    char16_t* at;
    std::u16string was;
  };
  std::vector<Kept> kept_;
  std::u16string scratch_;
};

}  // namespace Mod_FileVersionFun
