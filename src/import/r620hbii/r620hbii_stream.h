#pragma once
// The field stream of an R620HBII data block: the R150HB stream (import/r150hb) with several
// fields from later versions, the group's own later fields in the channels, prompt tones, APRS
// and further settings, and no closing group of V1280.
namespace Mod_R620HBII_Load_File {

// Reads Mod_FileVersion::FileData_Buf (version from FileData_Ver) into the group's records,
// which are first put back in their start-up state. True when the stream ended exactly at the
// end of the block; otherwise "Get_FileData_Ver_Error" is shown and the result is False. The
// file's band code stays in Head: this program's band mode is not touched.
bool Get_FileData_Ver();

}  // namespace Mod_R620HBII_Load_File
