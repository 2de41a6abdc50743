// libFuzzer harness of the APRS information file reader (see aprs_dat_check.h). Inputs of
// other lengths are refused at once, so the seeds are whole files from the fixture writer
// (tests/support/aprs_dat_fixture.h, written by fuzz_seeds); scripts/fuzz.sh runs them, or
//   build/fuzz/tests/fuzz/aprs_dat_fuzz -max_len=232910 -len_control=0 corpus/ seeds/
// Without -len_control=0 libFuzzer would cut the whole files short before mutating them.
// Fuzz flags: -max_len=232910 -len_control=0
//
// CI mutations: 400 (whole files: about 15 s of one idle core; scripts/fuzz.sh ci)
#include "fuzz/aprs_dat_check.h"
#include "fuzz_support.h"

int AprsDatFuzz(const uint8_t* data, std::size_t size) {
  const std::string fault = AprsDatCheck::Check(std::span<const uint8_t>(data, size));
  FuzzSupport::Check(fault.empty(), "aprs_dat_fuzz", fault);
  return 0;
}

HV_FUZZ_ENTRY(AprsDatFuzz)
