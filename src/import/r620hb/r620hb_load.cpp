/*
 * Joins the R620HB parser, band lookup and tree builder to the shared sibling loader. One group
 * object holds the model text, the version limits and the callbacks, and the entry points forward
 * to it. Parsing fills the record store and the tree builder later reads from that same store, so
 * no data are passed between the two steps.
 */
#include "import/r620hb/r620hb_load.h"

#include "import/sibling/sibling_builder.h"
#include "import/r620hb/r620hb_records.h"
#include "import/r620hb/r620hb_stream.h"

namespace Mod_R620HB_Data_TO_Standard {

void Data_TO_Standard() {
  using Sibling::AddWholeNode;
  using Mod_R620HB_Load_File::ChannelTail;
  using Mod_R620HB_Load_File::Extra;
  Sibling::TreeChanges c;
  c.band = Sibling::BandTable::R620HB;
  c.optionTail = [](int32_t option) { AddWholeNode(option, "bkpic", Extra().Opt.bkpic); };
  // Here ch is the parent node in the tree, while slot is the channel's index into the extra
  // records; the two numbers are not interchangeable.
  c.channelTail = [](int32_t ch, std::size_t slot) {
    const ChannelTail& t = Extra().Channels[slot];
    AddWholeNode(ch, "mul_emg", t.mul_emg);
    AddWholeNode(ch, "random_emg", t.random_emg);
  };
  Sibling::BuildTree(Mod_R620HB_Load_File::Data(), Mod_R620HB_Load_File::RX_Contacts(), c);
}

}  // namespace Mod_R620HB_Data_TO_Standard

namespace Mod_R620HB_Load_File {

namespace {

// The function-local static is built on the first call, so the group does not depend on the order
// in which source files initialise their globals.
const SiblingImport::SiblingGroup& Group() {
  static const SiblingImport::SiblingGroup group(
      "R620HB", {"R620HB", {"V100", "V101", "V102"}, 1231, 1295, "V1295"},
      {Parse, [] { Mod_R620HB_Data_TO_Standard::Data_TO_Standard(); }},
      [](int32_t n) { AllocateRxContacts(static_cast<std::size_t>(n)); });
  return group;
}

}  // namespace

// Takes the code from the record store's header, so it belongs to a file only once that file's
// stream has been parsed.
int16_t BandCode() { return Mod_R620HB_Load_File::Data().Head.Band; }
bool Parse(std::optional<int16_t>& band) { return SiblingImport::ParseWithBand<Get_FileData_Ver, BandCode>(band); }

const SiblingImport::SiblingChecks& Checks() { return Group().Checks(); }
int16_t IsFileData_Model(std::u16string_view model, std::u16string_view version) {
  return Group().IsFileData_Model(model, version);
}
int16_t IsFileData_Ver() { return Group().IsFileData_Ver(); }
bool Load_FileData(const std::string& path) { return Group().Load_FileData(path); }
void Install() { Group().Install(); }

}  // namespace Mod_R620HB_Load_File
