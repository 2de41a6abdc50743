// Any bytes as a codeplug file (every data version and the older layouts). A refused file
// leaves the live data, the file image and the unsaved-change state as they were; a file
// that opens saves, reopens to the same data and encodes for the radio.
//
// Lossy by the stored formats, and so not compared after the reopen: a save that warned
// (values capped to what the file holds), database contact texts outside 7 bits (they become
// "?" in the packed stream, after the save has named them and asked) and 5-tone encode IDs
// (renumbered on save).
//
// CI mutations: 50 (about 20 s on one core; scripts/fuzz.sh ci)
#include <cstdint>
#include <fstream>
#include <string>

#include "file/change_test.h"
#include "file/container.h"
#include "fuzz_support.h"
#include "image/codec_all.h"
#include "image/comm.h"
#include "model/codeplug_access.h"
#include "model/codeplug_sets.h"
#include "model/current_file.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "model/records/data_head.h"
#include "model/rx_contacts.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace Shown;

namespace {

constexpr const char* kName = "file_open_fuzz";

void WriteBytes(const std::string& path, const uint8_t* data, std::size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
}

// A warning of values capped on the way. The question that names texts a save changes is
// no such warning: those texts are made equal below, and everything else is compared.
bool Warned(const UI::ScriptedUI& ui) {
  for (const auto& m : ui.messages)
    if ((m.icon == UI::Icon::Warning || m.icon == UI::Icon::Critical) && m.buttons == UI::Buttons::OK) return true;
  return false;
}

// The lossy parts of the formats, made equal before the comparison.
template <std::size_t N>
void SevenBit(FixedText<N>& t) {
  for (std::size_t i = 0; i < N; ++i)
    if (t[i] > 0x7F) t[i] = u'?';
}

void ForgetLossy(CodeplugData& d) {
  Codeplug::DataHead(d).Tone5SetData.Info.fill({});
  for (std::size_t i = 0; i < Codeplug::RX_Contacts(d).StoredEnd(); ++i) {
    if (!Codeplug::RX_Contacts(d).Find(i)) continue;
    Contact& c = Codeplug::RX_Contacts(d).Mutable(i);
    SevenBit(c.Name), SevenBit(c.City), SevenBit(c.CallSign), SevenBit(c.Prov), SevenBit(c.Country), SevenBit(c.Remarks);
  }
}

}  // namespace

int FileOpenFuzz(const uint8_t* data, std::size_t size) {
  using FuzzSupport::Check;
  static const bool once = [] {
    ModMain::InitModelIdentity();
    return true;
  }();
  (void)once;
  UI::ScriptedUI ui;
  const std::string in = FuzzSupport::ScratchDir() + "/in.rdt";
  const std::string out = FuzzSupport::ScratchDir() + "/out.rdt";
  WriteBytes(in, data, size);

  ModPreFile::NewFileData();
  ModPreFile::GetCurAllData();
  const bool changedBefore = ModPreFile::IsDataChanged();
  CodeplugSnapshot live(Data);
  CodeplugSnapshot image(FileData);
  ModPreFile::CurFileName = in;
  if (Shown::OpenDataFile(1) == 0) {
    Check(Data == live.data(), kName, "a refused file changed the live data");
    Check(FileData == image.data(), kName, "a refused file changed the file image");
    Check(ModPreFile::IsDataChanged() == changedBefore, kName, "a refused file changed the unsaved-change state");
    return 0;
  }
  // Opened: it saves, without a word unless a value had to be capped.
  ui.Clear();
  Check(Shown::SaveFileDataAs(out), kName, "a file that opens does not save: " + (ui.Texts().empty() ? "" : ui.Texts().back()));
  const bool lossy = Warned(ui);
  CodeplugSnapshot saved(Data);
  ForgetLossy(saved.data());
  // It reopens to the same data.
  ModPreFile::CurFileName = out;
  ui.Clear();
  Check(Shown::OpenDataFile(1) != 0, kName, "a saved file does not reopen: " + (ui.Texts().empty() ? "" : ui.Texts().back()));
  Check(!Warned(ui), kName, "a saved file reopens with a message: " + (ui.Texts().empty() ? "" : ui.Texts().back()));
  if (!lossy) {
    CodeplugSnapshot reopened(Data);
    ForgetLossy(reopened.data());
    Check(ModPreFile::SameForChangeTest(reopened.data(), saved.data()), kName,
          "a saved file reopens to other data: " + FuzzSupport::FirstDifference(saved.data(), reopened.data()));
  }
  // It encodes for the radio.
  ModComm::ClearCommData();
  ModComm::ClearBlockMap();
  LastEncode() = {};
  ui.Clear();
  EncodedAll(ModComm::SetCommDataByAll());
  Check(LastEncode().ok(), kName, "a file that opens does not encode: " + (ui.Texts().empty() ? "" : ui.Texts().back()));
  return 0;
}

HV_FUZZ_ENTRY(FileOpenFuzz)
