#include "import/r620hb/r620hb_load.h"

#include "import/pxtw5x/pxtw5x_tree.h"
#include "import/r620hb/r620hb_records.h"
#include "import/r620hb/r620hb_stream.h"
#include "model/model_identity.h"

namespace Mod_R620HB_Data_TO_Standard {

void Data_TO_Standard() {
  using Mod_PXTW5X_Data_TO_Standard::AddWholeNode;
  using Mod_R620HB_Load_File::ChannelTail;
  using Mod_R620HB_Load_File::Extra;
  Mod_PXTW5X_Data_TO_Standard::TreeChanges c;
  c.band = Sibling::BandTable::R620HB;
  c.optionTail = [](int32_t option) { AddWholeNode(option, "bkpic", Extra().Opt.bkpic); };
  c.channelTail = [](int32_t ch, std::size_t slot) {
    const ChannelTail& t = Extra().Channels[slot];
    AddWholeNode(ch, "mul_emg", t.mul_emg);
    AddWholeNode(ch, "random_emg", t.random_emg);
  };
  Mod_PXTW5X_Data_TO_Standard::BuildTree(Mod_R620HB_Load_File::Data(), Mod_R620HB_Load_File::RX_Contacts(), c);
}

}  // namespace Mod_R620HB_Data_TO_Standard

namespace Mod_R620HB_Load_File {

namespace {

SiblingImport::SiblingSteps Steps() {
  SiblingImport::SiblingSteps s;
  s.Parse = Parse;
  s.BuildTree = [] { Mod_R620HB_Data_TO_Standard::Data_TO_Standard(); };
  return s;
}

}  // namespace

const SiblingImport::SiblingChecks& Checks() {
  static const SiblingImport::SiblingChecks checks{"R620HB", {"V100", "V101", "V102"}, 1231, 1295, "V1295"};
  return checks;
}

int16_t IsFileData_Model(std::u16string_view model, std::u16string_view version) {
  return SiblingImport::IsFileData_Model(Checks(), model, version);
}

int16_t IsFileData_Ver() { return SiblingImport::IsFileData_Ver(Checks()); }

bool Parse(std::optional<int16_t>& band) {
  if (!Get_FileData_Ver()) return false;
  // Only a band mode this program knows is taken over; another code keeps the current one.
  const int16_t code = Mod_R620HB_Load_File::Data().Head.Band;
  if (code >= 0 && code < ModModel::BandModeCount) band = code;
  return true;
}

bool Load_FileData(const std::string& path) { return SiblingImport::Load_FileData(path, Steps()); }

void Install() {
  SiblingImport::InstallSiblingReader("R620HB", Checks(), Steps(),
                                      [](int32_t n) { AllocateRxContacts(static_cast<std::size_t>(n)); });
}

}  // namespace Mod_R620HB_Load_File
