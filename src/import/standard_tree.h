#pragma once
// The standard tree: the one form through which every sibling model's file reaches this
// program's data. A reader parses its file into its own records, then builds an ordered tree
// of nodes with a name and a text value each; the converter (import/data_from_standard.h)
// walks the tree and fills a codeplug set from it.
//
// The tree is process-wide and lives for the whole run. Nodes refer to each other by index;
// an index, once returned, stays valid (and its node never moves in memory) until the next
// Clear_Standard.
//
// Storage: a node costs no heap allocation of its own. Names are interned (a tree holds a few
// hundred different names among millions of nodes), values are kept in an arena of text
// chunks, and nodes sit in fixed chunks that are taken as the count grows, so a small file
// does not pay for the three million slots that StandardCapacity reports.
//
// Failures: a reference that is not the index of a node in use, a link that points outside
// the nodes in use, or growth beyond the signed 32-bit range throws StandardTreeError; the
// tree is then as it was before the call.
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace Mod_Data_Standard {

struct StandardTreeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// StandardCapacity grows in steps of this many slots.
inline constexpr int32_t kStandardBlock = 3145728;

// One node. Name and Value are views into the tree's storage, valid until Clear_Standard.
struct StandardNode {
  const char16_t* value;   // Value text (valueLen characters)
  uint32_t valueLen;
  uint32_t nameId;         // interned Name (see NameText)
  int32_t Prev;
  int32_t Next;
  int32_t Parent;
  int32_t FirstChild;
  int32_t LastChild;
  int32_t Index;

  std::u16string_view Value() const { return {value, valueLen}; }
  std::u16string_view Name() const;
};

// Nodes in use: 0 .. StandardCount - 1, in order of creation.
extern int32_t StandardCount;
// Slots reserved: 0 before the first node of the run, then a whole multiple of kStandardBlock.
extern int32_t StandardCapacity;

// The node of that index; throws StandardTreeError unless 0 <= index < StandardCount.
const StandardNode& StandardNodes(int32_t index);

// Empties the tree: every node, name and value text is discarded, StandardCount 0,
// StandardCapacity kStandardBlock.
void Clear_Standard();

// The readers' entry point. The name is cleaned (trailing blanks removed, then cut before the
// first zero character); an empty cleaned name adds nothing and gives -1. The value is kept
// unchanged. Position, compared exactly: "Child" appends as the last child of Reference,
// "Last" after the last sibling of Reference, "First" before the first sibling of Reference;
// any other text adds a top-level node after the last one and does not use Reference.
// Returns the new node's index.
int32_t AddNode(std::u16string_view Name, std::u16string_view Value, std::string_view Position, int32_t Reference);
// The same with texts in UTF-8 (node names and number texts are plain ASCII: no conversion).
int32_t AddNode(std::string_view Name, std::string_view Value, std::string_view Position, int32_t Reference);
int32_t AddNode(std::string_view Name, std::u16string_view Value, std::string_view Position, int32_t Reference);

int32_t AddRootNode(std::u16string_view Name, std::u16string_view Value);
int32_t AddChildNode(std::u16string_view Name, int32_t Reference, std::u16string_view Value);
int32_t AddLastNode(std::u16string_view Name, int32_t Reference, std::u16string_view Value);
int32_t AddFirstNode(std::u16string_view Name, int32_t Reference, std::u16string_view Value);

// Follow Prev (Next) from the node until the link is -1.
int32_t GetFirstSibling(int32_t Node);
int32_t GetLastSibling(int32_t Node);

// Stores one node with exactly these links at index StandardCount and counts it; links
// nothing. Links must be -1 or nodes in use (or the node being made).
int32_t NewNode(std::u16string_view Name, std::u16string_view Value, int32_t Prev, int32_t Next, int32_t Parent,
                int32_t FirstChild, int32_t LastChild);

// ---- interned names, for the converter's dispatch -----------------------------------------

// The id of a name held by the tree's nodes, or -1 when no node has that name.
int32_t FindName(std::u16string_view name);
int32_t FindName(std::string_view asciiName);
// Number of different names (ids run 0 .. NameCount() - 1).
int32_t NameCount();
std::u16string_view NameText(uint32_t id);

// Bytes the tree holds (nodes, names, value arena), for the benchmark's figures.
std::size_t MemoryBytes();

}  // namespace Mod_Data_Standard
