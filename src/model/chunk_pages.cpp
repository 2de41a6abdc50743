#include <sys/mman.h>

#include "model/chunked_list.h"

namespace Chunked {

void* MapPages(std::size_t bytes, bool whole) {
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | (whole ? MAP_POPULATE : 0), -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

}  // namespace Chunked
