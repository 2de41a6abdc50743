/*
 * Turns a refusal thrown inside a codec into a message saying where it happened, and supplies the
 * dump, digit and character helpers codecs share. Open places form a per-thread stack linked
 * through outer_. While a refusal unwinds, the innermost place's destructor writes list, number
 * and field to t_pinnedPlace, preferring the field RowFailed looked up. RefusalLine then takes
 * that text and clears it, so RowFailed must run before the place closes and RefusalLine after.
 */
#include "image/codec_common.h"

#include <cstdio>
#include <exception>
#include <limits>

#include "platform/codepage.h"

namespace ModComm::Codec {

CodecResult EncodeFailed(const std::string& text) { return CodecResult::Failed(text); }

CodecResult EncodeFailed(const std::string& text, const std::string& record) {
  return EncodeFailed(text + "\r\n" + record);
}

CodecResult EncodeFailed(const std::string& text, const std::exception& e) { return EncodeFailed(text, RefusalLine(e)); }

namespace {

thread_local EncodePlace* t_place = nullptr;
// The field of the row that failed, until a place pins it.
thread_local std::string t_rowField;
// The place a refusal was thrown in ("<list> <number>: <field>"), until the trap takes it.
thread_local bool t_pinned = false;
thread_local std::string t_pinnedPlace;

// The field of a stored description that holds the byte at `offset` of the record, with the
// element of an array and the field of a nested record ("DigiAprsList[3].CallSign").
std::string FieldAt(const StoredForm::Layout& layout, std::size_t offset) {
  for (const StoredForm::Field& f : layout.fields) {
    // A stride of 0 counts as 1, which keeps the division below defined.
    const std::size_t stride = f.stride ? f.stride : 1;
    const std::size_t extent = static_cast<std::size_t>(f.count) * stride;
    if (offset < f.offset || offset >= f.offset + extent) continue;
    const std::size_t i = (offset - f.offset) / stride;
    std::string name = f.name;
    if (f.count > 1) name += "[" + std::to_string(i) + "]";
    if (f.kind == StoredForm::Kind::Record && f.sub) {
      // Takes off the element's start so that the nested layout gets an offset of its own: with
      // f.offset 40, stride 10 and offset 63, i is 2 and the inner offset is 3.
      const std::string inner = FieldAt(*f.sub, offset - f.offset - i * stride);
      if (!inner.empty()) name += "." + inner;
    }
    return name;
  }
  return {};
}

}  // namespace

// The texts and the record are kept as pointers, so they must outlive the place.
EncodePlace::EncodePlace(const char* list, long number, const void* record, const StoredForm::Layout* layout,
                         const char* field)
    : outer_(t_place),
      uncaught_(std::uncaught_exceptions()),
      list_(list),
      number_(number),
      record_(record),
      layout_(layout),
      field_(field) {
  // An encoder's outermost place starts afresh: nothing of an earlier refusal is left over.
  if (!outer_) {
    t_rowField.clear();
    t_pinned = false;
    t_pinnedPlace.clear();
  }
  t_place = this;
}

EncodePlace::~EncodePlace() {
  // More exceptions in flight than at construction means this scope is being unwound. Inner places
  // are destroyed first, so the first one pins and the enclosing ones find t_pinned set.
  if (std::uncaught_exceptions() > uncaught_ && !t_pinned) {
    std::string where = list_ ? list_ : "";
    if (number_ >= 0) where += " " + std::to_string(number_);
    const std::string field = !t_rowField.empty() ? t_rowField : field_ ? std::string(field_) : std::string();
    if (!field.empty()) where += (where.empty() ? "" : ": ") + field;
    t_pinned = true;
    t_pinnedPlace = where;
  }
  // Cleared on a normal exit too, or a later refusal in the enclosing place would name this row's
  // field.
  t_rowField.clear();
  t_place = outer_;
}

void EncodePlace::RowFailed(const void* target) {
  t_rowField.clear();
  if (!target) return;
  // The innermost place whose record holds the field (a settings block can store fields of
  // more than one record).
  const auto* at = static_cast<const uint8_t*>(target);
  for (const EncodePlace* p = t_place; p; p = p->outer_) {
    if (!p->record_ || !p->layout_) continue;
    const auto* base = static_cast<const uint8_t*>(p->record_);
    const std::size_t size = p->layout_->recordSize;
    // A record size of 0 makes the range empty, so the divisions by size below are not reached.
    if (at < base || at >= base + size * p->count_) continue;
    const auto offset = static_cast<std::size_t>(at - base);
    // With 20-byte records, offset 47 is byte 7 of element 2.
    t_rowField = FieldAt(*p->layout_, offset % size);
    if (p->array_) t_rowField = std::string(p->array_) + "[" + std::to_string(offset / size) + "]." + t_rowField;
    return;
  }
}

std::string RefusalLine(const std::exception& e) {
  std::string line = t_pinned ? t_pinnedPlace : std::string();
  t_pinned = false;
  t_pinnedPlace.clear();
  const std::string reason = e.what();
  if (reason.empty()) return line;
  return line.empty() ? reason : line + ": " + reason;
}

CodecResult DecodeFailed(const std::string& text) { return CodecResult::Failed(text); }

std::string AddrDump(uint32_t address, uint32_t length) { return AddrDump(address, address, length); }

std::string AddrDump(uint32_t shownAddress, uint32_t dumpAddress, uint32_t length) {
  return HexAddr(shownAddress) + "\r\n" + HexDump(dumpAddress, length);
}

std::string EightDigits(long long code) {
  // Checked before the narrowing to int; the upper bound also keeps the text at exactly eight
  // characters, 1234 giving "00001234".
  if (code < 0 || code > 99999999) throw CodecError("code does not fit eight digits");
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08d", static_cast<int>(code));
  return buf;
}

int32_t DecimalValue(std::string_view digits) {
  int64_t v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') throw CodecError("code is not decimal");
    v = v * 10 + (c - '0');
    // Tested after each digit, so v cannot overflow however long the text is. Leading zeros pass,
    // and an empty text gives 0.
    if (v > std::numeric_limits<int32_t>::max()) throw CodecError("code too long");
  }
  return static_cast<int32_t>(v);
}

uint8_t AnsiByte(std::u16string_view character) {
  const int b = CodePage::SingleByte(character, ModShowFreFun::SystemCodePage());
  // Must come before the cast, which would turn a negative result into an ordinary byte, -1 into
  // 255.
  if (b < 0) throw CodecError("character takes two bytes");
  return static_cast<uint8_t>(b);
}

char16_t AnsiChar(uint8_t b) { return CodePage::ByteChar(b, ModShowFreFun::SystemCodePage()); }

std::u16string AnsiCharsToEnd(std::span<const uint8_t> bytes) {
  return CodePage::GetSingleBytes(bytes, ModShowFreFun::SystemCodePage(), false);
}

std::u16string AnsiCharsWithEnd(std::span<const uint8_t> bytes) {
  return CodePage::GetSingleBytes(bytes, ModShowFreFun::SystemCodePage(), true);
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  throw CodecError("not a hexadecimal digit");
}

int DecDigit(char16_t c) {
  if (IsDecDigit(c)) return c - u'0';
  throw CodecError("not a decimal digit");
}

}  // namespace ModComm::Codec
