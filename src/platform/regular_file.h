#pragma once
// Reading a file the person named, without ever stalling the caller on it: the path is opened
// without blocking (opening a FIFO for reading would wait for a writer, reading a device or
// a FIFO would wait for data), and what is not a regular file, or is larger than the caller
// can hold, is refused from its metadata before a byte is read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Paths {

class RegularFile {
 public:
  RegularFile() = default;
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  // Opens the path for reading when it is a regular file of at most `maxBytes`. False, with
  // the reason in `why` ("not a regular file", "larger than N bytes" or the system's reason).
  bool Open(const std::string& path, std::uint64_t maxBytes, std::string* why = nullptr);
  std::uint64_t Size() const { return size_; }
  // Reads exactly `n` bytes at `offset`; false when the file ends before or cannot be read.
  bool ReadAt(std::uint64_t offset, void* into, std::size_t n) const;

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

// The whole of a regular file of at most `maxBytes` into `out`; false, with the reason, as
// RegularFile::Open, or when it cannot be read.
bool ReadRegularFile(const std::string& path, std::uint64_t maxBytes, std::vector<std::uint8_t>& out,
                     std::string* why = nullptr);

}  // namespace Paths
