#pragma once
// Reads stored records (model/stored_form.h) and plain little-endian values one after another
// from the bytes of a file held in memory, for the readers of the older raw-record layouts.
// Every read is checked against the end of the bytes: a record that does not fit throws
// RecordCursorError naming it, a value that does not fit ByteRangeError; nothing is ever read
// outside the bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "model/stored_form.h"
#include "platform/bytes.h"

namespace ModPreFile {

// A fault of a file's content; the readers end the load with their message.
struct RecordCursorError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class RecordCursor {
 public:
  explicit RecordCursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Pos() const { return pos_; }

  void Record(const StoredForm::Layout& layout, void* r) {
    const std::size_t n = StoredForm::Read(layout, r, bytes_.subspan(pos_));
    if (n == 0) throw RecordCursorError(std::string("file too short for a record ") + layout.name);
    pos_ += n;
  }
  template <class R>
  void Record(R& r) {
    Record(StoredForm::LayoutOf<R>(), &r);
  }
  // `count` records into the first entries of a list (an array or a vector).
  template <class List>
  void Records(List& a, std::size_t count) {
    const StoredForm::Layout& layout = StoredForm::LayoutOf<typename List::value_type>();
    for (std::size_t i = 0; i < count; ++i) Record(layout, &a[i]);
  }
  int32_t I32() {
    const int32_t v = ByteView(bytes_).i32le(pos_);
    pos_ += 4;
    return v;
  }
  double F64() {
    const double v = ByteView(bytes_).f64le(pos_);
    pos_ += 8;
    return v;
  }
  std::span<const uint8_t> Bytes(std::size_t n) {
    const auto s = ByteView(bytes_).sub(pos_, n);
    pos_ += n;
    return s;
  }

 private:
  std::span<const uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace ModPreFile
