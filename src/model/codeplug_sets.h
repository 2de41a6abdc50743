#pragma once
// Operations on whole codeplug sets (Data, FileData, or a kept copy) that take them by
// reference, for files that compare, clear, keep or stage a set without reaching into its
// lists; model/codeplug.h defines the aggregate itself.
#include <cstddef>
#include <functional>

#include "model/codeplug_fwd.h"

// True when every field of every record of the two sets is equal, byte for byte (padding
// between fields is ignored; doubles compare bit for bit, so an unchanged NaN is equal).
bool operator==(const CodeplugData& a, const CodeplugData& b);

// Copies `bytes` bytes from `from` to `to` (which do not overlap, both in private anonymous
// memory, as every set is) a page of `to` at a time, writing a page only where its bytes
// differ: the result is that of memcpy, but a page that already holds the bytes is never
// written, and a page never written on either side is not even read (reading one takes
// memory on some systems), so copying zeros into fresh pages costs nothing.
void CopyChangedPages(void* to, const void* from, std::size_t bytes);

// Sets every byte of a set to zero (the state of both sets at start-up).
void ClearCodeplugData(CodeplugData& d);

// A third set that keeps a copy of a set, to compare with or to put back. The copy shares
// the database chunks with its source (they are copied only when one side writes them).
class CodeplugSnapshot {
 public:
  explicit CodeplugSnapshot(const CodeplugData& from);
  ~CodeplugSnapshot();
  CodeplugSnapshot(const CodeplugSnapshot&) = delete;
  CodeplugSnapshot& operator=(const CodeplugSnapshot&) = delete;
  const CodeplugData& data() const { return *copy_; }
  CodeplugData& data() { return *copy_; }
  void RestoreTo(CodeplugData& to) const;

 private:
  CodeplugData* copy_;
};

// Staging of an operation that rebuilds a set from outside data (a radio read decoded into
// the live data, a file or a sibling file read into the file image): Run keeps what it needs
// to put the set back, runs the step, and on failure (false, or any exception, a chunk
// allocation failure included) puts the set back exactly as it was. Nothing is copied in
// proportion to the database: its chunks are shared with the kept state and copied only as
// the step writes them; the rest of the set (about 20 MB) is copied once.
//   bool ok = CodeplugStage::Run(FileData, [&] { return ReadSiblingFile(path, FileData); });
// An exception is caught, the set put back, and rethrown to the caller.
namespace CodeplugStage {
bool Run(CodeplugData& set, const std::function<bool()>& step);

// The same for a step that writes only the lists the radio's memory holds (a radio read's
// decode): every list but the file-only ones, the three 44-byte lists, the three message lists
// beside the prefabricated messages, and the 50,000-entry list with its companion. Those are
// 16 of the set's 20 MB, and they are neither copied nor put back: only the radio's lists are
// kept (about 4 MB, the database's chunks shared), and on failure put back, so that the set
// is again exactly as it was.
bool RunOnRadioLists(CodeplugData& set, const std::function<bool()>& step);
}  // namespace CodeplugStage
