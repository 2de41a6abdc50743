#pragma once
// The factory data export: in the factory test mode (a marker in TestData.ini of the program
// folder) the encoded codeplug is written as one .EPM text file for the production line:
//   1. "<channels>,10"
//   2. ten quoted "name|value" lines per channel in use (part 0 ticked)
//   3. one line per 16-byte block of the image: 1 when an encoder marked it, else 0
//   4. one line per image byte, 0..255
// Lines end with CR LF; the text is in the system's ANSI code page. The file is over 540 MB,
// so it is streamed through one fixed buffer into a temporary file beside the target, which
// replaces the target only when every byte reached the disk.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "image/codec_result.h"
#include "image/comm.h"
#include "model/notice.h"
#include "model/records/channel.h"
#include "model/records/fwd.h"

namespace ModTestData {

// The factory test mode: set at start-up when the first 128 bytes of TestData.ini (cleaned of
// trailing blanks and zero bytes) are exactly the marker text.
extern bool IsTestMode;
inline constexpr std::string_view kTestModeMarker = "R440MB_3172_Workshop_PanelKeyRec";
// Reads the marker from the program folder's TestData.ini; a missing or unreadable file
// leaves the mode off.
void ReadTestModeFlag();
// The same for the text of a marker file (its first bytes).
bool IsTestModeMarker(std::string_view fileBytes);

}  // namespace ModTestData

namespace Mod_AutoTest {

inline constexpr int kLinesPerChannel = 10;
// Room for every channel slot (the four thousand channels and both VFOs).
inline constexpr int kMaxProductionChannels = 4002;
inline constexpr int kPartCount = 18;

// The channel lines of the last export, kLinesPerChannel per recorded channel (UTF-8).
extern std::vector<std::string> ProductionList;

// Every part ticked, the auto-repeater offsets not (done once at start-up).
void InitFactoryExportFlags();
// The line k of the current channel: name "|" value.
void AddProductionField(int k, std::string_view name, std::string_view value);
// Records the ten lines of a channel in use (only during an export). False when the list is
// full, which cannot happen for the 4002 slots of a codeplug.
bool AddProductionChannel(const ChannelData& ch, int displayOffset, int commOffset);

// Where the text goes, in order; false stops the export (a write that failed).
using EpmSink = std::function<bool(std::string_view)>;
// Called now and then with the share done so far (0..1).
using EpmProgress = std::function<void(double)>;
// The four sections from the production list, the production block marks and the image.
bool WriteProductionData(const EpmSink& sink, const EpmProgress& progress = {});
// The number of lines the export writes for the current list.
uint64_t ProductionLineCount();

// Writes the file; on failure the message "错误！文件无法操作！" in `notes` and no file under
// the target name (an existing file stays as it was). True when the file is complete.
bool ExportProductionData(const std::string& path, Notices& notes, const EpmProgress& progress = {});
// The failure text of the export.
inline constexpr const char* kExportFailText = "错误！文件无法操作！";

// The image for the export: cleared and filled by every encoder in factory mode with the
// parts as ticked (the digital contact database stays out); the mode in force before is
// restored afterwards. The result carries what the encoders refused.
ModComm::CodecResult PrepareFactoryImage(const int16_t (&parts)[kPartCount]);
// The whole export with the parts as ticked: the image is cleared and filled by every
// encoder in factory mode (the digital contact database stays out), then written. The
// normal mode is restored afterwards whatever happens. True when the file is complete; a
// failure leaves the export's failure text in `notes`, after what the encoders refused.
bool RunFactoryExport(const std::string& path, const int16_t (&parts)[kPartCount], Notices& notes,
                      const EpmProgress& progress = {});

}  // namespace Mod_AutoTest
