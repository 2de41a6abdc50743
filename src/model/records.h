#pragma once
// The record types of the codeplug: the list records, the settings records with their
// signalling, alarm and one-touch groups, and the radio information record.
//
// Every record is a plain fixed-size struct (trivially copyable, standard layout, no heap
// member), so that whole arrays copy as blocks and half a million contacts cost no
// allocation. Fields are declared in the order in which a record is stored whole
// (model/stored_form.h describes that form); the in-memory layout may contain padding,
// which no operation reads.
//
// Widths: int16_t for 16-bit values, int32_t for 32-bit values, uint8_t for bytes, double
// and float for the floating-point values. Texts are FixedText<N>; spans that no operation
// interprets are std::array<uint8_t, n> named reserved1, reserved2, ... and are carried
// unchanged.
//
// Conventions shared by the list records: an entry is in use when Valid > 0; ID is the
// record number (position + 1) where the record has one; references to other lists are
// 0-based positions, 1-based record numbers (0 none) or member lists (a count followed by
// 0-based positions, empty slots -1), as stated at each field.
//
// Each kind of record has its own header under model/records/ (model/records/fwd.h names
// them all); a file includes the ones it uses. This header includes every one of them.
#include "model/records/aprs.h"
#include "model/records/channel.h"
#include "model/records/contact.h"
#include "model/records/data_head.h"
#include "model/records/lists.h"
#include "model/records/radio_info.h"
#include "model/records/settings.h"
#include "model/records/signalling.h"
