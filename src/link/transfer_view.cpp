#include "link/transfer_view.h"

namespace ModFun_Pro {
namespace {
TransferView g_none;
TransferView* g_view = nullptr;
}  // namespace

TransferView* InstallTransferView(TransferView* view) {
  TransferView* prev = g_view;
  g_view = view;
  return prev;
}

TransferView& View() { return g_view ? *g_view : g_none; }

}  // namespace ModFun_Pro
