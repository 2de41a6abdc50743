/*
 * Exercises text conversion, settings files, number formatting, folder lookup and safe writing
 * against real files and against state shared by the whole process. Tests that need files work in
 * a fresh folder from TempDir and remove it at their end. The locale override, the program and
 * user folders and the HV4100_PROGRAM_DIR variable outlast a single test, so whoever changes them
 * has to put them back or clear them. Checks that rely on denied file access are skipped for root,
 * whom permissions do not stop.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/codepage.h"
#include "platform/fixed_text.h"
#include "platform/ini.h"
#include "platform/locale.h"
#include "platform/numfmt.h"
#include "platform/paths.h"
#include "platform/safe_save.h"
#include "support/lcid_guard.h"
#include "support/scripted_ui.h"

namespace fs = std::filesystem;

namespace {

// mkdtemp replaces the X characters in place and returns a pointer into tmpl, so tmpl has to be a
// writable array, and the result is copied into the string before the array goes away.
std::string TempDir() {
  char tmpl[] = "/tmp/hvplatXXXXXX";
  return ::mkdtemp(tmpl);
}

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

}  // namespace

// Each text is converted to bytes and back, so a case may only use characters that its page holds.
// The text with a zero is built with an explicit length, as a plain literal would end at the zero.
TEST(CodePage, ConvertsBothWaysWithAsciiFastPath) {
  struct Case { std::string utf8; int cp; std::string bytes; };
  const Case cases[] = {
      {"CH-1", 936, "CH-1"},
      {"\xE4\xB8\xAD", 936, "\xD6\xD0"},          // U+4E2D in GBK
      {"\xC3\xA4", 1252, "\xE4"},                   // a-umlaut
      {"\xD0\x96", 1251, "\xC6"},                   // Cyrillic Zhe
      {std::string("A\0B", 3), 936, std::string("A\0B", 3)},  // zero passes through
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CodePage::FromUtf8(c.utf8, c.cp), c.bytes) << c.utf8;
    EXPECT_EQ(CodePage::ToUtf8(c.bytes, c.cp), c.utf8) << c.utf8;
  }
}

TEST(CodePage, UnrepresentableBecomesQuestionMark) {
  // The literal is split before the b because a hex escape takes every hex digit that follows, and
  // b is one.
  EXPECT_EQ(CodePage::FromUtf8("a\xE4\xB8\xAD" "b", 1252), "a?b");       // Chinese in 1252
  EXPECT_EQ(CodePage::FromUtf8("\xF0\x9F\x98\x80", 936), "?");            // emoji (surrogate pair) is one '?'
  EXPECT_EQ(CodePage::ToUtf8(std::string("\x81", 1), 936), "?");          // a lone lead byte
  // The Chinese character takes two bytes in 936 and the A takes one.
  EXPECT_EQ(CodePage::ByteCount("\xE4\xB8\xAD" "A", 936), 3u);
}

// The bytes are 41 D6 D0 42. A limit of 2 falls between D6 and D0 and moves back to 1, a limit of
// 3 lies after the pair and stays, and a limit past the end becomes the length, 4. In 1252 each
// byte is a character, so 2 stays 2.
TEST(CodePage, CharBoundaryNeverSplitsADoubleByteCharacter) {
  auto b = Bytes(std::string("A\xD6\xD0" "B"));
  EXPECT_EQ(CodePage::CharBoundary(b, 2, 936), 1u);
  EXPECT_EQ(CodePage::CharBoundary(b, 3, 936), 3u);
  EXPECT_EQ(CodePage::CharBoundary(b, 10, 936), 4u);
  EXPECT_EQ(CodePage::CharBoundary(b, 2, 1252), 2u);
}

TEST(Locale, MapsEnvironmentAndOverride) {
  // Taken before the first guard, to show at the end that the guard puts back the override it
  // found and not the last one set through it.
  const std::string before = Locale::OverriddenLCID();
  {
    TestSupport::LCIDGuard locale("419");
    EXPECT_EQ(Locale::SystemLCID(), "419");
    EXPECT_EQ(Locale::SystemCodePage(), 1251);
    locale.Set("804");
    EXPECT_EQ(Locale::SystemCodePage(), 936);
    {
      TestSupport::LCIDGuard inner("404");
      EXPECT_EQ(Locale::SystemCodePage(), 950);
    }
    EXPECT_EQ(Locale::SystemLCID(), "804") << "an inner guard puts back the outer identifier";
    locale.Set("407");
    EXPECT_EQ(Locale::SystemCodePage(), 1252);
  }
  EXPECT_EQ(Locale::OverriddenLCID(), before);
}

TEST(Ini, ReadsThePrivateProfileWay) {
  std::string dir = TempDir();
  std::string path = dir + "/t.ini";
  std::ofstream(path) << "[Language]\r\n"
                      << "  comPort = 3  \r\n"
                      << "Quoted=\"  a b  \"\r\n"
                      << "Single='x'\r\n"
                      << "Half=\"abc\r\n"
                      << "Empty=\r\n"
                      << "Long=0123456789\r\n"
                      << "[Other]\r\n"
                      << "comPort=9\r\n";
  // buf is the size of the caller's buffer including its terminator: with 5, "0123456789" gives
  // four characters.
  struct Case { const char* key; const char* def; std::size_t buf; const char* want; };
  const Case cases[] = {
      {"COMPORT", "d", 1024, "3"},      // keys match without case, value trimmed
      {"Quoted", "d", 1024, "  a b  "}, // one pair of quotes removed
      {"Single", "d", 1024, "x"},
      {"Half", "d", 1024, "\"abc"},     // unmatched quote kept
      {"Empty", "d", 1024, ""},         // empty value is not the default
      {"Missing", " dflt ", 1024, "dflt"},
      {"Long", "d", 5, "0123"},         // cut to the buffer, less its terminator
  };
  // The section is asked for in lower case while the file spells it [Language], so section names
  // match without case too.
  for (const auto& c : cases) EXPECT_EQ(Ini::GetString("language", c.key, c.def, path, c.buf), c.want) << c.key;
  // A missing section and a missing file both give the default and no error. The key comPort does
  // exist in other sections, so this also shows that the search stays within the one named.
  EXPECT_EQ(Ini::GetString("Nope", "comPort", "z", path), "z");
  EXPECT_EQ(Ini::GetString("language", "comPort", "z", dir + "/none.ini"), "z");
  EXPECT_EQ(Ini::GetInt("Other", "comPort", 0, path), 9);
  EXPECT_EQ(Ini::GetInt("Other", "missing", 7, path), 7);
  fs::remove_all(dir);
}

// A key found twice, or a section that comes back under another case, reads as the platform
// reads it: the first matching line in the file, whichever section of that name holds it.
TEST(Ini, TheFirstMatchingLineWins) {
  std::string dir = TempDir();
  std::string path = dir + "/t.ini";
  std::ofstream(path) << "[A]\r\nk=1\r\nK=2\r\n[B]\r\nk=b\r\n[a]\r\nk=3\r\nonly=4\r\n[A]\r\nlate=5\r\n";
  struct Case { const char* section; const char* key; const char* want; };
  // [A] and [a] count as one section in several parts: k is found in the first part as 1, so
  // neither K=2 nor k=3 is reached, while "only" and "late" come from later parts. Blanks around
  // the names are dropped. A name with a line break inside matches nothing, and an empty section
  // name gives the default.
  const Case cases[] = {
      {"A", "k", "1"},        {" a ", " K ", "1"},   {"B", "k", "b"},  {"A", "only", "4"},
      {"a", "LATE", "5"},     {"B", "only", "none"}, {"A\nk", "", "none"}, {"A", "k\nB", "none"},
      {"", "k", "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(Ini::GetString(c.section, c.key, "none", path), c.want) << c.section << "/" << c.key;
  fs::remove_all(dir);
}

TEST(Ini, WritesKeysKeepingTheRest) {
  std::string dir = TempDir();
  std::string path = dir + "/w.ini";
  ASSERT_TRUE(Ini::WriteString("language", "comPort", "4", path));
  ASSERT_TRUE(Ini::WriteString("language", "LastFile", "/home/a b.rdt", path));
  // Differs from the first write only in case, so it has to replace that line; a second key would
  // show up in the list checked below.
  ASSERT_TRUE(Ini::WriteString("Language", "COMPORT", "5", path));
  ASSERT_TRUE(Ini::WriteString("other", "k", "v", path));
  EXPECT_EQ(Ini::GetString("language", "comPort", "", path), "5");
  EXPECT_EQ(Ini::GetString("language", "LastFile", "", path), "/home/a b.rdt");
  EXPECT_EQ(Ini::GetString("other", "k", "", path), "v");
  // The key keeps the spelling it was first written with.
  EXPECT_EQ(Ini::Keys("language", path), (std::vector<std::string>{"comPort", "LastFile"}));

  // A file that is there but cannot be read is not rewritten with the one key alone.
  if (::geteuid() != 0) {
    std::string before;
    ASSERT_TRUE(Paths::ReadFile(path, before));
    ::chmod(path.c_str(), 0200);
    // rfind with position 0 tests for a beginning: the message must say that reading failed, so
    // the write stopped before it touched the file.
    std::string error;
    EXPECT_FALSE(Ini::WriteString("language", "comPort", "6", path, 0, &error));
    EXPECT_EQ(error.rfind("read: ", 0), 0u) << error;
    ::chmod(path.c_str(), 0600);
    std::string after;
    ASSERT_TRUE(Paths::ReadFile(path, after));
    EXPECT_EQ(after, before);
  }
  fs::remove_all(dir);
}

// A write changes only its own line: a byte-order mark, bytes that are valid in no code page,
// comments, blank lines and the line ends of every other line stay byte for byte.
TEST(Ini, WritesKeepOtherLinesByteForByte) {
  struct Case {
    const char* what;
    std::string before;
    std::string section, key, value;
    std::string after;
  };
  // A file that starts with a byte-order mark takes new values as UTF-8, others in the code page
  // given: the same \xC3\xA9 stays two bytes in the last case and becomes \xE9 in the third. A
  // last line without an end, as in "x=1", gets one first, or the new key would be joined to it.
  const Case cases[] = {
      {"mark and invalid UTF-8", "\xEF\xBB\xBF[A]\r\nname=\xFF\xFE bad\r\nk=1\r\n; \xC3\r\n", "a", "K", "2",
       "\xEF\xBB\xBF[A]\r\nname=\xFF\xFE bad\r\nk=2\r\n; \xC3\r\n"},
      {"code page text, LF ends, no last end", "[A]\nname=caf\xE9\n\nx=1", "A", "new", "\xC3\xBC",
       "[A]\nname=caf\xE9\n\nx=1\r\nnew=\xFC\r\n"},
      {"replaced line keeps its end", "[A]\nk=1\n; note\n[B]\r\n", "A", "k", "\xC3\xA9", "[A]\nk=\xE9\n; note\n[B]\r\n"},
      {"new section after the rest", "\xEF\xBB\xBF[A]\r\nv=\x80\r\n", "B", "k", "\xC3\xA9",
       "\xEF\xBB\xBF[A]\r\nv=\x80\r\n[B]\r\nk=\xC3\xA9\r\n"},
  };
  std::string dir = TempDir();
  for (const Case& c : cases) {
    const std::string path = dir + "/k.ini";
    ASSERT_TRUE(Paths::WriteFileAtomic(path, c.before.data(), c.before.size()));
    // The page is passed explicitly, so the expected bytes do not depend on the locale of the
    // machine.
    ASSERT_TRUE(Ini::WriteString(c.section, c.key, c.value, path, 1252)) << c.what;
    std::string bytes;
    ASSERT_TRUE(Paths::ReadFile(path, bytes));
    EXPECT_EQ(bytes, c.after) << c.what;
    // Reading has to choose the encoding by the same rule as writing, or the value would not come
    // back as it was given.
    EXPECT_EQ(Ini::GetString(c.section, c.key, "", path, 1024, 1252), c.value) << c.what;
  }
  fs::remove_all(dir);
}

// Ties go away from zero, so 2.5 gives "3" where RoundHalfEven gives 2. The zeros of a pattern are
// a least width: 5 is filled to "0005", but 12345 is not cut. A value that rounds to zero loses
// its minus sign, and a carry may add a digit, as 9.999 becomes "10.00".
TEST(NumFmt, FormatsWithPatterns) {
  struct Case { double v; const char* pat; const char* want; };
  const Case cases[] = {
      {145.5, "#0.00000", "145.50000"},
      {145.000005, "#0.00000", "145.00001"},   // half away from zero at the fifth decimal
      {438.12345, "#0.00000", "438.12345"},
      {0.5, "#0.00", "0.50"},
      {87.5, "#0.00", "87.50"},
      {-125.5, "#0.0", "-125.5"},
      {-0.000001, "#0.00000", "0.00000"},
      {9.999, "#0.00", "10.00"},
      {5, "0000", "0005"},
      {12345, "0000", "12345"},
      {14501250, "00000000", "14501250"},
      {1234.5, "0", "1235"},
      {2.5, "0", "3"},
      {100.0, "#0.0", "100.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumFmt::Format(c.v, c.pat), c.want) << c.v << " " << c.pat;
}

// CInt rounds ties to even, so 12.5 gives 12, and it returns no value for 40000, which is above
// 32767.
TEST(NumFmt, RoundsAndParses) {
  EXPECT_EQ(NumFmt::RoundHalfEven(2.5), 2.0);
  EXPECT_EQ(NumFmt::RoundHalfEven(3.5), 4.0);
  EXPECT_EQ(NumFmt::RoundHalfEven(-2.5), -2.0);
  EXPECT_EQ(*NumFmt::CInt(12.5), 12);
  EXPECT_FALSE(NumFmt::CInt(40000).has_value());
  struct Case { const char* text; bool numeric; double value; };
  const Case cases[] = {
      {"145.5", true, 145.5}, {" -3 ", true, -3}, {"1e3", true, 1000}, {".5", true, 0.5},
      {"&H1F", true, 31}, {"", false, 0}, {"abc", false, 0}, {"1.2.3", false, 0}, {"-", false, 0},
      {"12abc", false, 0}, {"1e", false, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumFmt::IsNumeric(c.text), c.numeric) << c.text;
    // Only numeric texts are parsed here, since the result is dereferenced.
    if (c.numeric) { EXPECT_DOUBLE_EQ(*NumFmt::ParseNumber(c.text), c.value) << c.text; }
  }
  // Val never refuses: it reads as far as the text makes a number, skips blanks even between
  // digits (" 1 2.5x" is 12.5) and gives 0 when nothing fits.
  EXPECT_DOUBLE_EQ(NumFmt::Val("12abc"), 12);
  EXPECT_DOUBLE_EQ(NumFmt::Val(" 1 2.5x"), 12.5);
  EXPECT_DOUBLE_EQ(NumFmt::Val("x"), 0);
}

TEST(Paths, UserCopyWinsAndAtomicWriteKeepsOldFileOnFailure) {
  std::string prog = TempDir(), user = TempDir();
  Paths::SetProgramDir(prog);
  Paths::SetUserDir(user);
  std::ofstream(prog + "/Default.ini") << "prog";
  // The user folder is still empty, so the lookup falls back to the program folder; after the
  // write below the same name resolves to the user's copy.
  EXPECT_EQ(Paths::ForRead("Default.ini"), prog + "/Default.ini");
  // Writing goes to the user folder, and the backslash of the name becomes a path separator.
  std::string w = Paths::ForWrite("language\\mysetup.ini");
  EXPECT_EQ(w, user + "/language/mysetup.ini");
  ASSERT_TRUE(Paths::WriteFileAtomic(user + "/Default.ini", "user", 4));
  EXPECT_EQ(Paths::ForRead("Default.ini"), user + "/Default.ini");
  std::string got;
  ASSERT_TRUE(Paths::ReadFile(user + "/Default.ini", got));
  EXPECT_EQ(got, "user");

  if (::geteuid() != 0) {  // root writes into read-only folders anyway
    ::chmod(user.c_str(), 0500);
    // Only the folder is made read-only, not the file. An atomic write needs a new file in that
    // folder, so it fails before the old text is touched.
    std::string err;
    EXPECT_FALSE(Paths::WriteFileAtomic(user + "/Default.ini", "new!", 4, &err));
    EXPECT_FALSE(err.empty());
    ::chmod(user.c_str(), 0700);
    ASSERT_TRUE(Paths::ReadFile(user + "/Default.ini", got));
    EXPECT_EQ(got, "user");
  }
  std::string err;
  EXPECT_FALSE(Paths::WriteFileAtomic(user + "/no/such/dir/x", "a", 1, &err));
  EXPECT_FALSE(err.empty());
  // These settings belong to the process, so they are cleared before the folders they name are
  // removed.
  Paths::SetProgramDir("");
  Paths::SetUserDir("");
  fs::remove_all(prog);
  fs::remove_all(user);
}

// A file written in pieces replaces its target only when committed; given up, it leaves the
// target and the folder as they were.
TEST(Paths, PiecesReplaceTheTargetOnlyOnCommit) {
  const fs::path folder = TempDir();
  const std::string target = (folder / "f.CSV").string();
  ASSERT_TRUE(Paths::WriteFileAtomic(target, "old", 3));
  ::chmod(target.c_str(), 0600);
  // Counts the entries of the folder: 1 is the target alone, 2 means that the unfinished file
  // stands beside it.
  auto count = [&] { return std::distance(fs::directory_iterator(folder), fs::directory_iterator()); };
  std::string err, got;
  {
    // The scope matters: w is destroyed without a commit, and that has to remove the unfinished
    // file.
    Paths::SafeSave w;
    ASSERT_TRUE(w.Begin(target, &err));
    ASSERT_TRUE(w.Write("new ", 4, &err));
    EXPECT_EQ(count(), 2);
  }   // given up
  EXPECT_EQ(count(), 1);
  ASSERT_TRUE(Paths::ReadFile(target, got));
  EXPECT_EQ(got, "old");
  {
    Paths::SafeSave w;
    ASSERT_TRUE(w.Begin(target, &err));
    ASSERT_TRUE(w.Write("new ", 4, &err) && w.Write("file", 4, &err));
    ASSERT_TRUE(w.Commit(&err)) << err;
    EXPECT_FALSE(w.Write("x", 1, &err));   // nothing after the commit
  }
  EXPECT_EQ(count(), 1);
  ASSERT_TRUE(Paths::ReadFile(target, got));
  EXPECT_EQ(got, "new file");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // The target is now another file, so its mode 0600 has to be carried over and does not survive
  // by itself.
  EXPECT_EQ(st.st_mode & 0777, 0600u);   // the permissions of the file it replaced
  Paths::SafeSave missing;
  EXPECT_FALSE(missing.Begin((folder / "no/such/f").string(), &err));
  EXPECT_NE(err.find("create"), std::string::npos);
  fs::remove_all(folder);
}

// The program folder of an executable: beside it in the build tree, share/hv4100 of its prefix
// when installed (also under a staging root such as a package build's), never a share folder
// that lacks the language files.
TEST(Paths, ProgramFolderFoundInBuildTreeAndInstalledUnderAnyPrefix) {
  const std::string root = TempDir();
  // Creates the missing parents too, so each call lays out a whole branch.
  const auto make = [&](const std::string& rel) { fs::create_directories(root + "/" + rel); };
  make("build/src/app/language");
  make("stage/usr/bin");
  make("stage/usr/share/hv4100/language");
  make("opt/hv/bin");
  make("opt/hv/share/hv4100/language");
  make("bare/bin");
  make("bare/share/hv4100/Help");
  EXPECT_EQ(Paths::ProgramDirBeside(root + "/build/src/app"), root + "/build/src/app");
  EXPECT_EQ(Paths::ProgramDirBeside(root + "/build/src/app/"), root + "/build/src/app");
  EXPECT_EQ(Paths::ProgramDirBeside(root + "/stage/usr/bin"), root + "/stage/usr/share/hv4100");
  EXPECT_EQ(Paths::ProgramDirBeside(root + "/opt/hv/bin/"), root + "/opt/hv/share/hv4100");
  // Only says what must not be returned: bare/share/hv4100 exists but holds just Help and no
  // language folder.
  EXPECT_NE(Paths::ProgramDirBeside(root + "/bare/bin"), root + "/bare/share/hv4100");

  // The environment's folder wins over the one found beside the executable.
  const char* given = std::getenv("HV4100_PROGRAM_DIR");
  // Copied into a string because the setenv below may overwrite the text that getenv pointed to.
  const std::string saved = given ? given : "";
  ::setenv("HV4100_PROGRAM_DIR", (root + "/opt/hv/share/hv4100/").c_str(), 1);
  EXPECT_EQ(Paths::ProgramDir(), root + "/opt/hv/share/hv4100");
  ::unsetenv("HV4100_PROGRAM_DIR");
  // With the variable gone, the folder is looked up from the running test program itself, which
  // /proc/self/exe links to.
  EXPECT_EQ(Paths::ProgramDir(), Paths::ProgramDirBeside(fs::read_symlink("/proc/self/exe").parent_path().string()));
  // If the variable was not set at the start, the unsetenv above has already restored that state.
  if (given) ::setenv("HV4100_PROGRAM_DIR", saved.c_str(), 1);
  fs::remove_all(root);
}

// Creating the object makes it the one that MsgBox and UI::Current() reach. Scripted answers are
// used up in order; after that a box gets its default, which is why the second one returns Retry.
// A password request beyond the script gets no value.
TEST(ScriptedUI, RecordsAndAnswersFromScript) {
  UI::ScriptedUI ui;
  ui.answers.push_back(UI::Answer::No);
  EXPECT_EQ(UI::MsgBox("first", UI::Buttons::YesNo, UI::Icon::Question), UI::Answer::No);
  EXPECT_EQ(UI::MsgBox("second", UI::Buttons::RetryCancel), UI::Answer::Retry);
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(ui.messages[0].icon, UI::Icon::Question);
  ui.passwords.push_back(std::string("1234"));
  EXPECT_EQ(UI::Current().Password("pw?", ""), std::optional<std::string>("1234"));
  EXPECT_EQ(UI::Current().Password("pw?", ""), std::nullopt);
}

TEST(FixedText, PadsWithBlanksAndCuts) {
  FixedText<4> t;
  t.Set(std::string("ab"));
  EXPECT_EQ(t.raw(), u"ab  ");
  t.Set(std::string("abcdef"));
  EXPECT_EQ(t.raw(), u"abcd");
  t.ClearNul();
  // ClearNul puts a zero in front and fills the rest with blanks, so nothing of "abcd" is left.
  // The explicit length is needed because the literal starts with a zero and would otherwise make
  // an empty view.
  EXPECT_EQ(t.raw(), std::u16string_view(u"\0   ", 4));
}
