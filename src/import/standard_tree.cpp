#include "import/standard_tree.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/conversions.h"
#include "platform/utf.h"

namespace Mod_Data_Standard {

int32_t StandardCount = 0;
int32_t StandardCapacity = 0;

namespace {

// Nodes sit in chunks that double in size: chunk k holds kFirstChunk << k nodes and is taken
// when the first node in it is made, so a small tree takes little and a tree of millions of
// nodes a score of chunks. Large chunks are laid out in huge pages, which saves most of the
// page faults of filling them.
constexpr int kFirstChunkBits = 12;
constexpr uint32_t kFirstChunk = uint32_t{1} << kFirstChunkBits;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Value texts are packed into chunks that double from the first size up to the last one (a
// longer text gets a chunk of its own).
constexpr std::size_t kFirstArenaChars = std::size_t{1} << 15;
constexpr std::size_t kArenaChars = std::size_t{1} << 21;

struct FreeStorage {
  void operator()(void* p) const { std::free(p); }
};
template <class T>
using Storage = std::unique_ptr<T[], FreeStorage>;

// Uninitialised room for n elements of a trivial type; `bytes` is set to what was taken.
template <class T>
Storage<T> TakeStorage(std::size_t n, std::size_t& bytes) {
  bytes = n * sizeof(T);
  void* p = nullptr;
  if (bytes < kHugePage) {
    p = std::malloc(bytes);
  } else {
    bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    p = std::aligned_alloc(kHugePage, bytes);
    if (p != nullptr) ::madvise(p, bytes, MADV_HUGEPAGE);
  }
  if (p == nullptr) throw std::bad_alloc();
  return Storage<T>(static_cast<T*>(p));
}

// Chunk and place within it of node i.
inline std::size_t ChunkOf(int32_t i) {
  return static_cast<std::size_t>(std::bit_width(static_cast<uint32_t>(i) + kFirstChunk)) - (kFirstChunkBits + 1);
}
inline std::size_t PlaceIn(int32_t i, std::size_t chunk) {
  return static_cast<uint32_t>(i) + kFirstChunk - (kFirstChunk << chunk);
}

struct Tree {
  std::vector<Storage<StandardNode>> chunks;
  std::vector<Storage<char16_t>> arena;
  char16_t* open = nullptr;              // the arena chunk being filled
  std::size_t openUsed = 0;
  std::size_t arenaBytes = 0;
  std::vector<std::u16string> names;
  std::vector<int32_t> slots;            // open addressing over names, -1 empty

  std::size_t chunkBytes = 0;
  std::size_t openSize = 0;              // characters of the open chunk

  StandardNode& At(int32_t i) {
    const std::size_t c = ChunkOf(i);
    return chunks[c][PlaceIn(i, c)];
  }
};

Tree& T() {
  static Tree tree;
  return tree;
}

template <class Ch>
uint32_t HashOf(std::basic_string_view<Ch> s) {
  uint32_t h = 2166136261u;
  for (Ch c : s) {
    h ^= static_cast<uint16_t>(c);
    h *= 16777619u;
  }
  return h;
}

template <class Ch>
bool SameName(const std::u16string& a, std::basic_string_view<Ch> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < b.size(); ++i)
    if (a[i] != static_cast<char16_t>(static_cast<std::make_unsigned_t<Ch>>(b[i]))) return false;
  return true;
}

template <class Ch>
int32_t Lookup(std::basic_string_view<Ch> name, uint32_t h) {
  Tree& t = T();
  if (t.slots.empty()) return -1;
  const std::size_t mask = t.slots.size() - 1;
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    const int32_t id = t.slots[i];
    if (id < 0) return -1;
    if (SameName(t.names[static_cast<std::size_t>(id)], name)) return id;
  }
}

void Rehash(std::size_t size) {
  Tree& t = T();
  t.slots.assign(size, -1);
  for (std::size_t id = 0; id < t.names.size(); ++id) {
    const std::size_t mask = size - 1;
    std::size_t i = HashOf(std::u16string_view(t.names[id])) & mask;
    while (t.slots[i] >= 0) i = (i + 1) & mask;
    t.slots[i] = static_cast<int32_t>(id);
  }
}

// Name characters are plain 16-bit units (ASCII names widened one to one).
template <class Ch>
uint32_t Intern(std::basic_string_view<Ch> name) {
  const uint32_t h = HashOf(name);
  const int32_t found = Lookup(name, h);
  if (found >= 0) return static_cast<uint32_t>(found);
  Tree& t = T();
  std::u16string text(name.size(), u'\0');
  for (std::size_t i = 0; i < name.size(); ++i)
    text[i] = static_cast<char16_t>(static_cast<std::make_unsigned_t<Ch>>(name[i]));
  t.names.push_back(std::move(text));
  if (t.names.size() * 2 > t.slots.size()) {
    Rehash(std::max<std::size_t>(256, t.slots.size() * 2));
  } else {
    const std::size_t mask = t.slots.size() - 1;
    std::size_t i = h & mask;
    while (t.slots[i] >= 0) i = (i + 1) & mask;
    t.slots[i] = static_cast<int32_t>(t.names.size() - 1);
  }
  return static_cast<uint32_t>(t.names.size() - 1);
}

// Room for n characters in the value arena.
char16_t* ValueRoom(std::size_t n) {
  Tree& t = T();
  if (n == 0) return nullptr;
  std::size_t bytes = 0;
  if (n > kArenaChars / 4) {   // a long text gets a chunk of its own; the open chunk stays open
    t.arena.push_back(TakeStorage<char16_t>(n, bytes));
    t.arenaBytes += bytes;
    return t.arena.back().get();
  }
  if (t.open == nullptr || t.openUsed + n > t.openSize) {
    t.openSize = t.open == nullptr ? kFirstArenaChars : std::min(kArenaChars, t.openSize * 2);
    t.arena.push_back(TakeStorage<char16_t>(t.openSize, bytes));
    t.arenaBytes += bytes;
    t.open = t.arena.back().get();
    t.openUsed = 0;
  }
  char16_t* p = t.open + t.openUsed;
  t.openUsed += n;
  return p;
}

// Makes sure slot StandardCount exists (growing the reported capacity by whole blocks).
void EnsureSlot() {
  Tree& t = T();
  if (StandardCount == std::numeric_limits<int32_t>::max())
    throw StandardTreeError("standard tree: no more node indices");
  if (StandardCount + 1 > StandardCapacity) {
    if (StandardCapacity > std::numeric_limits<int32_t>::max() - kStandardBlock)
      throw StandardTreeError("standard tree: capacity beyond the 32-bit range");
    StandardCapacity += kStandardBlock;
  }
  const std::size_t chunk = ChunkOf(StandardCount);
  if (chunk >= t.chunks.size()) {
    std::size_t bytes = 0;
    t.chunks.push_back(TakeStorage<StandardNode>(std::size_t{kFirstChunk} << chunk, bytes));
    t.chunkBytes += bytes;
  }
}

void CheckRef(int32_t ref) {
  if (ref < 0 || ref >= StandardCount) throw StandardTreeError("standard tree: no node " + std::to_string(ref));
}

void CheckLink(int32_t link) {
  if (link < -1 || link >= StandardCount) throw StandardTreeError("standard tree: broken link " + std::to_string(link));
}

StandardNode& Mut(int32_t i) { return T().At(i); }

// Stores a node whose name and value are already in the tree's storage.
int32_t Store(uint32_t nameId, const char16_t* value, uint32_t valueLen, int32_t prev, int32_t next, int32_t parent,
              int32_t first, int32_t last) {
  const int32_t i = StandardCount;
  StandardNode& n = T().At(i);
  n.value = value;
  n.valueLen = valueLen;
  n.nameId = nameId;
  n.Prev = prev;
  n.Next = next;
  n.Parent = parent;
  n.FirstChild = first;
  n.LastChild = last;
  n.Index = i;
  ++StandardCount;
  return i;
}

// A pending node: its slot exists, its name is interned and its value stored; Place links it.
struct Pending {
  uint32_t nameId;
  const char16_t* value;
  uint32_t valueLen;
};

int32_t Place(const Pending& p, std::string_view position, int32_t ref) {
  if (position == "Child") {
    const int32_t c = Mut(ref).LastChild;
    const int32_t i = Store(p.nameId, p.value, p.valueLen, c, -1, ref, -1, -1);
    if (c != -1) Mut(c).Next = i;
    StandardNode& r = Mut(ref);
    if (r.FirstChild == -1) r.FirstChild = i;
    r.LastChild = i;
    return i;
  }
  if (position == "Last") {
    const int32_t l = GetLastSibling(ref);
    const int32_t parent = Mut(l).Parent;
    const int32_t i = Store(p.nameId, p.value, p.valueLen, l, -1, parent, -1, -1);
    Mut(l).Next = i;
    if (parent != -1) Mut(parent).LastChild = i;
    return i;
  }
  if (position == "First") {
    const int32_t f = GetFirstSibling(ref);
    const int32_t parent = Mut(f).Parent;
    const int32_t i = Store(p.nameId, p.value, p.valueLen, -1, f, parent, -1, -1);
    Mut(f).Prev = i;
    if (parent != -1) Mut(parent).FirstChild = i;
    return i;
  }
  if (StandardCount == 0) return Store(p.nameId, p.value, p.valueLen, -1, -1, -1, -1, -1);
  const int32_t l = GetLastSibling(0);
  const int32_t i = Store(p.nameId, p.value, p.valueLen, l, -1, -1, -1, -1);
  Mut(l).Next = i;
  return i;
}

bool NeedsRef(std::string_view position) { return position == "Child" || position == "Last" || position == "First"; }

// Checks everything that can fail before anything changes: the reference, the links the
// placement will follow, and the slot.
void Prepare(std::string_view position, int32_t ref) {
  if (NeedsRef(position)) {
    CheckRef(ref);
    if (position == "Last") GetLastSibling(ref);
    if (position == "First") GetFirstSibling(ref);
  } else if (StandardCount > 0) {
    GetLastSibling(0);
  }
  EnsureSlot();
}

const char16_t* StoreValue(std::u16string_view v) {
  char16_t* p = ValueRoom(v.size());
  if (!v.empty()) std::memcpy(p, v.data(), v.size() * sizeof(char16_t));
  return p;
}

bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

const char16_t* StoreValue(std::string_view v, uint32_t& len) {
  if (IsAscii(v)) {
    char16_t* p = ValueRoom(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) p[i] = static_cast<char16_t>(v[i]);
    len = static_cast<uint32_t>(v.size());
    return p;
  }
  const std::u16string w = Utf::ToU16(v);
  len = static_cast<uint32_t>(w.size());
  return StoreValue(std::u16string_view(w));
}

uint32_t InternName(std::string_view name) {
  if (IsAscii(name)) return Intern(name);
  const std::u16string w = Utf::ToU16(name);
  return Intern(std::u16string_view(w));
}

uint32_t InternName(std::u16string_view name) { return Intern(name); }

// Cleans the name, checks everything that can fail, then stores the value and links the node.
template <class Ch, class StoreValueFn>
int32_t AddCleaned(std::basic_string_view<Ch> rawName, std::string_view position, int32_t ref, StoreValueFn store) {
  const std::basic_string_view<Ch> name = ModShowFreFun::RTrimNulView(rawName);
  if (name.empty()) return -1;
  Prepare(position, ref);
  Pending p{InternName(name), nullptr, 0};
  p.value = store(p.valueLen);
  return Place(p, position, ref);
}

}  // namespace

std::u16string_view StandardNode::Name() const { return T().names[nameId]; }

const StandardNode& StandardNodes(int32_t index) {
  CheckRef(index);
  return T().At(index);
}

void Clear_Standard() {
  Tree& t = T();
  t.chunks.clear();
  t.chunks.shrink_to_fit();
  t.arena.clear();
  t.arena.shrink_to_fit();
  t.open = nullptr;
  t.openUsed = 0;
  t.openSize = 0;
  t.chunkBytes = 0;
  t.arenaBytes = 0;
  t.names.clear();
  t.slots.clear();
  StandardCount = 0;
  StandardCapacity = kStandardBlock;
}

namespace {
// The node at the end of the sibling chain that `link` follows; a chain longer than the tree
// is a loop.
int32_t EndOfChain(int32_t node, int32_t StandardNode::*link) {
  CheckRef(node);
  for (int32_t steps = 0; steps <= StandardCount; ++steps) {
    const int32_t to = T().At(node).*link;
    if (to == -1) return node;
    CheckLink(to);
    node = to;
  }
  throw StandardTreeError("standard tree: sibling chain without an end");
}
}  // namespace

int32_t GetFirstSibling(int32_t node) { return EndOfChain(node, &StandardNode::Prev); }

int32_t GetLastSibling(int32_t node) { return EndOfChain(node, &StandardNode::Next); }

int32_t AddNode(std::u16string_view Name, std::u16string_view Value, std::string_view Position, int32_t Reference) {
  return AddCleaned(Name, Position, Reference, [&](uint32_t& len) {
    len = static_cast<uint32_t>(Value.size());
    return StoreValue(Value);
  });
}

int32_t AddNode(std::string_view Name, std::u16string_view Value, std::string_view Position, int32_t Reference) {
  return AddCleaned(Name, Position, Reference, [&](uint32_t& len) {
    len = static_cast<uint32_t>(Value.size());
    return StoreValue(Value);
  });
}

int32_t AddNode(std::string_view Name, std::string_view Value, std::string_view Position, int32_t Reference) {
  return AddCleaned(Name, Position, Reference, [&](uint32_t& len) { return StoreValue(Value, len); });
}

int32_t AddRootNode(std::u16string_view Name, std::u16string_view Value) { return AddNode(Name, Value, "", 0); }
int32_t AddChildNode(std::u16string_view Name, int32_t Reference, std::u16string_view Value) {
  return AddNode(Name, Value, "Child", Reference);
}
int32_t AddLastNode(std::u16string_view Name, int32_t Reference, std::u16string_view Value) {
  return AddNode(Name, Value, "Last", Reference);
}
int32_t AddFirstNode(std::u16string_view Name, int32_t Reference, std::u16string_view Value) {
  return AddNode(Name, Value, "First", Reference);
}

int32_t NewNode(std::u16string_view Name, std::u16string_view Value, int32_t Prev, int32_t Next, int32_t Parent,
                int32_t FirstChild, int32_t LastChild) {
  // The node being made may name itself.
  for (int32_t link : {Prev, Next, Parent, FirstChild, LastChild})
    if (link < -1 || link > StandardCount) throw StandardTreeError("standard tree: broken link " + std::to_string(link));
  EnsureSlot();
  const uint32_t id = Intern(Name);
  return Store(id, StoreValue(Value), static_cast<uint32_t>(Value.size()), Prev, Next, Parent, FirstChild, LastChild);
}

int32_t FindName(std::u16string_view name) { return Lookup(name, HashOf(name)); }
int32_t FindName(std::string_view asciiName) { return Lookup(asciiName, HashOf(asciiName)); }
int32_t NameCount() { return static_cast<int32_t>(T().names.size()); }
std::u16string_view NameText(uint32_t id) { return T().names.at(id); }

std::size_t MemoryBytes() {
  const Tree& t = T();
  std::size_t bytes = t.chunkBytes + t.arenaBytes +
                      t.slots.size() * sizeof(int32_t);
  for (const auto& n : t.names) bytes += sizeof(n) + n.capacity() * sizeof(char16_t);
  return bytes;
}

}  // namespace Mod_Data_Standard
