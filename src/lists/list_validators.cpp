/*
 * Checks 1-based code numbers against the live signalling data and returns either the number
 * itself or 0, never a substitute code as the kept-or-first validators do.
 */
#include "lists/list_validators.h"

#include "model/codeplug_access.h"
#include "model/records/data_head.h"

namespace Mod_List_Fun {

int16_t GetValidDtmfId(int16_t id) {
  const auto& codes = Codeplug::DataHead(Data).DTMFSetData.DTMFEncInfo;
  // Rejecting numbers below 1 first keeps id - 1 from becoming a huge index once it is converted
  // to an unsigned type.
  if (id < 1 || static_cast<std::size_t>(id) > codes.size()) return 0;
  return codes[static_cast<std::size_t>(id - 1)].Length > 0 ? id : 0;
}

int16_t GetValid2ToneId(int16_t id) {
  const auto& entries = Codeplug::DataHead(Data).Tone2SetData.Inf;
  if (id < 1 || static_cast<std::size_t>(id) > entries.size()) return 0;
  return entries[static_cast<std::size_t>(id - 1)].Valid > 0 ? id : 0;
}

int16_t GetValid5ToneId(int16_t id) {
  const auto& entries = Codeplug::DataHead(Data).Tone5SetData.Info;
  if (id < 1 || static_cast<std::size_t>(id) > entries.size()) return 0;
  return entries[static_cast<std::size_t>(id - 1)].Valid > 0 ? id : 0;
}

}  // namespace Mod_List_Fun
