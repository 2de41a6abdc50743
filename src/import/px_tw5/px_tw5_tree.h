#pragma once
// The PX-TW5 records into the standard tree: the PXTW5X tree in its oldest layout, with the
// older band table, "ResetEn" and "TimeTotForbid" closing "Option" and each auto-repeater
// entry followed by its six tone settings. The reader itself is SiblingImport::Reader("PX-TW5")
// (model "PX-TW5", model versions "V100" .. "V102", data versions "V1231" .. "V1243", its
// version message naming "V1050"); the band mode is not taken over.

namespace Mod_PX_TW5_Data_TO_Standard {

// Clears the standard tree and builds it from the group's records.
void Data_TO_Standard();

}  // namespace Mod_PX_TW5_Data_TO_Standard
