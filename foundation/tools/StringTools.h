// StringTools: table cells, markers, cell positions and character-aware text helpers.
//
// Texts are UTF-8. Every length and index here counts characters (code points), never bytes, and
// text is cut only on character boundaries.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace GameScripts::Tools {

class StringTools {
 public:
  static bool EqualTo(std::string_view s, std::string_view other) { return s == other; }
  static bool IsNullOrEmpty(std::string_view s) { return s.empty(); }
  static bool IsNullOrEmpty(const std::string* s) { return !s || s->empty(); }
  // A table cell holding exactly "-1" means "empty".
  static bool IsValidTableField(std::string_view s) { return s != "-1"; }
  static bool IsValidTableField(const std::string* s) { return !s || *s != "-1"; }

  // The text between the first start marker and the first end marker; none when either is missing
  // (or the end marker's first occurrence lies before the start marker's end).
  static std::optional<std::string> GetRegion(std::string_view s, std::string_view start, std::string_view end);
  static std::optional<std::string> ReplaceRegion(std::string_view s, std::string_view start, std::string_view end,
                                                  std::string_view replacement);
  // value inserted at character index interval, then every interval + 1 characters further.
  static std::string InsertFormat(std::string_view input, int interval, std::string_view value);
  // Without the ideographs U+4E00..U+9FA5.
  static std::string DeleteChineseWord(std::string_view s);
  // Number of ideographs in U+4E00..U+9FA5.
  static int GetChineseCount(std::string_view s);
  // "(x, y)" to its integer pair; none for a text that is not of that form.
  static std::optional<eng::Vec2Int> ConvertToVector2Int(std::string_view s);
  // The "(x, y)" text of a cell position.
  static std::string FromVector2Int(eng::Vec2Int v);

  // ---- character (code point) helpers
  static int Length(std::string_view s);
  // count characters from character index start (clamped to the text); count < 0: to the end.
  static std::string Substring(std::string_view s, int start, int count = -1);
  static std::u32string ToU32(std::string_view s);
  static std::string FromU32(std::u32string_view s);
  static std::string FromCodePoint(char32_t c);
  // Splits at any of the separators (each a whole character or text, e.g. ":" and "："); keeps empty parts.
  static std::vector<std::string> Split(std::string_view s, const std::vector<std::string_view>& separators);
  static std::string Trim(std::string_view s);
};

}  // namespace GameScripts::Tools
