// Any bytes as an INI file: reading never fails, and a write changes only its own line
// (every other byte stays where it was) and reads back as written.
//
// CI mutations: 80000 (about 20 s on one core; scripts/fuzz.sh ci)
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/ini.h"
#include "platform/paths.h"

namespace {
constexpr const char* kName = "ini_fuzz";
}

int IniFuzz(const uint8_t* data, std::size_t size) {
  using FuzzSupport::Check;
  const std::string path = FuzzSupport::ScratchDir() + "/fuzz.ini";
  const std::string before(reinterpret_cast<const char*>(data), size);
  Check(Paths::WriteFileAtomic(path, before.data(), before.size()), kName, "cannot write the scratch file");
  Ini::ClearCache();
  (void)Ini::GetString("Setup", "Language", "", path, 1024, 1252);
  (void)Ini::Keys("Setup", path, 1252);
  Check(Ini::WriteString("Setup", "FuzzKey", "v\xC3\xA9", path, 1252), kName, "the write failed");
  std::string after;
  Check(Paths::ReadFile(path, after), kName, "cannot read the file back");
  Check(Ini::GetString("Setup", "FuzzKey", "", path, 1024, 1252) == "v\xC3\xA9", kName, "the value written does not read back");
  // The bytes before the first difference and after the last one are the file's own; what
  // lies between is at most the written line, a section header and a line end.
  std::size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  const std::size_t removed = before.size() - head - tail;
  const std::size_t added = after.size() - head - tail;
  // The replaced line may differ in whole; the rest of the file may not.
  std::size_t lineStart = before.rfind('\n', head == 0 ? 0 : head - 1);
  lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
  const std::size_t lineEnd = before.find('\n', head);
  const std::size_t removedLimit = (lineEnd == std::string::npos ? before.size() : lineEnd + 1) - lineStart;
  Check(removed <= removedLimit, kName, "bytes outside the written line changed");
  Check(added <= removedLimit + 32, kName, "more was added than the written line");
  return 0;
}

HV_FUZZ_ENTRY(IniFuzz)
