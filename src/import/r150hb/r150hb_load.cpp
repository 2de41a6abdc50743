/*
 * Plugs the R150HB group into the shared sibling loader. One SiblingGroup holds the accepted model
 * and versions, the parse, the tree build and the contact allocation, and the public check, load
 * and install entries forward to it. The parse fills process-wide records, which the tree build
 * then reads.
 */
#include "import/r150hb/r150hb_load.h"

#include "import/sibling/sibling_builder.h"
#include "import/r150hb/r150hb_records.h"
#include "import/r150hb/r150hb_stream.h"
#include "import/sibling/sibling_names.h"

namespace Mod_R150HB_Data_TO_Standard {

void Data_TO_Standard() {
  Sibling::BuildTree(Mod_R150HB_Data_File::Data(), Mod_R150HB_Data_File::RX_Contacts());
}

std::string Get_PF_Name(int32_t i) { return std::string(Sibling::Get_PF_Name(i)); }

}  // namespace Mod_R150HB_Data_TO_Standard

namespace Mod_R150HB_Load_File {

namespace {

// Built on the first call and kept from then on, so every entry works with the same object.
const SiblingImport::SiblingGroup& Group() {
  static const SiblingImport::SiblingGroup group(
      "R150HB", {"R150HB", {"V100", "V101", "V102"}, 1231, 1280, "V1280"},
      {Parse, [] { Mod_R150HB_Data_TO_Standard::Data_TO_Standard(); }},
      [](int32_t n) { Mod_R150HB_Data_File::AllocateRxContacts(static_cast<std::size_t>(n)); });
  return group;
}

}  // namespace

// Head.Band belongs to the file only after Get_FileData_Ver has filled the header.
int16_t BandCode() { return Mod_R150HB_Data_File::Data().Head.Band; }
bool Parse(std::optional<int16_t>& band) { return SiblingImport::ParseWithBand<Get_FileData_Ver, BandCode>(band); }

const SiblingImport::SiblingChecks& Checks() { return Group().Checks(); }
int16_t IsFileData_Model(std::u16string_view model, std::u16string_view version) {
  return Group().IsFileData_Model(model, version);
}
int16_t IsFileData_Ver() { return Group().IsFileData_Ver(); }
bool Load_FileData(const std::string& path) { return Group().Load_FileData(path); }
void Install() { Group().Install(); }

}  // namespace Mod_R150HB_Load_File
