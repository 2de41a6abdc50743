#pragma once
// A caption without its keyboard marks, for tooltips and screen-reader names: each '&' that
// is not itself followed by '&' goes ("&File" -> "File", "a&&b" -> "a&b"). A plain loop, not a
// regular expression: the main window strips some sixty captions before its first paint.
#include <QString>

namespace Lang {

inline QString WithoutMnemonics(const QString& text) {
  if (!text.contains(QLatin1Char('&'))) return text;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && (i + 1 == text.size() || text[i + 1] != QLatin1Char('&'))) continue;
    out += text[i];
  }
  return out;
}

}  // namespace Lang
