/*
 * Turns the live APRS packet and weather lists into display text for three grids, and writes the
 * same text out as CSV. Build sorts the packet slots into messages and other reports and notes how
 * many weather records there are; Rows and Cell then work from that snapshot. The snapshot holds
 * slot numbers and no record data, so Cell reads the live lists each time it is asked. Build must
 * therefore run again after the lists change, or rows may point at records of the wrong kind or
 * miss new ones. CsvText goes through Rows, Columns and Cell, so the export shows what the grids
 * show.
 */
#include "aprs/core/aprs_grids.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "model/conversions.h"
#include "model/lang.h"
#include "platform/codepage.h"
#include "platform/numfmt.h"
#include "platform/paths.h"

namespace AprsGrids {

namespace {

// The 94 names of each symbol table, codes 33 to 126.
constexpr std::string_view kPrimary =
    "Police Stn,No Symbol,Digi,Phone,DX Cluster,HF Gateway,Small Aircraft,Mobile State,WheelChair,"
    "Snowmobile,Red Cross,Boy Scouts,Home,X,Red Dot,Circle (0),Circle (1),Circle (2),Circle (3),Circle (4),"
    "Circle (5),Circle (6),"
    "Circle (7),Circle (8),Circle (9),Fire,Campgroud,Motorcycle NT,Railroad Engine,Car,File Server,HC Future,"
    "Aid Station,BBS,Canoe,"
    "No Symbol,Eyeball,No Symbol,Grid Square,Hotel,TCP/IP,No Symbol,School,Usr Log-ON,MacAPRS,NTS Station,"
    "Balloon,Police,TBD,Recrea-Vehicle,"
    "Space Shuttle,SSTV,Bus,ATV,WX Service,Helicopter,Yacht,WinAPRS,Jogger,Triangle,PBBS,Large Aircraft,"
    "WX Station,Dish Antenna,Ambulance,"
    "Bicycle,ICP,Fire Station,Horse,Fire Truck,Glider,Hospital,IOTA,Jeep,Truck,Laptop,Mic-E Repeater,Node,"
    "EMG Op-Center,Rover,Grid Square,"
    "Antenna,Power Boat,Truck Stop,Truck 18wh,Van,Water Station,X-APRS,Yagi at QTH,Shelter,No Symbol,"
    "TNC Stream Sw,No Symbol,TNC Stream Sw";
constexpr std::string_view kAlternate =
    "Emergency,No Symbol,No. Digi,Bank,No Symbol,No. Diam'd,Crash Site,Cloudy,MEO,Snow,Church,Girl Scouts,"
    "Home(HF),UnknownPos,"
    "Destination,No Circle,No Symbol,No Symbol,No Symbol,No Symbol,No Symbol,No Symbol,No Symbol,No Symbol,"
    "Gas Station,Hail,Park,Gale Fl,No Symbol,"
    "NO. Car,Inform Kiosk,Hurricane,No. Box,Blowing Snow,Coastguard,Drizzle, Smoke,Freezing Rain,Snow Shower,"
    "Haze,Rain Shower,Lightning,Kenwood,"
    "Lighthouse,No Symbol,Nave-Buoy,Rocket,Parking,Earthquake,Restaurant,Satellite/PACsat,Thunderstorm,Sunny,"
    "VORTAC Nav Aid,No. WXS,Pharmacy,"
    "No Symbol,No Symbol,Wall Cloud,No Symbol,No Symbol,No. Plane,No. WX Stn,Rain,No. Diamond,Blowing Dust,"
    "No. Civdef,Dx Spot,Sleet,Funnel Cloud,"
    "Gale Flags,Ham Store,No. Blk Box,Work Zone,SUV,Area Symbol,Milepost,No. Triang,Small Circle,"
    "Partly Cloudy,No Symbol,Restrooms,No. Boat,"
    "Tornado,Truck,Van,Flooding,No Symbol,Sky Warn,No. Shelter,Fog,TNC Stream Sw,No Symbol,TNC Stream Sw";

constexpr int kSymbols = 94;

using Table = std::array<std::string_view, kSymbols>;
// Cuts a table at its commas while compiling. In the primary table the first comma is at 10, so
// entry 0 is the 10 characters "Police Stn" and the search resumes at 11. After the last name the
// position stays at the end of the text, so missing names would come out empty, and names past the
// 94th would be dropped.
constexpr Table Split(std::string_view all) {
  Table t{};
  std::size_t at = 0;
  for (int i = 0; i < kSymbols; ++i) {
    const std::size_t comma = all.find(',', at);
    t[static_cast<std::size_t>(i)] = all.substr(at, comma == std::string_view::npos ? all.size() - at : comma - at);
    at = comma == std::string_view::npos ? all.size() : comma + 1;
  }
  return t;
}
constexpr Table kPrimaryNames = Split(kPrimary);
constexpr Table kAlternateNames = Split(kAlternate);
// Entries are found by position alone, so one comma lost or added shifts every later name. These
// checks stop the build when that moves a probed entry; code 91, for example, has to land on index
// 58. The blank in " Smoke" is part of the name, because Split does not trim.
static_assert(kPrimaryNames[91 - 33] == "Jogger" && kPrimaryNames[93] == "TNC Stream Sw");
static_assert(kAlternateNames[91 - 33] == "Wall Cloud" && kAlternateNames[69 - 33] == " Smoke");

std::string Trimmed(std::u16string_view raw) { return Utf::ToU8(ModShowFreFun::RTrimNulView(raw)); }
// A value as it stands, its padding kept; zero characters are dropped.
std::string AsStored(std::u16string_view raw) {
  std::u16string s;
  for (char16_t c : raw)
    if (c != u'\0') s.push_back(c);
  return Utf::ToU8(s);
}
std::string Number(double v) { return NumFmt::General(v); }
std::string Dec(long long v) { return std::to_string(v); }
// The whole number a text holds; none when it is no number or beyond 32 bits.
std::optional<int32_t> Whole(const std::string& t) {
  const auto v = NumFmt::ParseNumber(t);
  return v ? NumFmt::CLng(*v) : std::nullopt;
}

// The live counts are used as loop and index limits for arrays of kAprsSlots records, so a count
// outside that range must not get through.
int Clamp(int32_t count) { return std::clamp<int32_t>(count, 0, ModAprs::kAprsSlots); }

}  // namespace

// Table characters other than the slash and the backslash are overlays on the alternate table.
// Table '1' with code 35 gives index 2 and so "No. Digi-1". The overlay byte is decoded through
// the system code page because it may lie outside ASCII.
std::string SymbolName(uint8_t table, uint8_t code) {
  if (table == 0 || code < 33 || code > 126) return {};
  const std::size_t n = code - 33u;
  if (table == '/') return std::string(kPrimaryNames[n]);
  if (table == '\\') return std::string(kAlternateNames[n]);
  const std::u16string overlay = CodePage::ToU16(std::span<const uint8_t>(&table, 1), ModShowFreFun::SystemCodePage());
  return std::string(kAlternateNames[n]) + "-" + Utf::ToU8(overlay);
}

// Kinds without a case here, such as 1 and 7, leave the cell blank.
std::string KindText(int16_t kind) {
  switch (kind) {
    case 0: return "Digi Aprs";
    case 2: return "POSITION";
    case 3: return "TELEMTRY";
    case 4: return "MESSAGE";
    case 5: return "THIRD PARTY";
    case 6: return "STATUS";
    case 8: return "NMEA DATA";
    case 9: return "NO DEFINE";
    default: return {};
  }
}

std::string PacketCell(const AprsPacketRecord& r, int col) {
  switch (col) {
    case 1:
      // A record of kind 0 shows its callsign field with the padding kept and without an SSID.
      return r.Kind != 0 ? Trimmed(r.CallSign.raw()) + "-" + Dec(r.Ssid) : AsStored(r.CallSign.raw());
    case 2: return KindText(r.Kind);
    case 3: return AsStored(r.RxTime.raw());
    case 4: return Dec(r.Direction) + "\u00B0";
    // 999 shows as "999m", while 1500 is divided by 1000.0 and shows as "1.5Km". The
    // floating-point divisor keeps the fraction.
    case 5: return r.Distance > 999 ? Number(r.Distance / 1000.0) + "Km" : Dec(r.Distance) + "m";
    case 6: {
      // The unit is added only to a text that is present, so an empty field does not show a lone
      // percent sign. The temperature column follows the same rule.
      const std::string t = Trimmed(r.Percent.raw());
      return t.empty() ? t : t + "%";
    }
    case 7: return SymbolName(r.SymbolTable, r.SymbolCode);
    case 8: {
      const std::string t = Trimmed(r.Temperature.raw());
      return t.empty() ? t : t + "\u2103";
    }
    // Columns 9 to 12 map to Path[0] to Path[3].
    case 9: case 10: case 11: case 12: return Trimmed(r.Path[static_cast<std::size_t>(col - 9)].raw());
    case 13: return r.Kind == 0 ? std::string() : Trimmed(r.Text.raw());
    case 14: {
      // A course of 0 is shown, unlike a speed or an altitude of 0; only a text that is no whole
      // number leaves the cell blank.
      const auto v = Whole(Trimmed(r.Course.raw()));
      return v ? Dec(*v) + "\u00B0" : std::string();
    }
    case 15: {
      const auto v = NumFmt::ParseNumber(Trimmed(r.Speed.raw()));
      // Knots become kilometres per hour: 10 shows as "18.52Km/h". Zero and unreadable texts stay
      // blank.
      return v && *v != 0 ? Number(*v * 1.852) + "Km/h" : std::string();
    }
    case 16: {
      const auto v = Whole(Trimmed(r.Altitude.raw()));
      // Feet become metres: 1000 shows as "304.8 m". Both 0 and 65535 leave the cell blank.
      return v && *v != 0 && *v != 65535 ? Number(*v * 0.3048) + " m" : std::string();
    }
    case 17: return Trimmed(r.Latitude.raw());
    case 18: return Trimmed(r.Longitude.raw());
    default: return {};
  }
}

// Only the callsign is trimmed; the other columns keep the padding of their stored fields.
std::string WeatherCell(const AprsWeatherRecord& r, int col) {
  switch (col) {
    case 1: return Trimmed(r.CallSign.raw()) + "-" + Dec(r.Ssid);
    case 2: return AsStored(r.RxTime.raw());
    case 3: return AsStored(r.WxTime.raw());
    case 4: return AsStored(r.WindDir.raw());
    case 5: return AsStored(r.WindSpeed.raw());
    case 6: return AsStored(r.Gust.raw());
    case 7: return AsStored(r.Temp.raw());
    case 8: return AsStored(r.Rain1h.raw());
    case 9: return AsStored(r.Rain24h.raw());
    case 10: return AsStored(r.RainMidnight.raw());
    case 11: return AsStored(r.Humidity.raw());
    case 12: return AsStored(r.Pressure.raw());
    default: return {};
  }
}

// Clearing first lets Build be called repeatedly without doubling rows. List order is kept within
// each grid, and slot numbers up to 512 fit int16_t.
void Grids::Build() {
  messages_.clear();
  reports_.clear();
  const int n = Clamp(ModAprs::AprsPacketCount);
  for (int i = 0; i < n; ++i)
    (ModAprs::AprsPacketList[static_cast<std::size_t>(i)].Kind == 4 ? messages_ : reports_).push_back(static_cast<int16_t>(i));
  weather_ = Clamp(ModAprs::AprsWeatherCount);
}

int Grids::Rows(int grid) const {
  const std::size_t n = grid == kMessages ? messages_.size() : grid == kReports ? reports_.size() : static_cast<std::size_t>(weather_);
  // An empty grid still has two rows, the title and one blank; five records give six rows.
  return static_cast<int>(std::max<std::size_t>(n, 1)) + 1;
}

int Grids::Columns(int grid) const { return grid == kWeather ? kWeatherColumns : kPacketColumns; }

int Grids::ColumnWidth(int grid, int col) {
  static constexpr std::array<int, kPacketColumns> kPacket{500,  1000, 1000, 2000, 1200, 1200, 1200, 1200, 1200, 1200,
                                                           1200, 1200, 1200, 3600, 1000, 1200, 1000, 1400, 1400};
  static constexpr std::array<int, kWeatherColumns> kWx{500, 1000, 2000, 1000, 1200, 1000, 800, 1200, 1200, 1200, 1200, 1000, 1000};
  // Needed before the casts below: a negative column would pass the upper-bound tests and turn
  // into a huge index.
  if (col < 0) return 0;
  if (grid == kWeather) return col < kWeatherColumns ? kWx[static_cast<std::size_t>(col)] : 0;
  return col < kPacketColumns ? kPacket[static_cast<std::size_t>(col)] : 0;
}

std::string Grids::Cell(int grid, int row, int col) const {
  if (row < 0 || row >= Rows(grid) || col < 0 || col >= Columns(grid)) return {};
  // Title texts are numbered consecutively from a base for each grid type: column 2 is 31009 in
  // the packet grids and 31032 in the weather grid.
  if (row == 0) return ModFunLang::GetLangText((grid == kWeather ? 31030 : 31007) + col, "OTHER");
  // Answered before any record is looked up, so the filler row of an empty grid still carries the
  // number 1.
  if (col == 0) return Dec(row);
  const std::size_t k = static_cast<std::size_t>(row - 1);
  if (grid == kWeather)
    return k < static_cast<std::size_t>(weather_) ? WeatherCell(ModAprs::AprsWeatherList[k], col) : std::string();
  const auto& rows = grid == kMessages ? messages_ : reports_;
  // The row leads to a slot number and that to the live record. The bound test catches the filler
  // row, which has no entry behind it.
  return k < rows.size() ? PacketCell(ModAprs::AprsPacketList[static_cast<std::size_t>(rows[k])], col) : std::string();
}

namespace {
// Every cell but the last is quoted even when empty, and brings its own comma. The text a"b in the
// middle of a line becomes "a""b", with the comma after the closing quote.
void CsvCell(std::string& out, const std::string& cell, bool last) {
  const bool special = cell.find_first_of(",\"\r\n") != std::string::npos;
  if (last && !special) {
    out += cell;
    return;
  }
  out += '"';
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  if (!last) out += ',';
}
}  // namespace

std::string CsvText(const Grids& grids) {
  std::string out;
  // 160 bytes a row is only an estimate to save reallocations; longer rows still fit, as the
  // string grows.
  out.reserve(static_cast<std::size_t>(grids.Rows(kReports) + grids.Rows(kMessages) + grids.Rows(kWeather)) * 160);
  for (int g : {kMessages, kReports, kWeather}) {
    const int cols = grids.Columns(g);
    // The reports follow the messages directly and share their columns and titles, so a second
    // title row is left out. A grid without records still exports its numbered filler row.
    for (int r = g == kReports ? 1 : 0; r < grids.Rows(g); ++r) {
      for (int c = 0; c < cols; ++c) CsvCell(out, grids.Cell(g, r, c), c == cols - 1);
      out += "\r\n";
    }
  }
  return out;
}

bool ExportCsv(const Grids& grids, const std::string& path, std::string* error) {
  // The size written is taken after the conversion, since characters such as the degree sign can
  // differ in length between UTF-8 and the code page.
  const std::string bytes = CodePage::FromUtf8(CsvText(grids), ModShowFreFun::SystemCodePage());
  return Paths::WriteFileAtomic(path, bytes.data(), bytes.size(), error);
}

}  // namespace AprsGrids
