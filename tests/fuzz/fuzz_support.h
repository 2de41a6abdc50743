#pragma once
// What every harness shares: a failed property stops the run with its reason (libFuzzer keeps
// the input; the regression test fails), and a scratch folder for the files a harness writes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/codeplug_fwd.h"

namespace FuzzSupport {

[[noreturn]] inline void Fail(const char* harness, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", harness, why.c_str());
  std::abort();
}

inline void Check(bool ok, const char* harness, const std::string& why) {
  if (!ok) Fail(harness, why);
}

// A folder of this process for the harness's files, made on first use.
const std::string& ScratchDir();

// Where two sets first differ in their bytes ("CHs 0 byte 142: 0 -> 1"), for the message of
// a failed comparison; empty when no list or settings record differs.
std::string FirstDifference(const CodeplugData& from, const CodeplugData& to);

}  // namespace FuzzSupport

// Each harness defines its entry as `int Name(const uint8_t*, std::size_t)` and names it with
// HV_FUZZ_ENTRY(Name): the fuzzer builds make it the libFuzzer entry, the regression test
// calls it by name.
#ifdef HV_FUZZ_TARGET
#define HV_FUZZ_ENTRY(fn) \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) { return fn(data, size); }
#else
#define HV_FUZZ_ENTRY(fn)
#endif
