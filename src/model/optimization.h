#pragma once
// Record tables stored compacted: for each table the number of records in use, then only
// those records in ascending record number. RecordCounts holds the counts by a fixed table
// numbering:
//    0 CHs (4002)          6 RX_Contacts (500,000)   12 SMS11 (100)
//    1 Persons (250)       7 List44A (256)           13 PreSMSs (100)
//    2 Zones (250)         8 List44B (256)           14 FMs (101)
//    3 Scans (250)         9 List44C (256)           15 List52 (50,000, with List52Ext)
//    4 CBs (128)          10 SMS9 (100)              16 GCalls (250)
//    5 Contacts (10,000)  11 SMS10 (100)             17 Tone2_Decodes (16; counted only)
// Positions 18..99 are always 0.
#include <array>
#include <cstdint>
#include <string>

#include "model/codeplug_fwd.h"

namespace Mod_File_Optimization {

inline constexpr int kCountedTables = 18;
inline constexpr int kRestoredTables = 17;
// The .dcf layout counts the digital contact database only up to this position.
inline constexpr int32_t kDcfRxContacts = 200000;

extern std::array<int32_t, 100> RecordCounts;

// Sets all 100 counts to 0, then counts the records in use (Valid above 0) of each table of
// the file image; the digital contact database only in positions 0 .. 199,999. Returns how
// many database records in use that count leaves out (those from position 200,000 on), so
// that the caller can warn that the .dcf layout will not hold them.
int32_t CountUsedRecords(const CodeplugData& d = FileData);

// The capacity of table t (0 .. 17); 0 for any other t.
int32_t TableCapacity(int t);

struct RestoreResult {
  bool ok = true;
  int table = -1;          // the table that could not be restored
  int32_t position = -1;   // the record position in it (-1: its count)
  std::string message;
};

// Expects tables 0..16 of the set to hold, from position 0 on, RecordCounts(t) records in
// ascending ID order, and puts each record at the position its ID names (the List52Ext entry
// goes with its List52 record); the positions no record moves to end free, and every
// position is renumbered ID := position + 1. Everything is checked before anything moves: a
// count beyond its table (or negative), a record ID beyond its table, or IDs that are not in
// ascending order (a move would overwrite a record not yet placed) give ok = false, change
// nothing, and leave the error to the file reader.
RestoreResult RestoreOptimizedData(CodeplugData& d = FileData);

}  // namespace Mod_File_Optimization
