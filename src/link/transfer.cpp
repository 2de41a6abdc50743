#include "link/transfer.h"

#include <chrono>
#include <exception>
#include <map>
#include <thread>

#include "file/data_image.h"
#include "image/codec_all.h"
#include "image/comm.h"
#include "image/comm_log.h"
#include "link/block_plan.h"
#include "link/frames.h"
#include "link/radio_info.h"
#include "link/serial_port.h"
#include "link/transfer_view.h"
#include "lists/list_checks.h"
#include "model/current_file.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "model/notice.h"

namespace ModFun_Pro {

Transfer CommType = kNoTransfer;
int16_t CommStep = 0;
bool LastTransferOK = false;

namespace {

// What the transfer tells the person at the screen goes to the windows' view as it arises.
void Tell(int32_t text) { View().Tell({.text = text}); }
void Tell(Notice note) { View().Tell(note); }

// The model identity before the transfer asked the radio for its own, so that a failed
// transfer leaves the program's identity as it was.
std::string g_modelBefore;
std::string g_versionBefore;
bool g_identitySaved = false;

void RestoreIdentity() {
  if (!g_identitySaved) return;
  ModMain::CurModel = g_modelBefore;
  ModMain::CurModelVer = g_versionBefore;
}

void Log(const char* text) {
  if (Mod_Log::CommLogOn) Mod_Log::Log_AddText(text);
}

// The end of a successful codeplug read: the image becomes the live data. Data that cannot
// be decoded leave the live data, model and band as they were, and the read counts as
// failed.
void EndRead() {
  const ModComm::CodecResult decoded = ModComm::DecodeAllOrRestore();
  for (const Notice& n : decoded.failures) Tell(n);
  if (Mod_Log::CommLogOn) Mod_Log::Save_Log();
  if (!decoded) {
    RestoreIdentity();
    LastTransferOK = false;
    Tell(2006);
    return;
  }
  ModPreFile::IsNewFile = -1;
  ModPreFile::IsForeignFile = false;
  ModPreFile::CurFileName = ModPreFile::NewFileName;
  ModPreFile::GetCurAllData();
  // The radio keeps some values wider than the file can (auto-repeater offsets up to 260 MHz):
  // they are reset here and said, as an open does, rather than refused by the next save.
  const std::string reset = Mod_FileVersion::NormaliseLiveData();
  View().ShowListByData();
  Tell(2004);
  if (!reset.empty()) Tell({.detail = reset, .icon = UI::Icon::Warning});
}

void EndWrite() {
  if (Mod_Log::CommLogOn) Mod_Log::Save_Log();
  Tell(2005);
}

// The one table of transfer kinds.
std::map<Transfer, TransferKind>& Kinds() {
  static std::map<Transfer, TransferKind> kinds = [] {
    std::map<Transfer, TransferKind> k;
    k[kReadCodeplug] = TransferKind{2006, true, true, nullptr, nullptr, nullptr, EndRead, nullptr};
    k[kWriteCodeplug] = TransferKind{2007, true, true, nullptr, nullptr, nullptr, EndWrite, nullptr};
    k[kReadRadioInfo] =
        TransferKind{2008, true, false, nullptr, nullptr, nullptr, ModEMG::ShowRadioInformation, nullptr};
    // The picture transfer fills in its frames and its end.
    k[kReadPicture] =
        TransferKind{2006, false, false, nullptr, nullptr, nullptr, [] { Tell(2004); }, nullptr};
    k[kWritePicture] =
        TransferKind{2007, false, false, nullptr, nullptr, nullptr, [] { Tell(2005); }, nullptr};
    return k;
  }();
  return kinds;
}

// Steps 2 and 3: the kind's next frame.
void NextFrame() {
  const TransferKind& kind = TransferKindOf(CommType);
  if (kind.planned) ModCommFun::ReadNextBlock();
  else if (kind.next) kind.next();
}

}  // namespace

const TransferKind& TransferKindOf(Transfer commType) {
  static const TransferKind none;
  auto& kinds = Kinds();
  auto it = kinds.find(commType);
  return it == kinds.end() ? none : it->second;
}

void SetTransferKind(Transfer commType, TransferKind kind) { Kinds()[commType] = std::move(kind); }

bool OpenCommPort() {
  if (CommType < kReadCodeplug || CommType > kWritePicture) return false;
  CommStep = 0;
  g_modelBefore = ModMain::CurModel;
  g_versionBefore = ModMain::CurModelVer;
  g_identitySaved = true;
  if (Mod_Log::CommLogOn) {
    Mod_Log::Log_Clear();
    Mod_Log::Log_AddText("数字联系人：" + std::to_string(ModComm::CommObjSel[0]));
    Mod_Log::Log_AddText("其他数据：" + std::to_string(ModComm::CommObjSel[1]));
    Mod_Log::Log_AddText("打开串口");
  }
  using namespace Mod_basComm;
  CommPortHandle = OpenComm(CommPortNo);
  RecordCommHandle(CommPortHandle);
  Log("打开串口完毕");
  bool result = false;
  std::string reason = LastError();
  if (CommPortHandle != 0) {
    Log("设置串口");
    if (SetCommState(CommPortHandle, 921600, 8, 0, 0, 26)) {
      Log("设置串口完毕");
      result = true;
    } else {
      reason = LastError();
      Log("关闭串口");
      CloseComm();
    }
  }
  if (!result) Tell({.detail = PortErrorText(CommPortNo, reason)});
  SetCommTimeouts(CommPortHandle, 300, 300);
  CommPortOpen = true;
  return result;
}

bool CheckRadioModel() {
  const std::string& model = ModMain::CurModel;
  const std::string& version = ModMain::CurModelVer;
  bool ok = true;
  if (!((version == "V110" && model == "R440MB") || (version == "V100" && model == "R440MB2"))) {
    Tell(model != "R440MB" ? 99107 : 99110);
    ok = false;
  }
  const int16_t band = ModComm::RadioBandCode;
  if (CommType == ModFun_Pro::kWriteCodeplug && band != ModMain::BandType) {
    Tell(99111);
    ok = false;
  } else if (CommType == ModFun_Pro::kReadCodeplug && (band < 0 || band >= 19)) {
    // A band the program does not know would be adopted with the data: refused like a
    // radio of another band.
    Tell(99111);
    ok = false;
  }
  return ok;
}

void CommEnd(bool successful) {
  const Transfer type = CommType;
  try {
    View().CloseTransferDialogs();
    Mod_basComm::CloseComm();
    ModCommFun::CommWaiting = false;
    LastTransferOK = successful;
    const TransferKind& kind = TransferKindOf(type);
    if (!successful) {
      RestoreIdentity();
      if (kind.failText) Tell(kind.failText);
      if (kind.failed) kind.failed();
    } else if (kind.succeeded) {
      kind.succeeded();
    }
  } catch (const std::exception&) {
    Mod_basComm::CloseComm();
    LastTransferOK = false;
    Tell({.detail = "CommEnd_Error"});
  }
  g_identitySaved = false;
  Mod_basComm::TransferCancelled = false;
  CommType = kNoTransfer;
  CommStep = 0;
}

bool PrepareTransfer(Transfer commType) {
  LastTransferOK = false;
  Mod_basComm::TransferCancelled = false;
  CommType = commType;
  const bool codeplug = commType == ModFun_Pro::kReadCodeplug || commType == ModFun_Pro::kWriteCodeplug;
  if (codeplug && ModComm::CommObjSel[0] <= 0 && ModComm::CommObjSel[1] <= 0) {
    Tell(99022);
    CommType = kNoTransfer;
    return false;
  }
  if (commType == ModFun_Pro::kWriteCodeplug && ModComm::CommObjSel[1] >= 1) {
    // The radio cannot work without a radio ID, a contact, a zone and a roaming zone.
    const std::string empty = Mod_Check_List::EmptyRequiredListMessage();
    if (!empty.empty()) {
      Tell({.detail = empty});
      CommType = kNoTransfer;
      return false;
    }
  }
  if (!OpenCommPort()) {
    CommType = kNoTransfer;
    return false;
  }
  const TransferKind& kind = TransferKindOf(commType);
  const bool read = commType == ModFun_Pro::kReadCodeplug;
  if (kind.clearImage) {
    if (read) Log("初始化读取数据");
    ModComm::ClearCommData();
    if (read) Log("初始化读取数据完毕");
  }
  if (kind.planned) {
    if (read) Log("初始化读取优化");
    ModCommSpeed::InitBlockMap(commType);
    if (read) Log("初始化读取优化完毕");
  }
  if (kind.restart) kind.restart();
  return true;
}

bool RunTransfer(Transfer commType) {
  if (!PrepareTransfer(commType)) return false;
  ModCommFun::SendOnlineCommand();
  return LastTransferOK;
}

}  // namespace ModFun_Pro

namespace ModCommFun {

using ModFun_Pro::CommStep;
using ModFun_Pro::CommType;

void CommStepNext() {
  switch (CommStep) {
    case ModFun_Pro::kStepOnline:
      CommStep = ModFun_Pro::kStepIdentity;
      if (CommType == ModFun_Pro::kReadCodeplug || CommType == ModFun_Pro::kWriteCodeplug)
        ModFun_Pro::View().SetProgressValue(0);
      SendModelQuery();
      break;
    case ModFun_Pro::kStepIdentity:
      CommStep = ModFun_Pro::kStepRead;
      ModFun_Pro::NextFrame();
      break;
    case ModFun_Pro::kStepRead:
      ModFun_Pro::NextFrame();
      break;
    case ModFun_Pro::kStepWrite:
      if (CommType == ModFun_Pro::kWriteCodeplug) WriteNextBlock();
      break;
    case ModFun_Pro::kStepEndFailed:
      ModFun_Pro::CommEnd(false);
      ModFun_Pro::Tell(99005);
      break;
    case ModFun_Pro::kStepEndOK:
      ModFun_Pro::CommEnd(true);
      break;
    default:
      break;
  }
}

void SendOnlineCommand() {
  CommStep = ModFun_Pro::kStepOnline;
  ModFun_Pro::Log("发送联机指令");
  static constexpr uint8_t kProgram[] = {'P', 'R', 'O', 'G', 'R', 'A', 'M'};
  ModFun_Pro::SendFrame(kProgram, kOnlineReplyLen);
}

void SendModelQuery() {
  static constexpr uint8_t kQuery[] = {0x02};
  ModFun_Pro::SendFrame(kQuery, kIdentityReplyLen);
}

void ReadNextBlock() {
  using namespace ModCommSpeed;
  CommBlockAddr = NextBlock(CommBlockAddr + 16);
  if (CommBlockAddr >= 0) {
    if (IsProgressPass(CommType)) StepProgress();
    const auto frame = BuildReadFrame(static_cast<uint32_t>(CommBlockAddr));
    ModFun_Pro::SendFrame(frame, kReadReplyLen);
    return;
  }
  ModComm::CodecResult encoded;
  if (!NextPass(CommType, &encoded)) {
    FinishSession(true);
    return;
  }
  if (CommType == ModFun_Pro::kWriteCodeplug && CommPass == 1) {
    // The live data have just been encoded into the image: write them, or give up when
    // they could not be encoded.
    if (encoded) {
      CommStep = static_cast<int16_t>(CommStep + 1);
      CommStepNext();
    } else {
      for (const Notice& n : encoded.failures) ModFun_Pro::Tell(n);
      FinishSession(false);
    }
    return;
  }
  CommStepNext();
}

void WriteNextBlock() {
  using namespace ModCommSpeed;
  CommBlockAddr = NextBlock(CommBlockAddr + 16);
  if (CommBlockAddr >= 0) {
    if (IsProgressPass(CommType)) StepProgress();
    const uint32_t address = static_cast<uint32_t>(CommBlockAddr);
    const auto frame = BuildWriteFrame(address, ModComm::CommData().subspan(address).first<16>());
    ModFun_Pro::SendFrame(frame, 1);
    return;
  }
  if (NextPass(CommType)) CommStepNext();
  else FinishSession(true);
}

void FinishSession(bool successful) {
  CommStep = successful ? ModFun_Pro::kStepEndOK : ModFun_Pro::kStepEndFailed;
  SendEndCommand();
}

void SendEndCommand() {
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  static constexpr uint8_t kEnd[] = {'E', 'N', 'D'};
  ModFun_Pro::SendFrame(kEnd, 1);
}

void RestartSession() {
  const auto& kind = ModFun_Pro::TransferKindOf(CommType);
  if (kind.planned) ModCommSpeed::InitBlockMap(CommType);
  if (kind.restart) kind.restart();
  SendOnlineCommand();
}

}  // namespace ModCommFun
