// Any bytes as the data image of a codeplug file (the first byte picks the data version from
// the oldest to the current one, the rest is the image). An image that reads, with its values
// outside their ranges set to their defaults as an open sets them, writes without a refusal;
// the image written reads back without a value outside its range, to the same data, and
// writes again to the same bytes.
//
// Lossy by the stored format, and so not compared: 5-tone encode IDs (renumbered on write)
// and a save that warned (a fence radius or a friend count capped to what the stream holds).
// CI mutations: 200 (about 20 s on one core; scripts/fuzz.sh ci)
#include <algorithm>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "file/change_test.h"
#include "file/container.h"
#include "file/data_image.h"
#include "file/file_versions.h"
#include "fuzz_support.h"
#include "model/codeplug.h"
#include "model/current_file.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "support/scripted_ui.h"

namespace {

constexpr const char* kName = "data_image_fuzz";

using Mod_FileVersionFun::OutOfRange;

// Two working sets beside the live data and the file image (about 20 MB each: not on the
// stack), starting each run as a new codeplug.
CodeplugData& First() {
  static CodeplugData& d = *new CodeplugData();
  return d;
}
CodeplugData& Second() {
  static CodeplugData& d = *new CodeplugData();
  return d;
}

void ForgetLossy(CodeplugData& d) { d.DataHead.Tone5SetData.Info.fill({}); }

std::string Describe(const OutOfRange& found) {
  std::string s;
  for (const std::string& d : found.Described()) s += d + "; ";
  return s;
}

}  // namespace

int DataImageFuzz(const uint8_t* data, std::size_t size) {
  using FuzzSupport::Check;
  using FuzzSupport::Fail;
  using namespace Mod_FileVersion;
  static const bool once = [] {
    ModMain::InitModelIdentity();
    ModPreFile::NewFileData();
    return true;
  }();
  (void)once;
  if (size == 0) return 0;
  UI::ScriptedUI ui;
  const int version = kOldestDataVersion + data[0] % (kCurrentDataVersion - kOldestDataVersion + 1);
  const std::span<const uint8_t> image(data + 1, size - 1);

  CodeplugData& first = First();
  CodeplugData& second = Second();
  first = FileData;
  uint8_t packedFlag = 0;
  {
    OutOfRange found;
    try {
      packedFlag = ReadImage(image, version, first);
    } catch (const std::exception&) {
      return 0;   // refused: the open puts the file image back
    }
  }

  std::vector<std::string> warnings;
  StreamWriter w(1 << 16);
  try {
    WriteImage(w, first, packedFlag, &warnings);
  } catch (const std::exception& e) {
    Fail(kName, std::string("an image that reads does not write: ") + e.what());
  }
  const std::vector<uint8_t> written = w.Take();

  second = FileData;
  {
    OutOfRange found;
    try {
      Check(ReadImage(written, kCurrentDataVersion, second) == packedFlag, kName, "the written image has another contact form");
    } catch (const std::exception& e) {
      Fail(kName, std::string("the written image does not read: ") + e.what());
    }
    Check(found.Count() == 0, kName, "the written image holds values outside their ranges: " + Describe(found));
  }

  StreamWriter again(1 << 16);
  try {
    WriteImage(again, second, packedFlag, nullptr);
  } catch (const std::exception& e) {
    Fail(kName, std::string("the image read back does not write: ") + e.what());
  }
  Check(std::ranges::equal(again.Written(), written), kName, "the image read back writes other bytes");

  if (warnings.empty()) {
    ForgetLossy(first);
    ForgetLossy(second);
    Check(ModPreFile::SameForChangeTest(second, first), kName, "the written image reads back to other data");
  }
  return 0;
}

HV_FUZZ_ENTRY(DataImageFuzz)
