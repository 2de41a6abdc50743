// The phone-app database exports, checked by reading the written files with sqlite3 itself:
// the schema, the row counts, stored values with their types, the contact order table and
// the compaction it brings, the contacts-only file, and the failures that must keep an old
// file and show no success message.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/db3_export.h"
#include "exchange/db3_tables.h"
#include "exchange/db3_writer.h"
#include "image/comm.h"
#include "image/contact_prepass.h"
#include "model/codeplug_access.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/records/aprs.h"
#include "model/records/channel.h"
#include "model/records/data_head.h"
#include "model/records/lists.h"
#include "model/rx_contacts.h"
#include "platform/safe_save.h"
#include "support/scripted_ui.h"
#include "support/full_codeplug.h"
#include "platform/ui_show.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using Db3::ExportResult;

// The CREATE texts of the 57 tables in creation order, as the phone application expects them.
const std::vector<std::pair<std::string, std::string>> kExpectedSchema = {
#include "db3_expected_schema.inc"
};

// A written file, opened read-only.
class DbFile {
 public:
  // Read-only access can neither create a missing file nor change the one under test. A failed
  // open is recorded and the test goes on. The object owns the handle, so it must not be copied:
  // two destructors would close the same one.
  explicit DbFile(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) ADD_FAILURE() << path;
  }
  ~DbFile() { sqlite3_close(db_); }
  // Every row of a query, its columns joined by "|".
  std::vector<std::string> Rows(const std::string& sql) const {
    // Gives an empty list both for a query without rows and for one that cannot be prepared; the
    // second case also records a failure with the text from SQLite.
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
      return out;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        if (c) row += "|";
        const unsigned char* t = sqlite3_column_text(st, c);
        // Values are read as text, so 5 and '5' look alike here. Queries that care about the
        // stored type wrap the column in quote().
        row += t ? reinterpret_cast<const char*>(t) : "NULL";
      }
      out.push_back(row);
    }
    // The statement has to go before the database is closed, since sqlite3_close refuses while one
    // is still open.
    sqlite3_finalize(st);
    return out;
  }
  std::string One(const std::string& sql) const {
    auto r = Rows(sql);
    // A missing row becomes a text that differs from an empty value, so the comparison fails
    // readably instead of reading past the end.
    return r.empty() ? "<no row>" : r.front();
  }
  long Count(const std::string& table) const { return std::stol(One("select count(*) from " + table)); }

 private:
  sqlite3* db_ = nullptr;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Records what the progress was set to.
struct Progress : Db3::ExportProgress {
  // Keeps the whole sequence, so a test can check the last value or that the bar was never moved.
  std::vector<double> values;
  void SetProgress(double p) override { values.push_back(p); }
};

// Message boxes that also note whether the target file existed when they were shown.
class WatchingUI : public UI::ScriptedUI {
 public:
  std::string watched;
  std::vector<bool> fileExisted;
  UI::Answer MsgBox(const std::string& text, UI::Buttons b, UI::Icon i, const std::string& t) override {
    // Looked up before the message is passed on, so the entry tells the state of the disk at the
    // moment of the message. With no watched path it is false.
    fileExisted.push_back(!watched.empty() && fs::exists(watched));
    return ScriptedUI::MsgBox(text, b, i, t);
  }
};

class Db3ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      // The isolated folders are needed only while identity and data are set up and are gone when
      // the test body starts.
      TestSupport::IsolatedFolders folders;
      ModMain::InitModelIdentity();
      ModInitData::InitAllData();
    }
    ModComm::CommObjSel[0] = 0;
    ModComm::CommObjSel[1] = 1;
    ModComm::ClearCommData();
    // Taken after InitModelIdentity, so TearDown returns to the value that set-up produced and not
    // to the one before it.
    bandBefore_ = ModMain::BandType;
  }
  void TearDown() override {
    ModMain::BandType = bandBefore_;
    ModComm::CommObjSel[0] = 0;
    ModComm::CommObjSel[1] = 1;
  }

  // The export command the way its window runs it: what it hands back is shown afterwards.
  ExportResult Shown(Db3::ExportResult (*command)(Db3::ExportProgress*, Notices&)) {
    // The command only collects its messages. They are shown after it has returned, which is how
    // the tests can expect the file to be in place by then.
    Notices notes;
    const ExportResult r = command(&progress_, notes);
    UI::Show(notes);
    return r;
  }
  ExportResult RunFull(const std::string& path) {
    ui_.watched = path;
    // The path is queued as the answer to the save dialog, so each call must lead to exactly one
    // dialog or the next test step gets the wrong answer.
    ui_.files.push_back(path);
    return Shown(DataExport::cmdCommand1_Click);
  }
  ExportResult RunContacts(const std::string& path) {
    ui_.watched = path;
    ui_.files.push_back(path);
    return Shown(DataExport1::cmdCommand1_Click);
  }

  // Sets only these four fields; the others keep what the record held, so tests set a city or an
  // unusual Valid after this call.
  static void UseContact(Contact& c, int32_t code, int16_t callType, const char* name) {
    c.Valid = 1;
    c.Code = code;
    c.Call_Type = callType;
    TestSupport::SetText(c.Name, name);
  }

  TestSupport::ScratchDir dir_;
  WatchingUI ui_;
  Progress progress_;
  int16_t bandBefore_ = 0;
};

std::string AsSqliteKeepsIt(const std::string& create) {
  // SQLite keeps the text of a CREATE statement but normalises its beginning: "create  table
  // DigitContacts(" comes back as "CREATE TABLE DigitContacts(". The anchor leaves the rest of the
  // text alone.
  return std::regex_replace(create, std::regex("^create +table +"), "CREATE TABLE ");
}

TEST_F(Db3ExportTest, NewCodeplugGivesTheSchemaInOrderAndEveryTableItsRows) {
  const std::string path = dir_ / "new.db3";
  // Counted from the live data, since what a new codeplug contains is decided by InitAllData and
  // not by this test.
  long usedChannels = 0, usedContacts = 0;
  for (const ChannelData& ch : Codeplug::CHs(Data)) usedChannels += ch.Valid > 0;
  for (const Contact& c : Codeplug::Contacts(Data)) usedContacts += c.Valid > 0;

  ASSERT_EQ(RunFull(path), ExportResult::Written);
  ASSERT_EQ(ui_.Texts(), std::vector<std::string>{Db3::kExportOkText});
  EXPECT_TRUE(ui_.fileExisted.at(0)) << "the completion message comes once the file is in place";

  DbFile db(path);
  const auto master = db.Rows("select name, sql from sqlite_master order by rowid");
  // Stops here on a wrong number of tables, because the loop below indexes both lists together.
  ASSERT_EQ(master.size(), kExpectedSchema.size());
  for (std::size_t i = 0; i < master.size(); ++i)
    EXPECT_EQ(master[i], kExpectedSchema[i].first + "|" + AsSqliteKeepsIt(kExpectedSchema[i].second)) << i;

  // ChannelData and Order_Code have one row for each entry in use; lists such as zones are written
  // at full size. The member tables are products: 250 zones by 250 slots give 62500, 250 scan
  // lists by 50 give 12500, 250 groups by 64 give 16000, and 64 roaming zones by 64 give 4096.
  const std::vector<std::pair<std::string, long>> counts = {
      {"ChannelData", usedChannels}, {"zones", 250}, {"zoness", 62500}, {"option", 1}, {"option_key", 20},
      {"Optional_Ex", 1}, {"ToneTip_S", 5}, {"ToneTip_E", 5}, {"ToneTip_O", 5}, {"Talk_Alias", 1},
      {"APRS_Information", 1}, {"APRS_Information_DigiAprsSlot", 8}, {"APRS_Information_DigiUpChan", 8},
      {"APRS_Information_DigiUpId1", 8}, {"APRS_Information_DigiUpAttr1", 8}, {"ScanList", 250},
      {"ScanList_ScanSetting", 250}, {"ScanList_ChannelList2", 250}, {"ScanList_ChannelList2_Zone_Index", 12500},
      {"ScanList_ChannelList2_CH_Index", 12500}, {"Fmdata", 101}, {"Contacts", 10000}, {"GCall_List", 250},
      {"GCall_List_G_Call", 16000}, {"Order_Code", usedContacts}, {"Wander_Channel", 250}, {"Cur_RomaZones", 64},
      {"Cur_RomaZonesList", 4096}, {"EMG_Code32s", 255}, {"emg_codes", 32}, {"QiuckCall", 4},
      {"StatusInformation", 32}, {"OneKeys", 24}, {"SelfCodeData", 250}, {"SMSData", 100},
      {"GroupCallS_64", 250}, {"GroupCallS_64_list", 16000}, {"CommunicationUnit", 128}, {"Tone2Data", 1},
      {"tone2inf", 24}, {"Tone2_Decode", 16}, {"Tone5Data", 1}, {"Tone5Infomation2", 16}, {"Tone5InfoStart", 1},
      {"Tone5InfoEnd", 1}, {"Tone5Info", 100}, {"CurTone5DefineTS", 16}, {"DTMFData", 1}, {"DTMFEncInfo", 16},
      {"DTMFEncStart", 1}, {"DTMFEncEnd", 1}, {"DTMFKill", 1}, {"DTMFStun", 1}, {"alert_Information", 1},
      {"alert_Information_contact", 1}, {"machine", 1}, {"android_metadata", 1}};
  // Makes sure that no table of the schema is left without an expected count.
  ASSERT_EQ(counts.size(), kExpectedSchema.size());
  for (const auto& [table, n] : counts) EXPECT_EQ(db.Count(table), n) << table;

  EXPECT_EQ(db.One("select quote(id), quote(type) from machine"), std::to_string(ModMain::BandType) + "|'R440MB'");
  EXPECT_EQ(db.One("select quote(locale) from android_metadata"), "'en_US'");
  // Never-set encryption codes keep their default, as integers.
  EXPECT_EQ(db.One("select quote(Code_N), quote(Code_E) from emg_codes where rowid = 32"), "65535|65535");
  EXPECT_EQ(db.One("select typeof(RX_Fre) from ChannelData limit 1"), "real");
  // The full export ends its bar at 96, unlike the contacts-only export, which ends at 100.
  EXPECT_EQ(progress_.values.back(), 96);
}

// A fixture codeplug with a recognisable value in every table; each case reads one stored
// value back with quote(), which shows its type as well (text quoted, a real with a point).
TEST_F(Db3ExportTest, FixtureValuesAreStoredWithTheTypesTheirTextWouldGive) {
  CodeplugData& d = Data;
  DataHeadRecord& h = Codeplug::DataHead(d);
  // Has to reappear as the id of the machine table. TearDown restores the global.
  ModMain::BandType = 5;
  Codeplug::CHs(d)[0].Valid = 1;
  Codeplug::CHs(d)[0].RX_Fre = 438.5;
  Codeplug::CHs(d)[0].Call_ID_Index = -1;
  // Holds a double quote, a comma and an apostrophe. The expected text has the apostrophe twice
  // because quote() doubles it.
  Codeplug::CHs(d)[0].Name.Set(std::u16string_view(u"A \"q\",b'c"));
  Codeplug::CHs(d)[1].Valid = 1;
  Codeplug::CHs(d)[1].RX_Fre = 145.0;
  Codeplug::CHs(d)[1].Name.Set(std::u16string_view(u"ABCDEFGHIJKLMNOP"));
  Codeplug::CHs(d)[4001].Valid = 1;
  Codeplug::CHs(d)[4001].msg_rec = 200;
  Codeplug::Zones(d)[0].ZoneName.Set(std::u16string_view(u"Zürich 北京"));
  Codeplug::Zones(d)[0].CH_Count = 3;
  Codeplug::Zones(d)[0].CH_Index[0] = 5;
  // The export writes the slots as they stand: the gap stays between 5 and 7 and is not packed
  // away.
  Codeplug::Zones(d)[0].CH_Index[1] = -1;
  Codeplug::Zones(d)[0].CH_Index[2] = 7;
  h.OptionData.VfoScanFreq0 = 438.1125;
  h.OptionData.VfoScanFreq1 = 136;
  h.OptionData.Password_Char.Set(std::string_view("12345678"));
  h.OptionData.pf[19] = 7;
  Codeplug::GpsExampleText(d).ClearNul();
  Codeplug::OptionalExData(d).AutoRepFreq0 = 0.6;
  // The sum is not exactly 0.3 in binary, but its text of fifteen digits is, and the file must
  // hold that value.
  Codeplug::OptionalExData(d).AutoRepFreq1 = 0.1 + 0.2;
  Codeplug::OptionalExData(d).comVersion = 9;
  Codeplug::ToneTip_E(d)[2] = ToneTip{1200, 50};
  // The trailing blanks are not exported, so 'Alias' is expected. In the same way the single blank
  // in GpsTable becomes an empty text.
  Codeplug::TalkAliasData(d).ExTxTalkAliasName.Set(std::string_view("Alias   "));
  // Digits only, and expected back as the integer 123456, while the digits of Password_Char are
  // expected as text. The result depends on the column, not on what the value looks like.
  Codeplug::AprsData(d).DestAdd.Set(std::string_view("123456"));
  Codeplug::AprsData(d).SourceAdd.Set(std::string_view("BG7ABC"));
  Codeplug::AprsData(d).GpsTable.Set(std::string_view(" "));
  Codeplug::AprsData(d).AprsTxFreq = 144.39;
  Codeplug::AprsData(d).DigiUpId1[7] = 99;
  Codeplug::Scans(d)[3].Name.Set(std::string_view("Scan 4"));
  Codeplug::Scans(d)[3].Scn_PriorityCH1 = 12;
  // The last of the 50 slots of scan list 4, hence row 4 * 50 = 200 of the member table.
  Codeplug::Scans(d)[3].CH_Index[49] = 321;
  Codeplug::FMs(d)[100].RxFre = 87.5;
  Codeplug::WanderCHs(d)[9] = Wander_Channel{1, 438.5, 430.5, 3, 1, {}};
  Codeplug::RomaZones(d)[1].RomaCH_Count = 2;
  Codeplug::RomaZones(d)[1].RomaCH_Index[1] = 9;
  Codeplug::EMG_Code32s(d)[254].EMG_Key.Set(std::string_view("00112233445566778899AABBCCDDEEFF"));
  Codeplug::EMG_Codes(d)[4] = EMG_Code{1, 2};
  h.QuickCallList[3] = QiuckCall{1, 3};
  h.StatusInfoList[0].Valid = 1;
  h.StatusInfoList[0].ID = 1;
  h.StatusInfoList[0].Content.Set(std::string_view("Busy"));
  // Too large for 16 bits, so a narrowing on the way to the file would show.
  h.OneKeyList[23].CallList = 70000;
  Codeplug::Persons(d)[0].Name.Set(std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  Codeplug::PreSMSs(d)[99].Size = 1.5;
  Codeplug::PreSMSs(d)[99].Context.Set(std::string_view("See you, \"soon\""));
  h.Tone2SetData.Decode_FirstTone = 1000.5;
  h.Tone2SetData.Inf[0].FirstTone = 1200;
  Codeplug::Tone2_Decodes(d)[15].SecondTone = 2000.25;
  h.Tone5SetData.UncodeTones2.Set(std::string_view("12345"));
  h.Tone5SetData.InfoCode[15].ToneCount = 13;
  h.Tone5SetData.Tone5InfoStart.ToneLong = 70;
  h.Tone5SetData.Tone5InfoEnd.Tones.Set(std::string_view("0123"));
  h.Tone5SetData.Info[99].ID = 100;
  h.Tone5SetData.CurTone5DefineTS[0] = 2885;
  h.DTMFSetData.DTMFID.Set(std::string_view("123"));
  h.DTMFSetData.DTMFEncInfo[15].Code.Set(std::string_view("0123456789ABCDEF"));
  h.DTMFSetData.DTMFKill.Length = 4;
  h.AlertData.SMS_Str.Set(std::string(250, 'x'));
  h.AlertData.AlarmContact.Code = 1234567;

  const std::string path = dir_ / "fixture.db3";
  ASSERT_EQ(RunFull(path), ExportResult::Written);
  DbFile db(path);
  const std::string x250 = "'" + std::string(250, 'x') + "'";
  // Many cases read the last element of a list, such as pf[19] in row 20, so a shift or a missing
  // row changes the result. Whole numbers show the column type: a frequency of 145 reads 145.0, a
  // count of 3 reads 3.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"select quote(RX_Fre), quote(Name), quote(Call_ID_Index) from ChannelData where ID = 1",
       "438.5|'A \"q\",b''c'|-1"},
      {"select quote(RX_Fre), quote(Name) from ChannelData where ID = 2", "145.0|'ABCDEFGHIJKLMNOP'"},
      {"select quote(msg_rec) from ChannelData where ID = 4002", "200"},
      {"select quote(ZoneName), quote(CH_Count) from zones where ID = 1", "'Zürich 北京'|3"},
      {"select group_concat(CH_Index) from (select CH_Index from zoness where zoneId = 1 limit 3)", "5,-1,7"},
      {"select quote(VfoScanFreq0), quote(VfoScanFreq1), quote(Password_Char), quote(GpsExampleText) from option",
       "438.1125|136.0|'12345678'|''"},
      {"select quote(pf) from option_key where rowid = 20", "7"},
      {"select quote(AutoRepFreq0), quote(AutoRepFreq1), quote(comVersion) from Optional_Ex", "0.6|0.3|9"},
      {"select quote(Freq), quote(Time) from ToneTip_E where rowid = 3", "1200|50"},
      {"select quote(ExTxTalkAliasName) from Talk_Alias", "'Alias'"},
      {"select quote(DestAdd), quote(SourceAdd), quote(GpsTable), quote(AprsTxFreq) from APRS_Information",
       "123456|'BG7ABC'|''|144.39"},
      {"select quote(DigiUpId1) from APRS_Information_DigiUpId1 where rowid = 8", "99"},
      {"select quote(Name) from ScanList where ID = 4", "'Scan 4'"},
      {"select quote(Scn_PriorityCH1) from ScanList_ScanSetting where ScanList_id = 4", "12"},
      {"select quote(CH_Index) from ScanList_ChannelList2_CH_Index where rowid = 200", "321"},
      {"select quote(RxFre) from Fmdata where rowid = 101", "87.5"},
      {"select quote(RX_Freq), quote(TX_Freq), quote(CC) from Wander_Channel where rowid = 10", "438.5|430.5|3"},
      {"select quote(RomaCH_Count) from Cur_RomaZones where ID = 2", "2"},
      {"select quote(RomaCH_Index) from Cur_RomaZonesList where ID = 2 limit 1 offset 1", "9"},
      {"select quote(EMG_Key) from EMG_Code32s where rowid = 255", "'00112233445566778899AABBCCDDEEFF'"},
      {"select quote(Code_N), quote(Code_E) from emg_codes where rowid = 5", "1|2"},
      {"select quote(Kind), quote(Call_ID) from QiuckCall where rowid = 4", "1|3"},
      {"select quote(Valid), quote(ID), quote(Content) from StatusInformation where rowid = 1", "1|1|'Busy'"},
      {"select quote(CallList) from OneKeys where rowid = 24", "70000"},
      {"select quote(Name) from SelfCodeData where rowid = 1", "'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"},
      {"select quote(Size), quote(Context) from SMSData where rowid = 100", "1.5|'See you, \"soon\"'"},
      {"select quote(Decode_FirstTone) from Tone2Data", "1000.5"},
      {"select quote(FirstTone) from tone2inf where rowid = 1", "1200.0"},
      {"select quote(SecondTone) from Tone2_Decode where rowid = 16", "2000.25"},
      {"select quote(UncodeTones2) from Tone5Data", "'12345'"},
      {"select quote(ToneCount) from Tone5Infomation2 where rowid = 16", "13"},
      {"select quote(ToneLong) from Tone5InfoStart", "70"},
      {"select quote(Tones) from Tone5InfoEnd", "'0123'"},
      {"select quote(ID) from Tone5Info where rowid = 100", "100"},
      {"select quote(code) from CurTone5DefineTS where rowid = 1", "2885"},
      {"select quote(DTMFID) from DTMFData", "'123'"},
      {"select quote(Code) from DTMFEncInfo where rowid = 16", "'0123456789ABCDEF'"},
      {"select quote(Length) from DTMFKill", "4"},
      {"select quote(SMS_Str) from alert_Information", x250},
      {"select quote(Code) from alert_Information_contact", "1234567"},
      {"select quote(id), quote(type) from machine", "5|'R440MB'"},
  };
  for (const auto& [sql, want] : cases) EXPECT_EQ(db.One(sql), want) << sql;
}

TEST_F(Db3ExportTest, OrderCodeFollowsTheCompactedListAndTheLaterTablesShowIt) {
  CodeplugData& d = Data;
  // A new codeplug may already hold contacts, and any of them would add rows to the order table.
  for (Contact& c : Codeplug::Contacts(d)) c.Valid = 0;
  UseContact(Codeplug::Contacts(d)[0], 3000, 0, "C");
  // A and B share one number and differ in call type alone, so only the last bit of the key orders
  // them. B, the private call, comes first although it stands behind A in the list.
  UseContact(Codeplug::Contacts(d)[2], 1234567, 1, "A");
  UseContact(Codeplug::Contacts(d)[5], 1234567, 0, "B");
  Codeplug::GCalls(d)[0].Valid = 1;
  Codeplug::GCalls(d)[0].G_Count = 2;
  // References to positions 2 and 5. Once the contacts at 0, 2 and 5 have moved to 0, 1 and 2, the
  // same members must read 1 and 2, and both forms are found in the file.
  Codeplug::GCalls(d)[0].G_Call[0] = 2;
  Codeplug::GCalls(d)[0].G_Call[1] = 5;
  // Entries at positions 1 and 5 with gaps around them, expected in rows 1 and 2 with new IDs
  // after the compaction.
  Codeplug::CBs(d)[1].Valid = 1;
  Codeplug::CBs(d)[5].Valid = 1;
  Codeplug::CBs(d)[5].CBName.Set(std::string_view("Second"));

  const std::string path = dir_ / "order.db3";
  ASSERT_EQ(RunFull(path), ExportResult::Written);
  DbFile db(path);
  // Keys: 2 * 0x00003000 = 24576; 2 * 0x01234567 (+1 for the group call), private first.
  EXPECT_EQ(db.Rows("select quote(Order_Code), quote(Order_Code_Index) from Order_Code order by rowid"),
            (std::vector<std::string>{"24576|0", "38177486|2", "38177487|1"}));
  // Written before the rebuild: the gaps; after it: compacted.
  EXPECT_EQ(db.One("select Valid from Contacts where rowid = 6"), "1");
  EXPECT_EQ(db.Rows("select G_Call from GCall_List_G_Call where id = 1 limit 2"),
            (std::vector<std::string>{"2", "5"}));
  EXPECT_EQ(db.Rows("select G_Call from GroupCallS_64_list where id = 1 limit 2"),
            (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(db.Rows("select ID, Valid, CBName from CommunicationUnit where rowid <= 3"),
            (std::vector<std::string>{"1|1|", "2|1|Second", "3|0|"}));
  // The live lists stay compacted.
  EXPECT_EQ(Codeplug::Contacts(d)[1].Code, 1234567);
  EXPECT_EQ(Codeplug::Contacts(d)[2].ID, 3);
  EXPECT_EQ(Codeplug::Contacts(d)[5].Valid, 0);
}

TEST_F(Db3ExportTest, ContactsOnlyFileHoldsTheEntriesInUseInPositionOrder) {
  CodeplugData& d = Data;
  // Filled out of order on purpose: the file has to follow the positions 3, 7 and last, not the
  // order of these calls.
  UseContact(Codeplug::RX_Contacts(d)[7], 700, 0, "Seven");
  UseContact(Codeplug::RX_Contacts(d)[3], 300, 1, "Three");
  // The very last record, so an export that stops one short loses it.
  UseContact(Codeplug::RX_Contacts(d)[kRxContacts - 1], 999, 0, "Last");
  UseContact(Codeplug::RX_Contacts(d)[9], 900, 0, "Two");
  Codeplug::RX_Contacts(d)[9].Valid = 2;   // only exactly 1 counts
  UseContact(Codeplug::RX_Contacts(d)[11], 1100, 0, "Minus");
  Codeplug::RX_Contacts(d)[11].Valid = -1;
  Codeplug::RX_Contacts(d)[3].City.Set(std::string_view("a,\"b\""));
  // A copy of the record by value, taken after the last change to it, for the comparison at the
  // end.
  const Contact before = Codeplug::RX_Contacts(d)[3];

  const std::string path = dir_ / "contacts.db3";
  ASSERT_EQ(RunContacts(path), ExportResult::Written);
  EXPECT_EQ(ui_.Texts(), std::vector<std::string>{Db3::kExportOkText});
  EXPECT_EQ(progress_.values.back(), 100);
  DbFile db(path);
  EXPECT_EQ(db.Rows("select name, sql from sqlite_master order by rowid"),
            (std::vector<std::string>{
                "DigitContacts|" + AsSqliteKeepsIt(std::string(Db3::T_DigitContacts.create)),
                "android_metadata|CREATE TABLE android_metadata(locale text)"}));
  EXPECT_EQ(Db3::T_DigitContacts.create,
            "create  table DigitContacts(ID int,Valid int,Call_Type int,Name varchar(16),Reserved_Name varchar(2)"
            ",City varchar(15),Reserved_City varchar(1),Code int,Ring int,CallSign varchar(8),Reserved_CallSign varchar(1),Prov varchar(16),Reserved_Prov varchar(1),Country varchar(16),Reserved_Country varchar(1),Remarks varchar(16),Reserved_Remarks varchar(1),MyFriend int)");
  EXPECT_EQ(db.Rows("select Code, Name, quote(City) from DigitContacts order by rowid"),
            (std::vector<std::string>{"300|Three|'a,\"b\"'", "700|Seven|''", "999|Last|''"}));
  EXPECT_EQ(db.One("select locale from android_metadata"), "en_US");
  EXPECT_EQ(Codeplug::RX_Contacts(d)[3], before) << "the contacts export changes no list";
}

TEST_F(Db3ExportTest, EmptyDatabaseGivesAnEmptyTableAndLeavesTheBarWhereItWas) {
  const std::string path = dir_ / "empty.db3";
  ASSERT_EQ(RunContacts(path), ExportResult::Written);
  // Nothing to write means no progress step at all, while the locale table still gets its one row.
  EXPECT_TRUE(progress_.values.empty());
  DbFile db(path);
  EXPECT_EQ(db.Count("DigitContacts"), 0);
  EXPECT_EQ(db.Count("android_metadata"), 1);
}

TEST_F(Db3ExportTest, ACancelledChoiceDoesNothing) {
  const std::string path = dir_.Write("old.db3", "old content");
  // An empty answer stands for a cancelled dialog. Shown is called directly because RunFull would
  // queue a path as the answer.
  ui_.files.push_back(std::nullopt);
  EXPECT_EQ(Shown(DataExport::cmdCommand1_Click), ExportResult::Cancelled);
  ui_.files.push_back(std::nullopt);
  EXPECT_EQ(Shown(DataExport1::cmdCommand1_Click), ExportResult::Cancelled);
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(ReadAll(path), "old content");
  // Each command asked exactly once, and neither showed a message.
  ASSERT_EQ(ui_.fileDialogs.size(), 2u);
  EXPECT_TRUE(ui_.fileDialogs[0].save);
  EXPECT_NE(ui_.fileDialogs[0].filter.find("*.db3"), std::string::npos);
}

TEST_F(Db3ExportTest, AnExistingFileIsReplacedOnlyByACompleteNewOne) {
  const std::string path = dir_.Write("old.db3", "old content");
  // The old content is no database, so a query that succeeds on this path proves that the file was
  // replaced as a whole and not written over in part.
  ASSERT_EQ(RunFull(path), ExportResult::Written);
  DbFile db(path);
  EXPECT_EQ(db.Count("machine"), 1);
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
}

// Each failure: a message naming the step, no success message, the old file as it was and
// nothing left beside it.
TEST_F(Db3ExportTest, FailuresKeepTheOldFileAndSayWhere) {
  // Functions for setting up and undoing, since one case changes the codeplug and the other a
  // limit of the process. The step is a text that the message has to contain.
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::function<void()> undo;
    const char* step;
    bool namesFile;
  };
  // Declared outside the table because both functions of the second case hold a reference to it:
  // the first stores the old limit, the second puts it back.
  rlimit saved{};
  const std::vector<Case> cases = {
      {"a contact ID its key cannot hold",
       [] {
         Codeplug::Contacts(Data)[4].Valid = 1;
         // The smallest number with nine digits. The keys take one hexadecimal digit for each
         // decimal one, as in 0x01234567, which leaves room for eight.
         Codeplug::Contacts(Data)[4].Code = 100000000;
       },
       [] { Codeplug::Contacts(Data)[4].Valid = 0; }, "PrepareContactData", false},
      {"a disk that takes no more bytes",
       [&saved] {
         // By default this signal ends the process when a file grows past the limit. Ignored, it
         // lets the write fail with an error that the export can report.
         std::signal(SIGXFSZ, SIG_IGN);
         getrlimit(RLIMIT_FSIZE, &saved);
         rlimit small = saved;
         // Only the soft limit is lowered. An ordinary process may raise it again up to the hard
         // limit, which the undo step relies on.
         small.rlim_cur = 8192;
         setrlimit(RLIMIT_FSIZE, &small);
       },
       [&saved] { setrlimit(RLIMIT_FSIZE, &saved); }, "Copying the database", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui_.Clear();
    // Written anew in each pass, so every case starts with the same old file.
    const std::string path = dir_.Write("keep.db3", "old content");
    c.arrange();
    const ExportResult r = RunFull(path);
    // Undone before the first check, because a failed ASSERT leaves the function and the limit
    // would then stay in force for later tests.
    c.undo();
    EXPECT_EQ(r, ExportResult::Failed);
    ASSERT_EQ(ui_.messages.size(), 1u);
    // A search from the end limited to position 0 finds the text only at the very start, so this
    // checks how the message begins.
    EXPECT_EQ(ui_.messages[0].text.rfind(Db3::kExportFailedText, 0), 0u) << ui_.messages[0].text;
    EXPECT_NE(ui_.messages[0].text.find(c.step), std::string::npos) << ui_.messages[0].text;
    // A file step names the file chosen, never the hidden one the copy is made in.
    if (c.namesFile) { EXPECT_NE(ui_.messages[0].text.find(path), std::string::npos) << ui_.messages[0].text; }
    EXPECT_EQ(ui_.messages[0].text.find(Paths::kSafeSaveMark), std::string::npos) << ui_.messages[0].text;
    EXPECT_EQ(ReadAll(path), "old content");
    // One entry in the folder is the old file itself; a leftover working copy would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
  }
}

TEST_F(Db3ExportTest, AFolderThatCannotTakeTheFileIsReported) {
  const std::string missing = dir_ / "no-such-folder/x.db3";
  // The missing folder is not created by the export. The message has to give the chosen path and
  // then the step that failed.
  ASSERT_EQ(RunContacts(missing), ExportResult::Failed);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].text.find("Saving " + missing + "\r\ncreate: "), std::string::npos) << ui_.messages[0].text;
}

TEST_F(Db3ExportTest, AReadOnlyFolderKeepsTheOldFile) {
  // The superuser may write to the folder whatever its permissions, and the export would then
  // succeed.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  const std::string path = dir_.Write("ro/keep.db3", "old content");
  // Without write permission the folder can still be entered and read, but no new file can be
  // created in it.
  fs::permissions(dir_.path() / "ro", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(RunFull(path), ExportResult::Failed);
  // Given back before the checks, so that the scratch folder can be removed even if one of them
  // fails.
  fs::permissions(dir_.path() / "ro", fs::perms::owner_all);
  EXPECT_EQ(ReadAll(path), "old content");
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text.rfind(Db3::kExportFailedText, 0), 0u);
  EXPECT_NE(ui_.messages[0].text.find(path), std::string::npos) << ui_.messages[0].text;
  EXPECT_EQ(ui_.messages[0].text.find(Paths::kSafeSaveMark), std::string::npos) << ui_.messages[0].text;
}

TEST(Db3DoubleRule, AsItsFifteenDigitTextWouldStore) {
  // A value counts as an integer when its text of fifteen digits is a plain whole number. So 145.0
  // gives 145 and -0.0 gives 0, but 1e15 needs sixteen digits, is written with an exponent and
  // stays a double. One third is cut to fifteen digits.
  struct Case {
    double v;
    bool isInteger;
    int64_t i;
    double d;
  } cases[] = {
      {145.0, true, 145, 0},          {438.5, false, 0, 438.5},   {-0.0, true, 0, 0},
      {0.1 + 0.2, false, 0, 0.3},     {438.1125, false, 0, 438.1125},
      {-12.0, true, -12, 0},          {1e15, false, 0, 1e15},     {1.0 / 3.0, false, 0, 0.333333333333333},
  };
  for (const Case& c : cases) {
    bool isInteger = false;
    int64_t i = 0;
    double d = 0;
    Db3::DoubleRule(c.v, isInteger, i, d);
    EXPECT_EQ(isInteger, c.isInteger) << c.v;
    // Only the output that the flag selects is compared; the table holds 0 for the other one as a
    // filler.
    if (c.isInteger) {
      EXPECT_EQ(i, c.i) << c.v;
    } else {
      // An exact comparison on purpose: 0.1 + 0.2 and 0.3 are different doubles, and a tolerance
      // would hide a missing rounding.
      EXPECT_EQ(d, c.d) << c.v;
    }
  }
}

}  // namespace
