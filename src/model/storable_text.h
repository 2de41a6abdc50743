#pragma once
// What a text field can store, and the texts a save would change.
//
// The contact list and the digital contact database keep their texts in files as 7-bit
// characters (codes 1 to 127); every other text goes to files in the system's ANSI code page
// and to the radio in the image code page. A character outside what its field stores would
// come back as "?" after a save and an open, so the editors refuse it when it is entered, and
// a save names every text it would change (texts that came in by other roads: older files,
// imports, a radio read) before it writes anything.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/thread_scope.h"

namespace StorableText {

enum class Store : unsigned char {
  CodePage,   // the file's and the radio's code pages
  SevenBit,   // the packed contact texts of a file
};

// The 7-bit texts of the packed contact form: the codes 1 to 127, each stored as itself.
constexpr bool SevenBitHolds(char32_t c) { return c >= 1 && c <= 127; }

// The first character of the text (as UTF-8) that a field of this store cannot hold; empty
// when it holds the whole text. Zero characters and what follows the first are not looked at.
std::string FirstNotStored(std::u16string_view text, Store store);
std::string FirstNotStored(std::string_view utf8, Store store);

// The texts a write changes. While one is alive (on this thread), the file writers note each
// text that the stored form does not give back as it was: characters outside its store, or a
// text cut to its field's bytes.
class ChangedTexts : public ThreadScope<ChangedTexts> {
 public:
  // Texts named one by one; beyond them only their number is given.
  static constexpr std::size_t kDescribed = 8;

  // The collector alive on this thread, if any.
  static ChangedTexts* Active() { return Innermost(); }

  // `where` names the record and the field ("Channel 5: Name"); `before` is the text as it
  // is held, `after` what the file gives back.
  void Note(std::string_view where, std::u16string_view before, std::u16string_view after);

  std::size_t Count() const { return count_; }
  // One line for each of the first kDescribed texts: where, the text and what it becomes.
  const std::vector<std::string>& Described() const { return described_; }
  // The lines, and "... N texts in all." when more were noted.
  std::string Lines() const;

 private:
  std::size_t count_ = 0;
  std::vector<std::string> described_;
};

}  // namespace StorableText
