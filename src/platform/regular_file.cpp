/*
 * Reads regular files through a descriptor that the object owns. Open checks type and size on the
 * opened descriptor, not on the path, so the file checked is the file read. ReadAt then serves
 * ranges within the size recorded at that moment, and ReadRegularFile combines the two.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Paths {

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool RegularFile::Open(const std::string& path, std::uint64_t maxBytes, std::string* why) {
  auto refuse = [why](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  // The previous file is dropped first, so a refused Open leaves the object closed with size 0.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
  // O_NONBLOCK: opening a FIFO for reading returns at once instead of waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return refuse(std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Saved because close may change errno.
    const int err = errno;
    ::close(fd);
    return refuse(std::strerror(err));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return refuse("not a regular file");
  }
  if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return refuse("larger than " + std::to_string(maxBytes) + " bytes");
  }
  fd_ = fd;
  size_ = static_cast<std::uint64_t>(st.st_size);
  return true;
}

bool RegularFile::ReadAt(std::uint64_t offset, void* into, std::size_t n) const {
  // Subtracting avoids the overflow offset + n could have: with size 100 and offset 90, n = 10
  // passes and 11 is refused.
  if (fd_ < 0 || offset > size_ || n > size_ - offset) return false;
  auto* p = static_cast<char*>(into);
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::pread(fd_, p + got, n - got, static_cast<off_t>(offset + got));
    if (r < 0 && errno == EINTR) continue;
    // Zero means the file has shrunk since Open.
    if (r <= 0) return false;
    got += static_cast<std::size_t>(r);
  }
  return true;
}

bool ReadRegularFile(const std::string& path, std::uint64_t maxBytes, std::vector<std::uint8_t>& out,
                     std::string* why) {
  RegularFile f;
  if (!f.Open(path, maxBytes, why)) return false;
  // Once Open succeeds the old content of out is gone, even if the read then fails.
  out.resize(static_cast<std::size_t>(f.Size()));
  if (!out.empty() && !f.ReadAt(0, out.data(), out.size())) {
    if (why) *why = "short read";
    return false;
  }
  return true;
}

}  // namespace Paths
