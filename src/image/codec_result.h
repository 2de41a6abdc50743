#pragma once
// What an encode or a decode of the radio image hands back: nothing when it went through,
// else the notices that say why not, in the order they arose. The codecs never show them;
// the step that asked for the encode or the decode shows them or passes them up.
#include <string>
#include <utility>
#include <vector>

#include "model/notice.h"

namespace ModComm {

struct CodecResult {
  Notices failures;

  bool ok() const { return failures.empty(); }
  explicit operator bool() const { return ok(); }
  // A failure told by the given wording, as it is shown whole.
  static CodecResult Failed(std::string text) {
    CodecResult r;
    r.failures.push_back(Notice{.detail = std::move(text)});
    return r;
  }
  // The failures of a later step after these (an encode of everything goes on past a
  // failure, so that each record kind that fails tells why).
  CodecResult& operator+=(CodecResult later) {
    for (Notice& n : later.failures) failures.push_back(std::move(n));
    return *this;
  }
  // The messages as the person reads them, in order.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    out.reserve(failures.size());
    for (const Notice& n : failures) out.push_back(n.Message());
    return out;
  }
  // The same as one text, each message on lines of its own.
  std::string Lines() const {
    std::string out;
    for (const Notice& n : failures) out += (out.empty() ? "" : "\r\n") + n.Message();
    return out;
  }
};

}  // namespace ModComm
