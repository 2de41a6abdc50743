#pragma once
// The message of a data block that could not be read, as every reader shows it: the line
// "Get_FileData_Ver_Error" alone, then what failed, then where the reading stood. Tests match
// the fixed first line exactly and the reason as they need.
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include <gmock/gmock.h>

namespace TestSupport {

inline constexpr std::string_view kDataErrorHead = "Get_FileData_Ver_Error\r\n";

// The text after the first line of such a message; empty when the text is not one.
inline std::string DataErrorReason(const std::string& text) {
  if (text.rfind(kDataErrorHead, 0) != 0) return {};
  return text.substr(kDataErrorHead.size());
}

// A reason that says where the reading stood: what failed on its first line, then
// "at byte <at> of <of>" (the cursor's position and the block's length) as its last line.
struct DataErrorPlace {
  std::string what;
  std::size_t at = 0;
  std::size_t of = 0;
};

// The parts of such a message; nullopt when the text is not one, or says nothing of what
// failed, or has anything after the block's length.
inline std::optional<DataErrorPlace> DataErrorWithPlace(const std::string& text) {
  const std::string reason = DataErrorReason(text);
  const std::string::size_type line = reason.rfind("\r\nat byte ");
  if (line == std::string::npos || line == 0) return std::nullopt;
  DataErrorPlace out{reason.substr(0, line)};
  char tail = 0;
  if (std::sscanf(reason.c_str() + line + 2, "at byte %zu of %zu%c", &out.at, &out.of, &tail) != 2) return std::nullopt;
  return out;
}

// Matches the message whose reason (everything after the first line) satisfies `reason`.
MATCHER_P(DataErrorBecause, reason,
          std::string(negation ? "isn't" : "is") + " \"Get_FileData_Ver_Error\" with a reason that " +
              ::testing::DescribeMatcher<std::string>(reason, negation)) {
  const std::string& text = arg;
  if (text.rfind(kDataErrorHead, 0) != 0) {
    *result_listener << "which does not start with the line \"Get_FileData_Ver_Error\" and a line break";
    return false;
  }
  return ::testing::ExplainMatchResult(reason, text.substr(kDataErrorHead.size()), result_listener);
}

// Matches the message with any reason: a first line exactly "Get_FileData_Ver_Error" and a
// further line that says something.
inline auto IsDataError() {
  return DataErrorBecause(::testing::AllOf(::testing::Not(::testing::IsEmpty()),
                                           ::testing::Not(::testing::StartsWith("\r\n"))));
}

// Matches the messages of a refused parse: that message and nothing else.
inline auto OnlyDataError() { return ::testing::ElementsAre(IsDataError()); }

}  // namespace TestSupport
