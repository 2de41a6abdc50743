#include "import/tw500/tw500_stream.h"

#include "import/sibling/sibling_readers.h"
#include "model/stored_form.h"
#include "import/sibling/stream_words.h"

namespace Mod_TW500_Data_File {

// The second variant's kind of records, kept apart from that group's.
struct TW500;
using Group = Sibling::GroupStore<R440MBIIData, TW500>;
HV_SIBLING_GROUP_STORE(Group)

}  // namespace Mod_TW500_Data_File

namespace Mod_TW500_Load_File {

namespace {

using Mod_R440MBII_Data_File::Option;
using Mod_R440MBII_Load_File::kNever;
using Mod_R440MBII_Load_File::StreamVariant;
using namespace Sibling::StreamWords;

// Two more late bytes than the second variant, from other versions.
const Field kOptionLate[] = {
    HV_STREAM(Option, OptEx_Late6, kB, 1027), HV_STREAM(Option, OptEx_Late7, kB, 1027),
    HV_STREAM(Option, OptEx_Late8, kB, 1027), HV_STREAM(Option, OptEx_Late9, kB, 1027),
    HV_STREAM(Option, OptEx_Late10, kB, 1028),
};

// No 5-tone byte after the codes, no 5-tone bytes at a channel's end, the database's size
// always in three bytes and no last index kept, nothing after DigiUpAttr1 of the APRS
// settings, and the AES keys end the stream (no air-band channels).
const StreamVariant kTW500{{}, {}, kNever, false, nullptr, kOptionLate, nullptr};

}  // namespace

const StreamVariant& TW500Stream() { return kTW500; }

bool Get_FileData_Ver(Notices& notes) {
  Mod_R440MBII_Data_File::ResetData(Mod_TW500_Data_File::Data());
  return Sibling::RunFieldStream([](Mod_FileVersionFun::StreamReader& r, int v) {
    Mod_R440MBII_Load_File::ReadStream(r, v, kTW500, Mod_TW500_Data_File::Data(),
                                       Mod_TW500_Data_File::RX_Contacts());
  }, notes);
}

}  // namespace Mod_TW500_Load_File
