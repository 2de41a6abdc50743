// Any bytes as a file of a sibling model, opened with every sibling reader in the file
// dispatch as the program installs them. The property is that of every open (see
// file_open_fuzz.cpp): a refused file leaves the live data, the file image and the
// unsaved-change state identical; a file that opens saves as .rdt, reopens to the same data
// and encodes for the radio. The seeds are files of each sibling model from the fixture
// writers, so the mutations reach the readers behind the container and model checks.
// CI mutations: 20 (about 20 s on one core; scripts/fuzz.sh ci)
#include <cstdint>

#include "fuzz_support.h"
#include "import/sibling_load.h"

int FileOpenFuzz(const uint8_t* data, std::size_t size);

int SiblingOpenFuzz(const uint8_t* data, std::size_t size) {
  static const bool installed = [] {
    SiblingImport::InstallAllReaders();
    return true;
  }();
  (void)installed;
  return FileOpenFuzz(data, size);
}

HV_FUZZ_ENTRY(SiblingOpenFuzz)
