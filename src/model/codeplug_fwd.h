#pragma once
// The codeplug aggregate by name, for headers that take a set by reference (model/codeplug.h
// defines it).
struct CodeplugData;
class CodeplugSnapshot;

// The live data and the file image. Both exist for the whole run, zero until the first new
// codeplug; their storage is taken once, in pages that the system provides on first touch.
// Not to be used from static initialisers of other files.
extern CodeplugData& Data;
extern CodeplugData& FileData;
