#pragma once
// The unsaved-change test. There is no modification flag: the live data are compared with the
// file image, which equals them right after a new codeplug, a radio read, an open and a save.
//
// Compared: every field the user can change, which is every field that the data image stores
// and every field the old comparison covered, with these rules:
//  - list entries: Valid first; the other fields only for entries in use (Valid > 0), except
//    in the tables that are compared whole (auto-repeater offsets, 2-tone decode entries,
//    basic encryption codes, AES keys, zone fences, receive group lists, settings groups);
//  - member lists only up to their member count;
//  - texts cleaned (trailing blanks and what follows a zero character do not count);
//  - floating-point values as numbers;
//  - not compared: reserved fields, the data header (model, band mode, model version), the
//    working fields the program derives itself (a channel's contact and group list positions,
//    the one-touch keys' positions), the layout flags of the older files, the fields of the
//    message lists that the program keeps for itself, and MyFriend of the 10,000-entry
//    contact list (the file does not keep it there).
// The sets are first compared as blocks, so an unchanged codeplug costs one pass of block
// compares and only differing records are compared field by field.
#include "model/codeplug_fwd.h"

namespace ModPreFile {

// True when the live data differ from the file image in a compared field.
bool IsDataChanged();

// The same comparison between any two sets: true when they are equal in every compared field.
bool SameForChangeTest(const CodeplugData& live, const CodeplugData& image);

}  // namespace ModPreFile
