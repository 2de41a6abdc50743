// The inputs the fuzzers found (and the cases written for the faults they showed), run
// through their harnesses by every test build: a harness stops the process on a failed
// property, so each input runs in its own test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Replays stored input files through the fuzz harnesses as GoogleTest cases. Each test pairs one
// folder under tests/fuzz/regress with one harness, and RunAll feeds that harness the folder's
// files one after another in the same process. Static data inside a harness, such as the baseline
// in RadioImageFuzz, therefore carries over from file to file.
int FileOpenFuzz(const uint8_t* data, std::size_t size);
int IniFuzz(const uint8_t* data, std::size_t size);
int PackedContactFuzz(const uint8_t* data, std::size_t size);
int NumberTextFuzz(const uint8_t* data, std::size_t size);
int RadioImageFuzz(const uint8_t* data, std::size_t size);
int ListImportFuzz(const uint8_t* data, std::size_t size);
int SiblingOpenFuzz(const uint8_t* data, std::size_t size);
int DataImageFuzz(const uint8_t* data, std::size_t size);
int AprsDatFuzz(const uint8_t* data, std::size_t size);
int PictureFuzz(const uint8_t* data, std::size_t size);

namespace {

using Harness = int (*)(const uint8_t*, std::size_t);

void RunAll(const char* folder, Harness harness) {
  const std::filesystem::path dir = std::filesystem::path(HV_SOURCE_DIR) / "tests/fuzz/regress" / folder;
  // Stops here because directory_iterator would throw on a missing folder.
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  std::vector<std::filesystem::path> inputs;
  // Subfolders are not entered, and the order of the files is unspecified.
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.is_regular_file()) inputs.push_back(e.path());
  // Without this an empty folder would pass with nothing run.
  ASSERT_FALSE(inputs.empty()) << dir;
  for (const auto& p : inputs) {
    SCOPED_TRACE(p.string());
    // Binary mode keeps line-end bytes from being translated on Windows.
    std::ifstream in(p, std::ios::binary);
    // The extra parentheses keep this from parsing as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(harness(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
  }
}

}  // namespace

// A new input for a listed harness needs only a file in its folder; a new harness needs a
// declaration and a test here.
TEST(FuzzRegress, FileOpen) { RunAll("file_open", FileOpenFuzz); }
TEST(FuzzRegress, Ini) { RunAll("ini", IniFuzz); }
TEST(FuzzRegress, PackedContact) { RunAll("packed_contact", PackedContactFuzz); }
TEST(FuzzRegress, NumberText) { RunAll("number_text", NumberTextFuzz); }
TEST(FuzzRegress, RadioImage) { RunAll("radio_image", RadioImageFuzz); }
TEST(FuzzRegress, ListImport) { RunAll("list_import", ListImportFuzz); }
TEST(FuzzRegress, SiblingOpen) { RunAll("sibling_open", SiblingOpenFuzz); }
TEST(FuzzRegress, DataImage) { RunAll("data_image", DataImageFuzz); }
TEST(FuzzRegress, AprsDat) { RunAll("aprs_dat", AprsDatFuzz); }
TEST(FuzzRegress, Picture) { RunAll("picture", PictureFuzz); }
