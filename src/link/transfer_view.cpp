#include "link/transfer_view.h"

#include "image/comm_log.h"

namespace ModFun_Pro {
namespace {
TransferView g_none;
TransferView* g_view = nullptr;
}  // namespace

TransferView* InstallTransferView(TransferView* view) {
  TransferView* prev = g_view;
  g_view = view;
  // The communication log is kept during transfers: what it has to say goes to their view.
  Mod_Log::Teller tell = nullptr;
  if (view) tell = [](const Notice& note) { View().Tell(note); };
  Mod_Log::TellTo(tell);
  return prev;
}

TransferView& View() { return g_view ? *g_view : g_none; }

}  // namespace ModFun_Pro
