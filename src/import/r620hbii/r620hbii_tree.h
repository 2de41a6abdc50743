#pragma once
// The R620HBII records into the standard tree: the R150HB tree but for the digital contact
// database, of which only the entries 0 to 199,999 are carried; when an entry in use lies
// beyond them the load says so once (text 302536) and goes on. The reader itself is
// SiblingImport::Reader("R620HBII") (the R150HB reader's checks and load with this group's
// model text and data versions "V1231" .. "V1297").
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "import/sibling/sibling_records.h"
#include "model/notice.h"

namespace Mod_R620HBII_Data_TO_Standard {

// The database entries the tree carries: indices 0 to 199,999.
inline constexpr std::size_t kRxCarried = 200000;

// True when an entry in use lies beyond what the tree carries; the person is then told once
// (text 302536 in notes).
bool DatabaseCut(std::span<const Sibling::SiblingContact> rx, Notices& notes);

// Clears the standard tree and builds it from the group's records, the database up to
// kRxCarried. Throws when a record cannot be carried: the load then fails as a whole.
void Data_TO_Standard();

// The node name of programmable key i, as the R150HB tree names it.
std::string Get_PF_Name(int32_t i);

}  // namespace Mod_R620HBII_Data_TO_Standard
