#pragma once
// Reading the standard tree back for the sibling tree tests: the top-level nodes and the
// children of a node as (name, value) pairs, in order.
#include <string>
#include <utility>
#include <vector>

#include "import/standard_tree.h"
#include "platform/utf.h"

namespace TreeListing {

using Listing = std::vector<std::pair<std::string, std::string>>;

inline std::pair<std::string, std::string> At(int32_t n) {
  const auto& node = Mod_Data_Standard::StandardNodes(n);
  return {Utf::ToU8(std::u16string(node.Name())), Utf::ToU8(std::u16string(node.Value()))};
}

inline std::vector<int32_t> TopNodes() {
  std::vector<int32_t> out;
  if (Mod_Data_Standard::StandardCount == 0) return out;
  for (int32_t n = 0; n != -1; n = Mod_Data_Standard::StandardNodes(n).Next) out.push_back(n);
  return out;
}

inline std::vector<int32_t> ChildNodes(int32_t parent) {
  std::vector<int32_t> out;
  for (int32_t c = Mod_Data_Standard::StandardNodes(parent).FirstChild; c != -1;
       c = Mod_Data_Standard::StandardNodes(c).Next)
    out.push_back(c);
  return out;
}

inline Listing Children(int32_t parent) {
  Listing out;
  for (int32_t c : ChildNodes(parent)) out.push_back(At(c));
  return out;
}

inline std::vector<std::string> Names(const Listing& l) {
  std::vector<std::string> out;
  for (const auto& [n, v] : l) out.push_back(n);
  return out;
}

// The values of the children of `parent` named `name`, in order.
inline std::vector<std::string> ValuesOf(int32_t parent, const std::string& name) {
  std::vector<std::string> out;
  for (const auto& [n, v] : Children(parent))
    if (n == name) out.push_back(v);
  return out;
}

// The numbers from..to as the tree's values write them.
inline std::vector<std::string> Numbers(int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(std::to_string(i));
  return out;
}

// The top-level node of that name; -1 when there is none.
inline int32_t Top(const std::string& name) {
  for (int32_t n : TopNodes())
    if (At(n).first == name) return n;
  return -1;
}

// The k-th child of `parent` named `name` (k from 0); -1 when there is none.
inline int32_t Child(int32_t parent, const std::string& name, int k = 0) {
  for (int32_t c : ChildNodes(parent))
    if (At(c).first == name && k-- == 0) return c;
  return -1;
}

}  // namespace TreeListing
