#pragma once
// The digital contact database of a codeplug set (CodeplugData::RX_Contacts): 500,000
// contacts held by use, in chunks (model/chunked_list.h), and the blank records its free
// positions read as. Codeplug::RX_Contacts(Data) reaches the live list without the whole
// aggregate (model/codeplug.h).
#include <cstddef>
#include <cstdint>

#include "model/capacities.h"
#include "model/chunked_list.h"
#include "model/codeplug_fwd.h"
#include "model/records/contact.h"

// The free record of a digital contact position: empty texts, ID and Code the record number.
Contact FreeContactRecord(std::size_t index);

// Blank records of the contact database: kind 0 all zero (the state at start-up), kind 1 the
// free record of each position (a new codeplug).
struct ContactBlank {
  static constexpr uint8_t kZero = 0;
  static constexpr uint8_t kFree = 1;
  static void Fill(Contact* out, std::size_t first, std::size_t n, uint8_t kind);
};
inline constexpr std::size_t kRxChunk = 1024;   // entries per chunk (about 200 KB)
using RxContactList = ChunkedList<Contact, kRxContacts, kRxChunk, ContactBlank>;

namespace Codeplug {
RxContactList& RX_Contacts(CodeplugData& d);
const RxContactList& RX_Contacts(const CodeplugData& d);
}  // namespace Codeplug
