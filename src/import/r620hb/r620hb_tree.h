#pragma once
// The R620HB records into the standard tree: the PXTW5X tree with the R620HB band table,
// "bkpic" before the talker alias settings and the channels' "mul_emg" and "random_emg" in
// place of "rec_only". The reader itself is SiblingImport::Reader("R620HB") (model "R620HB",
// model versions "V100" .. "V102", data versions "V1231" .. "V1295"); a band code that is one
// of this program's band modes becomes the band mode with the data, any other leaves it.

namespace Mod_R620HB_Data_TO_Standard {

// Clears the standard tree and builds it from the group's records.
void Data_TO_Standard();

}  // namespace Mod_R620HB_Data_TO_Standard
