/*
 * Builds the standard tree from the R620HB records by giving the shared builder a set of changes:
 * the band table and two callbacks that add this group's own nodes.
 */
#include "import/r620hb/r620hb_tree.h"

#include "import/sibling/sibling_builder.h"
#include "import/r620hb/r620hb_records.h"

namespace Mod_R620HB_Data_TO_Standard {

void Data_TO_Standard() {
  using Sibling::AddWholeNode;
  using Mod_R620HB_Load_File::ChannelTail;
  using Mod_R620HB_Load_File::Extra;
  Sibling::TreeChanges c;
  c.band = Sibling::BandTable::R620HB;
  // The callbacks capture nothing and fetch the extras when they run, so the records must be
  // filled before BuildTree is called.
  c.optionTail = [](int32_t option) { AddWholeNode(option, "bkpic", Extra().Opt.bkpic); };
  c.channelTail = [](int32_t ch, std::size_t slot) {
    const ChannelTail& t = Extra().Channels[slot];
    AddWholeNode(ch, "mul_emg", t.mul_emg);
    AddWholeNode(ch, "random_emg", t.random_emg);
  };
  Sibling::BuildTree(Mod_R620HB_Load_File::Data(), Mod_R620HB_Load_File::RX_Contacts(), c);
}

}  // namespace Mod_R620HB_Data_TO_Standard
