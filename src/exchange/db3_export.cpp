#include "exchange/db3_export.h"

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>

#include "exchange/db3_tables.h"
#include "exchange/db3_writer.h"
#include "image/codec_contact.h"
#include "image/comm.h"
#include "image/contact_prepass.h"
#include "model/codeplug.h"
#include "model/model_identity.h"
#include "platform/ui.h"

namespace dbHelp {

std::string DbFileName;

Db3::Connection& DbConnection() {
  static Db3::Connection c;
  return c;
}

void OpenMemoryDb() {
  DbConnection().Close();
  DbConnection() = Db3::OpenMemory();
}

void CloseDb() { DbConnection().Close(); }

}  // namespace dbHelp

namespace Db3 {

namespace {

bool g_running = false;

void StopIfCancelled(ExportProgress* progress) {
  if (progress && progress->Cancelled()) throw ExportCancelled{};
}

// The progress of one run as the export steps see it: once the run said it cannot stop, a
// press of Cancel no longer counts, wherever the steps look.
class RunProgress final : public ExportProgress {
 public:
  explicit RunProgress(ExportProgress* shown) : shown_(shown) {}
  void SetProgress(double percent) override {
    if (shown_) shown_->SetProgress(percent);
  }
  bool Cancelled() override { return canStop_ && shown_ && shown_->Cancelled(); }
  void CannotStop() override {
    canStop_ = false;
    if (shown_) shown_->CannotStop();
  }

 private:
  ExportProgress* shown_;
  bool canStop_ = true;
};

// Marks a run; a second one is refused while it lasts.
class RunGuard {
 public:
  RunGuard() { g_running = true; }
  ~RunGuard() { g_running = false; }
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;
};

// The statements of one transaction, prepared once per table.
class Writers {
 public:
  explicit Writers(const Connection& db) : db_(db) {}
  TableWriter& operator[](const Table& t) {
    auto it = w_.find(&t);
    if (it == w_.end()) it = w_.emplace(&t, std::make_unique<TableWriter>(db_, t)).first;
    return *it->second;
  }
  // Each record of the list into each of the tables, record by record (the tables of a record
  // and of its member lists).
  template <class R, std::size_t N>
  void WriteEach(const std::array<R, N>& records, std::initializer_list<const Table*> tables) {
    for (const R& r : records)
      for (const Table* t : tables) (*this)[*t].Write(r);
  }

 private:
  const Connection& db_;
  std::map<const Table*, std::unique_ptr<TableWriter>> w_;
};

// The tables of the schema, created in one transaction.
void CreateTables(const Connection& db, std::span<const Table* const> schema) {
  db.Exec("begin", "Beginning the transaction of the tables");
  for (const Table* t : schema) {
    db.Exec(t->create, std::string("Creating the table ") + t->name);
    if (t == &T_machine) {
      MachineRow row{ModMain::BandType, {}};
      row.type.Set(std::u16string_view(u"R440MB"));
      TableWriter(db, T_machine).Write(row);
    } else if (t == &T_android_metadata) {
      LocaleRow row{};
      row.locale.Set(std::u16string_view(u"en_US"));
      TableWriter(db, T_android_metadata).Write(row);
    }
  }
  db.Exec("commit", "Committing the tables");
}

// The whole command of either dialog.
template <class Create, class Insert>
ExportResult RunExport(ExportProgress* progress, Notices& notes, Create create, Insert insert) {
  if (g_running) return ExportResult::Busy;
  RunGuard guard;

  UI::FileDialog fd;
  fd.save = true;
  fd.filter = "(*.db3)";
  fd.defaultName = dbHelp::DbFileName;
  const std::optional<std::string> chosen = UI::Current().ChooseFile(fd);
  if (!chosen || chosen->empty()) return ExportResult::Cancelled;
  dbHelp::DbFileName = *chosen;

  try {
    dbHelp::OpenMemoryDb();
    const Connection& db = dbHelp::DbConnection();
    RunProgress run(progress);
    create(db);
    insert(db, &run);
    // A press of Cancel during the last rows is still honoured: nothing is on the disk yet.
    StopIfCancelled(&run);
    SaveToFile(db, dbHelp::DbFileName);
  } catch (const ExportCancelled&) {
    dbHelp::CloseDb();
    return ExportResult::Cancelled;
  } catch (const Db3Failure& f) {
    dbHelp::CloseDb();
    notes.push_back({0, std::string(kExportFailedText) + "\r\n" + f.step + "\r\n" + f.reason, UI::Icon::Critical});
    return ExportResult::Failed;
  } catch (const std::exception& e) {
    dbHelp::CloseDb();
    notes.push_back({0, std::string(kExportFailedText) + "\r\n" + e.what(), UI::Icon::Critical});
    return ExportResult::Failed;
  }
  // The database in memory is of no further use; its memory goes back now.
  dbHelp::CloseDb();
  notes.push_back({0, kExportOkText});
  return ExportResult::Written;
}

}  // namespace

bool ExportRunning() { return g_running; }

}  // namespace Db3

namespace DataExport {

using namespace Db3;

void createDatabase(const Connection& db) { CreateTables(db, FullSchema()); }

void insert_Order_Code(const Connection& db) {
  using namespace ModComm;
  // What the contact pre-pass and encoder refuse becomes part of the export's one failure
  // message.
  if (const CodecResult r = PrepareContactData(); !r)
    throw Db3Failure("Rebuilding the contact order (PrepareContactData)", r.Lines());
  if (const CodecResult r = SetCommDataByContact(); !r)
    throw Db3Failure("Sorting the contact order (SetCommDataByContact)", r.Lines());
  TableWriter w(db, T_Order_Code);
  const int32_t n = std::clamp<int32_t>(OrderCodeCount, 0, static_cast<int32_t>(kOrderCodeEntries));
  for (int32_t p = 0; p < n; ++p) {
    const OrderCodeRow row{Order_Code[static_cast<std::size_t>(p)], Order_Code_Index[static_cast<std::size_t>(p)]};
    w.Write(row);
  }
}

void insert_data(const Connection& db, ExportProgress* progress) {
  // Each step shows its progress and gives the windows their turn (a press of Cancel is seen
  // there); until the contact lookup table is rebuilt, a cancelled progress stops the export.
  RunProgress run(progress);
  const auto at = [progress, &run](double v) {
    if (!progress) return;
    run.SetProgress(v);
    UI::Yield();
    StopIfCancelled(&run);
  };
  db.Exec("begin", "Beginning the transaction of the rows");
  {
    Writers w(db);
    CodeplugData& d = Data;
    DataHeadRecord& head = d.DataHead;

    {
      TableWriter& t = w[T_ChannelData];
      for (const ChannelData& ch : d.CHs)
        if (ch.Valid > 0) t.Write(ch);
    }
    at(20);
    w.WriteEach(d.Zones, {&T_zones, &T_zoness});
    at(21);
    w[T_option].Write(head.OptionData);
    w[T_option_key].Write(head.OptionData);
    at(22);
    w[T_Optional_Ex].Write(d.OptionalExData);
    at(23);
    for (std::size_t k = 0; k < kToneTipSteps; ++k) {
      w[T_ToneTip_S].Write(d.ToneTip_S[k]);
      w[T_ToneTip_E].Write(d.ToneTip_E[k]);
      w[T_ToneTip_O].Write(d.ToneTip_O[k]);
    }
    at(24);
    w[T_Talk_Alias].Write(d.TalkAliasData);
    at(25);
    for (const Table* t : {&T_APRS_Information, &T_APRS_Information_DigiAprsSlot, &T_APRS_Information_DigiUpChan,
                           &T_APRS_Information_DigiUpId1, &T_APRS_Information_DigiUpAttr1})
      w[*t].Write(d.AprsData);
    at(26);
    w.WriteEach(d.Scans, {&T_ScanList, &T_ScanList_ScanSetting, &T_ScanList_ChannelList2,
                          &T_ScanList_ChannelList2_Zone_Index, &T_ScanList_ChannelList2_CH_Index});
    at(28);
    w[T_Fmdata].WriteAll(d.FMs);
    at(29);
    w[T_Contacts].WriteAll(d.Contacts);
    at(59);
    w.WriteEach(d.GCalls, {&T_GCall_List, &T_GCall_List_G_Call});
    at(60);
    // The rebuild compacts the live lists for good: from here on the export runs to its end.
    run.CannotStop();
    insert_Order_Code(db);
    at(61);
    w[T_Wander_Channel].WriteAll(d.WanderCHs);
    at(62);
    w.WriteEach(d.RomaZones, {&T_Cur_RomaZones, &T_Cur_RomaZonesList});
    at(63);
    w[T_EMG_Code32s].WriteAll(d.EMG_Code32s);
    at(64);
    w[T_emg_codes].WriteAll(d.EMG_Codes);
    at(65);
    w[T_QiuckCall].WriteAll(head.QuickCallList);
    w[T_StatusInformation].WriteAll(head.StatusInfoList);
    w[T_OneKeys].WriteAll(head.OneKeyList);
    at(70);
    w[T_SelfCodeData].WriteAll(d.Persons);
    at(72);
    w[T_SMSData].WriteAll(d.PreSMSs);
    at(74);
    w.WriteEach(d.GCalls, {&T_GroupCallS_64, &T_GroupCallS_64_list});
    at(76);
    w[T_CommunicationUnit].WriteAll(d.CBs);
    at(78);
    const Tone2Data& t2 = head.Tone2SetData;
    w[T_Tone2Data].Write(t2);
    w[T_tone2inf].WriteAll(t2.Inf);
    w[T_Tone2_Decode].WriteAll(d.Tone2_Decodes);
    at(81);
    const Tone5Data& t5 = head.Tone5SetData;
    w[T_Tone5Data].Write(t5);
    w[T_Tone5Infomation2].WriteAll(t5.InfoCode);
    w[T_Tone5InfoStart].Write(t5.Tone5InfoStart);
    w[T_Tone5InfoEnd].Write(t5.Tone5InfoEnd);
    w[T_Tone5Info].WriteAll(t5.Info);
    w[T_CurTone5DefineTS].Write(t5);
    at(86);
    const DTMFData& dt = head.DTMFSetData;
    w[T_DTMFData].Write(dt);
    w[T_DTMFEncInfo].WriteAll(dt.DTMFEncInfo);
    w[T_DTMFEncStart].Write(dt.DTMFEncStart);
    w[T_DTMFEncEnd].Write(dt.DTMFEncEnd);
    w[T_DTMFKill].Write(dt.DTMFKill);
    w[T_DTMFStun].Write(dt.DTMFStun);
    at(91);
    w[T_alert_Information].Write(head.AlertData);
    w[T_alert_Information_contact].Write(head.AlertData.AlarmContact);
    at(96);
  }
  db.Exec("commit", "Committing the rows");
}

ExportResult cmdCommand1_Click(ExportProgress* progress, Notices& notes) {
  return RunExport(progress, notes, createDatabase, insert_data);
}

}  // namespace DataExport

namespace DataExport1 {

using namespace Db3;

void createDatabase(const Connection& db) { CreateTables(db, ContactsSchema()); }

void insert_data(const Connection& db, ExportProgress* progress) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kYieldEvery = std::chrono::milliseconds(50);
  db.Exec("begin", "Beginning the transaction of the rows");
  {
    TableWriter w(db, T_DigitContacts);
    // Free entries hold no storage and are never exported: walk the stored ones only.
    const RxContactList& rx = Data.RX_Contacts;
    const std::size_t end = rx.StoredEnd();
    const auto exported = [&](std::size_t i) -> const Contact* {
      const Contact* c = rx.Find(i);
      return c && c->Valid == 1 ? c : nullptr;
    };
    std::size_t n = 0;
    for (std::size_t i = 0; i < end; ++i) n += exported(i) != nullptr;
    std::size_t k = 0;
    Clock::time_point last = Clock::now();
    for (std::size_t i = 0; i < end; ++i) {
      const Contact* c = exported(i);
      if (!c) continue;
      w.Write(*c);
      ++k;
      // The clock is read every 1,024 rows, the windows get their turn every 50 ms; a press of
      // Cancel they saw stops the rows there.
      if ((k & 1023) == 0 && k < n) {
        const Clock::time_point now = Clock::now();
        if (now - last >= kYieldEvery) {
          if (progress) progress->SetProgress(static_cast<double>(k) * 100.0 / static_cast<double>(n));
          UI::Yield();
          last = now;
        }
        StopIfCancelled(progress);
      }
    }
    if (n > 0 && progress) progress->SetProgress(100.0);
  }
  db.Exec("commit", "Committing the rows");
}

ExportResult cmdCommand1_Click(ExportProgress* progress, Notices& notes) {
  return RunExport(progress, notes, createDatabase, insert_data);
}

}  // namespace DataExport1
