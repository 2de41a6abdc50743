#pragma once
// Codeplug files of the older own layouts, which carry no version tag: the settings record
// first, then the record arrays, each record in its stored form (model/stored_form.h).
//
//  - plain layout: every array complete, in a fixed order;
//  - optimised layout: the 100 record counts first, then only the records in use, the two
//    contact lists optionally as packed streams; the records are then put back at the
//    positions their IDs name;
//  - oldest layout: a file of exactly 33,032,348 bytes, whose settings record is of an older
//    type (a block of 200 16-bit values after the header, and 18 one-touch keys instead of
//    24); what follows it is one of the two layouts above.
//
// The same path opens the raw-record files of the sibling model R610HB (the .dcf layout),
// whose reader lives with the sibling importers and is handed to the load by the open.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/codeplug_fwd.h"
#include "model/notice.h"
#include "model/records/lists.h"
#include "model/stored_form.h"

namespace Mod_FileVersion {
struct SiblingReader;
}

namespace ModPreFile {

inline constexpr std::size_t kOldestLayoutFileLength = 33032348;

// The most bytes a codeplug file this program reads can hold, from the layouts: the plain
// older layout with every list complete under the larger of the two settings records, plus the
// optimised layout's record counts and two packed contact blocks of the packing buffer's size.
// The versioned files keep the same records in less room (only the entries in use, in the
// stream forms). A larger file is refused before it is read.
std::uint64_t LargestFileBytes();

// The stored form of the settings record in the oldest layout: the current record's, with
// 400 bytes nobody reads after the model version and only the first 18 of the 24 one-touch
// keys (read into DataHeadRecord, it leaves keys 19 to 24 as they were).
const StoredForm::Layout& OldDataHeadLayout();

// Reads CurFileName in one of the older layouts (or hands it to `oldFiles`, the reader of a
// sibling model's older raw-record files, when its model check takes the header) into
// the file image and, when that succeeds, adopts it into the live data: the lists are
// checked for duplicate members, `adopted` is called, IsNewFile becomes 0, and unless
// `silent` the message "Load File OK" goes to `notes`. True on success.
//
// On any failure (another model, a short or damaged file, a count or an index beyond its
// array, a packed contact stream that does not fit) the file image is refreshed from the
// live data, text 99113 goes to `notes`, and the live data are unchanged.
// Without that reader (or its model check, or its raw reader) such files are refused like
// those of an unknown model.
// `adopted` (may be empty) is called once the data are the live data.
bool LoadFile(bool silent, Notices& notes, const Mod_FileVersion::SiblingReader* oldFiles = nullptr,
              const std::function<void()>& adopted = {});

// What LoadFile needs from parts of the program that are built apart from the file layer.
// Every hook may be empty: without a progress window nothing is shown.
struct OldLayoutHooks {
  // The two-level progress window: reset, add a phase of n items, show with a caption,
  // advance one item, close.
  std::function<void()> ProgressInit;
  std::function<void(int32_t items)> ProgressAdd;
  std::function<void(const std::string& caption)> ProgressBegin;
  std::function<void()> ProgressNext;
  std::function<void()> ProgressEnd;
};
extern OldLayoutHooks OldLayout;

}  // namespace ModPreFile

namespace Mod_Data_Version {

// The receive group list record of the older files.
struct OldGCall_List {
  int16_t ID;
  int16_t Valid;
  FixedText<20> G_Name;
  int16_t G_Count;                  // 0..14
  std::array<int32_t, 14> G_Call;
};
const StoredForm::Layout& OldGCallListLayout();

// Converts an old receive group list: ID and Valid taken over, the name cleaned, the members
// below the count taken over and every other slot up to 63 set to -1. False (nothing
// changed) when the count is negative or above the 14 members an old record holds.
bool ConvertOldGroupList(const OldGCall_List& old, GCall_List& out);

// True when the text contains language text 11515 (section OTHER), case-sensitive. The list
// import asks it about the header line of a zone list file to tell the older column layout.
// An empty language text is contained in nothing.
bool IsLangHeader(std::string_view text);

}  // namespace Mod_Data_Version
