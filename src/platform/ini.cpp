#include "platform/ini.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "platform/codepage.h"
#include "platform/locale.h"
#include "platform/paths.h"
#include "platform/utf.h"

namespace Ini {
namespace {

struct Entry {
  std::string key;    // as written
  std::string value;  // raw text after '=' (UTF-8)
};
struct Section {
  std::string name;
  std::vector<Entry> entries;
};
struct Parsed {
  long long mtime = -1;
  long long size = -1;
  int codePage = 0;
  bool exists = false;
  std::vector<Section> sections;
  // Lower-case "section\nkey" to its first entry in file order: a language file has thousands
  // of keys and every caption of a window is looked up in it.
  std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> index;
};

std::mutex g_mutex;
std::map<std::string, Parsed> g_cache;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
  return std::string(s.substr(b, e - b));
}

bool ValidUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    const std::size_t len = static_cast<std::size_t>(Utf::LeadLength(b));
    if (len == 0 || i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

// Text of the file as UTF-8: a byte-order mark means UTF-8. A file of a code page the caller
// names is read in it, since short double-byte texts can happen to be valid UTF-8 (GBK's
// "频" is C6 B5); otherwise valid UTF-8 is taken as it is and anything else is read in the
// system's code page.
std::string Decode(std::string raw, int codePage) {
  if (raw.size() >= 3 && static_cast<unsigned char>(raw[0]) == 0xEF &&
      static_cast<unsigned char>(raw[1]) == 0xBB && static_cast<unsigned char>(raw[2]) == 0xBF)
    return raw.substr(3);
  if (codePage != 0) return CodePage::ToUtf8(raw, codePage);
  if (ValidUtf8(raw)) return raw;
  return CodePage::ToUtf8(raw, codePage ? codePage : Locale::SystemCodePage());
}

void Parse(const std::string& text, Parsed& p) {
  std::istringstream in(text);
  std::string line;
  Section* cur = nullptr;
  while (std::getline(in, line)) {
    std::string t = Trim(line);
    if (t.empty()) continue;
    if (t[0] == '[') {
      std::size_t close = t.find(']');
      std::string name = Trim(std::string_view(t).substr(1, close == std::string::npos ? std::string::npos : close - 1));
      p.sections.push_back(Section{name, {}});
      cur = &p.sections.back();
      continue;
    }
    if (!cur) continue;
    std::size_t eq = t.find('=');
    if (eq == std::string::npos) continue;
    cur->entries.push_back(Entry{Trim(std::string_view(t).substr(0, eq)), t.substr(eq + 1)});
  }
}

std::string IndexKey(const std::string& section, const std::string& key) { return Lower(section) + '\n' + Lower(key); }

void BuildIndex(Parsed& p) {
  for (std::size_t s = 0; s < p.sections.size(); ++s)
    for (std::size_t e = 0; e < p.sections[s].entries.size(); ++e)
      p.index.try_emplace(IndexKey(p.sections[s].name, p.sections[s].entries[e].key), s, e);
}

const Parsed& Load(const std::string& path, int codePage) {
  struct stat st{};
  bool exists = ::stat(path.c_str(), &st) == 0;
  auto& p = g_cache[path];
  long long mtime = exists ? static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec : -1;
  long long size = exists ? static_cast<long long>(st.st_size) : -1;
  if (p.exists == exists && p.mtime == mtime && p.size == size && p.codePage == codePage) return p;
  p = Parsed{};
  p.exists = exists;
  p.mtime = mtime;
  p.size = size;
  p.codePage = codePage;
  if (exists) {
    std::string raw;
    if (Paths::ReadFile(path, raw)) Parse(Decode(std::move(raw), codePage), p);
    BuildIndex(p);
  }
  return p;
}

const Entry* Find(const Parsed& p, const std::string& section, const std::string& key) {
  const auto it = p.index.find(IndexKey(Trim(section), Trim(key)));
  return it == p.index.end() ? nullptr : &p.sections[it->second.first].entries[it->second.second];
}

// Cuts a UTF-8 text to at most n characters without splitting one.
std::string CutChars(const std::string& s, std::size_t n) {
  std::size_t chars = 0, i = 0;
  while (i < s.size()) {
    if (chars == n) return s.substr(0, i);
    unsigned char b = static_cast<unsigned char>(s[i]);
    const int len = Utf::LeadLength(b);
    i += len == 0 ? 4 : static_cast<std::size_t>(len);
    ++chars;
  }
  return s;
}

}  // namespace

std::string GetString(const std::string& section, const std::string& key, const std::string& def,
                      const std::string& path, std::size_t bufferSize, int codePage) {
  std::string value;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    const Entry* e = Find(Load(path, codePage), section, key);
    if (!e) {
      value = Trim(def);
    } else {
      value = Trim(e->value);
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    }
  }
  if (bufferSize == 0) return std::string();
  return CutChars(value, bufferSize - 1);
}

int GetInt(const std::string& section, const std::string& key, int def, const std::string& path) {
  std::string v = GetString(section, key, "", path);
  if (v.empty()) return def;
  // Leading decimal digits, as the platform reads an integer key.
  std::size_t i = 0;
  bool neg = false;
  if (i < v.size() && (v[i] == '-' || v[i] == '+')) neg = v[i++] == '-';
  if (i >= v.size() || !std::isdigit(static_cast<unsigned char>(v[i]))) return 0;
  long long n = 0;
  while (i < v.size() && std::isdigit(static_cast<unsigned char>(v[i])) && n < 10000000000LL) n = n * 10 + (v[i++] - '0');
  n = neg ? -n : n;
  return static_cast<int>(n);
}

std::vector<std::string> Keys(const std::string& section, const std::string& path, int codePage) {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::vector<std::string> out;
  const Parsed& p = Load(path, codePage);
  std::string s = Lower(Trim(section));
  for (const auto& sec : p.sections)
    if (Lower(sec.name) == s)
      for (const auto& e : sec.entries) out.push_back(e.key);
  return out;
}

bool WriteString(const std::string& section, const std::string& key, const std::string& value,
                 const std::string& path, int codePage, std::string* error) {
  std::lock_guard<std::mutex> lock(g_mutex);
  // The lines are kept as bytes, each with its own line end: only the line written (and the
  // section header when one is added) is new, so a byte-order mark, bytes that are valid in no
  // code page and the line ends of the rest of the file stay exactly as they were.
  std::string raw;
  if (!Paths::ReadFile(path, raw)) {
    // A file that is there but cannot be read would lose its other keys.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
      const int err = S_ISDIR(st.st_mode) ? EISDIR : ::access(path.c_str(), R_OK) != 0 ? errno : EIO;
      if (error) *error = std::string("read: ") + std::strerror(err);
      return false;
    }
    raw.clear();
  }
  const bool bom = raw.size() >= 3 && static_cast<unsigned char>(raw[0]) == 0xEF &&
                   static_cast<unsigned char>(raw[1]) == 0xBB && static_cast<unsigned char>(raw[2]) == 0xBF;
  const std::size_t body = bom ? 3 : 0;
  // The same rule as reading: a code page the caller names holds unless the file is marked UTF-8.
  const bool utf8 = bom || (codePage == 0 && ValidUtf8(raw));
  const int cp = codePage ? codePage : Locale::SystemCodePage();
  const auto toText = [&](std::string_view bytes) {
    return utf8 || CodePage::IsAscii(bytes) ? std::string(bytes) : CodePage::ToUtf8(std::string(bytes), cp);
  };
  const auto toBytes = [&](const std::string& text) { return utf8 ? text : CodePage::FromUtf8(text, cp); };

  std::vector<std::string_view> lines;   // each with its line end
  for (std::size_t at = body; at < raw.size();) {
    const std::size_t nl = raw.find('\n', at);
    const std::size_t next = nl == std::string::npos ? raw.size() : nl + 1;
    lines.push_back(std::string_view(raw).substr(at, next - at));
    at = next;
  }
  const std::string s = Lower(Trim(section)), k = Lower(Trim(key));
  int secStart = -1, secEnd = static_cast<int>(lines.size());
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const std::string t = Trim(lines[i]);
    if (!t.empty() && t[0] == '[') {
      if (secStart >= 0) { secEnd = i; break; }
      const std::size_t close = t.find(']');
      if (Lower(Trim(toText(std::string_view(t).substr(1, close == std::string::npos ? std::string::npos : close - 1)))) == s)
        secStart = i;
    }
  }
  // The new lines go in at `at`, replacing `replace` lines.
  int at = static_cast<int>(lines.size()), replace = 0;
  std::string added;
  if (secStart >= 0) {
    for (int i = secStart + 1; i < secEnd && replace == 0; ++i) {
      const std::size_t eq = lines[i].find('=');
      if (eq == std::string_view::npos) continue;
      const std::string rawKey = Trim(lines[i].substr(0, eq));
      if (Lower(Trim(toText(rawKey))) != k) continue;
      // The key keeps its spelling and the line its own end.
      const std::string_view end = lines[i].ends_with("\r\n") ? "\r\n" : lines[i].ends_with('\n') ? "\n" : "\r\n";
      added = rawKey + "=" + toBytes(value) + std::string(end);
      at = i;
      replace = 1;
    }
    if (replace == 0) {
      at = secEnd;
      while (at > secStart + 1 && Trim(lines[at - 1]).empty()) --at;
      added = toBytes(key + "=" + value) + "\r\n";
    }
  } else {
    added = toBytes("[" + section + "]\r\n" + key + "=" + value + "\r\n");
  }
  std::string out = raw.substr(0, body);
  out.reserve(raw.size() + added.size() + 2);
  for (int i = 0; i < at; ++i) out += lines[i];
  // A last line without its end gets one before anything follows it.
  if (!out.empty() && out.size() > body && out.back() != '\n') out += "\r\n";
  out += added;
  for (int i = at + replace; i < static_cast<int>(lines.size()); ++i) out += lines[i];
  bool ok = Paths::WriteFileAtomic(path, out.data(), out.size(), error);
  g_cache.erase(path);
  return ok;
}

void ClearCache() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_cache.clear();
}

}  // namespace Ini
