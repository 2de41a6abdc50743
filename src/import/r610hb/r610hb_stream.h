#pragma once
#include "model/notice.h"
// The data block of an R610HB container file: one stream of fields in a fixed order, without
// tags or lengths, where fields and sections appear only above certain data versions and list
// sections carry only their used entries. The sections are described with the core's field
// descriptions (their stream forms and version gates) and walked over one bounds-checked
// reader of the block; packed contacts go through the program's one decoder of that form.
#include <cstdint>
#include <span>

namespace Mod_R610HB_Load_File {

// Parses Mod_FileVersion::FileData_Buf (the data version in FileData_Ver) into the R610HB
// records. False, with the message "Get_FileData_Ver_Error" in notes with what failed and where on the
// lines after it (as RunFieldStream of the other groups says it), on any fault of the block: a
// read past its end, a count or an index beyond its array, a member count beyond its list, an
// Integer with its top bit set, a packed section beyond the block, a packed ID of 0 or beyond
// its list, a friend index beyond the RX-contact list, or bytes left over at the end. The
// records read so far keep their new values; the caller does not use them.
bool Get_FileData_Ver(Notices& notes);

// The same over any block with a given data version number (1231 .. 1244).
bool ParseBlock(std::span<const uint8_t> block, int version, Notices& notes);

}  // namespace Mod_R610HB_Load_File

namespace Mod_R610HB_Load_File_Fun {

// The defaults a stream section sets before its entries.
void Set5ToneDecodeDefault();
void SetOneKeysDefault();
void SetEMG_CodesDefault();
void SetAutoRepFreqDefault();

}  // namespace Mod_R610HB_Load_File_Fun
