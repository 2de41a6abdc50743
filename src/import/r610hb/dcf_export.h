#pragma once
// The .dcf export: this program's data in the R610HB raw-record layout, which the R610HB
// older-file reader (import/r610hb/r610hb_load.h) reads back. Header (model "R610HBE", model
// version "V102", the band mode), 100 section counts, then the used records of each kind:
// channels, radio IDs, zones, scan lists and the settings groups converted into R610HB
// records, the other lists in the raw layouts the two models share.
//
// What is written is exactly what that reader reads: contacts as 172-byte R610HB records (or
// packed), database entries 0 .. 199,999 only, no sections for lists the reader does not
// expect (their counts 0), the four receive limits after the friends. The export works from
// the live data and leaves the file image alone, so unsaved edits stay unsaved.
#include <string>
#include <vector>

#include "import/r610hb/r610hb_records.h"
#include "model/capacities.h"
#include "model/notice.h"
#include "model/records/channel.h"

namespace mod_610_data {

// The converters: every field the R610HB record shares by name with this program's record
// (a text cut to the R610HB width), with the exceptions each one names; everything else 0.
std::vector<R610HB_ChannelData> ConvertChannels(const std::array<ChannelData, kChannelSlots>& chs);
std::vector<R610HB_SelfCodeData> ConvertPersons(const std::array<SelfCodeData, kPersons>& persons);
std::vector<R610HB_Zone> ConvertZones(const std::array<Zone, kZones>& zones);
std::vector<R610HB_ScanList> ConvertScans(const std::array<ScanList, kScanLists>& scans);
R610HB_Tone5Data ConvertTone5(const Tone5Data& d);
R610HB_DTMFData ConvertDTMF(const DTMFData& d);
R610HB_Tone2Data ConvertTone2(const Tone2Data& d);
R610HB_Option ConvertOption(const Option& d);
R610HB_alert_Information ConvertAlert(const alert_Information& d);
// The one-touch group of a header: quick calls, status messages, the first 18 one-touch keys.
void ConvertOneKey(const DataHeadRecord& d, R610HB_DataHead& out);
R610HB_APRS_Information ConvertAPRS(const APRS_Information& d);
R610HB_Optional_Ex ConvertOptionEx(const Optional_Ex& d);

// The export header from a set: "R610HBE", "V102", the band mode and the converted groups.
R610HB_DataHead PrepareDcfData(const CodeplugData& d);

// What the layout cannot hold of a set: one line for each list whose entries in use the
// file leaves out (the database from place 200,001 on, and the lists the layout has no
// section for; of those a new codeplug fills, the entries that differ from it), naming the
// list and how many; empty when the file holds everything.
std::vector<std::string> DcfLosses(const CodeplugData& d);

// The whole file as bytes, or an empty vector with `error` set when it cannot be built (a
// contact that cannot be packed). `english` chooses packed contact sections.
std::vector<uint8_t> DcfBytes(const CodeplugData& d, bool english, std::string* error);

}  // namespace mod_610_data

namespace modexportdcf {

// An export of the live data as a .dcf file, prepared but not yet written.
struct DcfExport {
  // Text 302537 first; then "GetCurAllData_Error" with the reason when the data could not be
  // prepared (built stays false: nothing may be written).
  Notices notices;
  bool built = false;
  // When the layout cannot hold everything: the lists and counts it leaves out (or the texts
  // it changes) and the question whether to go on; empty when there is nothing to ask.
  std::string question;
  std::vector<uint8_t> bytes;   // the file; empty when it cannot be built (why says why)
  std::string why;
};
DcfExport PrepareDcfExport();

// Writes a prepared export to path, beside the target and renamed over it. True when written,
// with "Export File OK" in notes; otherwise text 99113 with the path and the reason, and an
// existing file at path stays as it was.
bool WriteDcfExport(const DcfExport& e, const std::string& path, Notices& notes);

}  // namespace modexportdcf
