/*
 * Text helpers for UTF-8 strings that count in code points rather than bytes. Next is the shared
 * decoder: it always moves forward, even over malformed bytes, so the loops built on it end.
 * Functions that only cut or filter copy the original bytes, while InsertFormat goes through
 * UTF-32 and back. GetRegion, ReplaceRegion, Trim and ConvertToVector2Int work on bytes directly.
 */
#include "foundation/tools/StringTools.h"

#include <charconv>

#include "engine/core/Log.h"

namespace GameScripts::Tools {
namespace {
// Decodes one code point at i and advances i; a malformed byte decodes as U+FFFD and moves by one.
char32_t Next(std::string_view s, size_t& i) {
  unsigned char c = (unsigned char)s[i];
  // The top bits of the lead byte give the length: 0xE4 >> 4 is 14, so three bytes. A stray
  // continuation byte such as 0x80 matches nothing and gets 0.
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  // Checking the whole length here keeps the loop below from reading past the end when a sequence
  // is cut off.
  if (len == 0 || i + (size_t)len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < len; ++k) {
    unsigned char cc = (unsigned char)s[i + (size_t)k];
    // Only the lead byte is skipped, so a valid character that follows a broken sequence is still
    // decoded.
    if ((cc >> 6) != 2) {
      ++i;
      return 0xFFFD;
    }
    // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += (size_t)len;
  return cp;
}
bool IsIdeograph(char32_t c) { return c >= 0x4E00 && c <= 0x9FA5; }
}  // namespace

// Malformed bytes become U+FFFD here, so converting back with FromU32 does not restore them.
std::u32string StringTools::ToU32(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) out.push_back(Next(s, i));
  return out;
}

std::string StringTools::FromCodePoint(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out.push_back((char)c);
  } else if (c < 0x800) {
    out.push_back((char)(0xC0 | (c >> 6)));
    out.push_back((char)(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back((char)(0xE0 | (c >> 12)));
    out.push_back((char)(0x80 | ((c >> 6) & 0x3F)));
    out.push_back((char)(0x80 | (c & 0x3F)));
  } else {
    out.push_back((char)(0xF0 | (c >> 18)));
    out.push_back((char)(0x80 | ((c >> 12) & 0x3F)));
    out.push_back((char)(0x80 | ((c >> 6) & 0x3F)));
    out.push_back((char)(0x80 | (c & 0x3F)));
  }
  return out;
}

std::string StringTools::FromU32(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) out += FromCodePoint(c);
  return out;
}

int StringTools::Length(std::string_view s) {
  int n = 0;
  for (size_t i = 0; i < s.size(); ++n) Next(s, i);
  return n;
}

// Positions are code points; a negative start acts as 0, a start past the end gives an empty
// string, and a negative count takes the rest.
std::string StringTools::Substring(std::string_view s, int start, int count) {
  size_t i = 0;
  for (int k = 0; k < start && i < s.size(); ++k) Next(s, i);
  size_t from = i;
  if (count < 0) return std::string(s.substr(from));
  for (int k = 0; k < count && i < s.size(); ++k) Next(s, i);
  return std::string(s.substr(from, i - from));
}

std::optional<std::string> StringTools::GetRegion(std::string_view s, std::string_view start, std::string_view end) {
  // Both searches start at the beginning, so an end marker that first appears before the start
  // marker, or equal non-empty markers, give nothing.
  size_t a = s.find(start), b = s.find(end);
  if (a == std::string_view::npos || b == std::string_view::npos) return std::nullopt;
  size_t from = a + start.size();
  if (b < from) return std::nullopt;
  return std::string(s.substr(from, b - from));
}

std::optional<std::string> StringTools::ReplaceRegion(std::string_view s, std::string_view start, std::string_view end,
                                                      std::string_view replacement) {
  size_t a = s.find(start), b = s.find(end);
  if (a == std::string_view::npos || b == std::string_view::npos) return std::nullopt;
  size_t from = a + start.size();
  if (b < from) return std::nullopt;
  // Both markers stay in place: "a[x]b" with "[", "]" and "y" becomes "a[y]b".
  std::string out(s.substr(0, from));
  out += replacement;
  out += s.substr(b);
  return out;
}

std::string StringTools::InsertFormat(std::string_view input, int interval, std::string_view value) {
  std::u32string text = ToU32(input);
  std::u32string v = ToU32(value);
  if (interval < 0) return std::string(input);
  // Each insert grows the text by |value| while the index moves by interval + 1: with a value that
  // long the index never leaves the text, so refuse instead of looping until memory runs out.
  if (!v.empty() && v.size() >= (size_t)interval + 1) {
    eng::Log::Warn("InsertFormat: 插入内容不短于间隔+1, 原样返回");
    return std::string(input);
  }
  // The step counts inserted characters as well: "abcdef" with interval 2 and "-" is cut at 2 and
  // 5, giving "ab-cd-ef". Nothing is appended at the very end, since i must stay below the grown
  // size.
  for (size_t i = (size_t)interval; i < text.size(); i += (size_t)interval + 1)
    text.insert(i, v);
  return FromU32(text);
}

std::string StringTools::DeleteChineseWord(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    size_t from = i;
    char32_t c = Next(s, i);
    // Copying the source bytes instead of re-encoding c keeps malformed bytes as they were.
    if (!IsIdeograph(c)) out.append(s.substr(from, i - from));
  }
  return out;
}

int StringTools::GetChineseCount(std::string_view s) {
  int n = 0;
  for (size_t i = 0; i < s.size();)
    if (IsIdeograph(Next(s, i))) ++n;
  return n;
}

std::string StringTools::Trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r' || s[a] == '\n')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r' || s[b - 1] == '\n')) --b;
  return std::string(s.substr(a, b - a));
}

// Accepts "(3, -4)" or "3,-4": parentheses are dropped wherever they stand, and exactly one comma
// must remain.
std::optional<eng::Vec2Int> StringTools::ConvertToVector2Int(std::string_view s) {
  std::string t;
  for (char c : s)
    if (c != '(' && c != ')') t.push_back(c);
  size_t comma = t.find(',');
  if (comma == std::string::npos || t.find(',', comma + 1) != std::string::npos) return std::nullopt;
  auto parse = [](std::string part, int& out) {
    part = Trim(part);
    // from_chars accepts neither a leading plus nor leading blanks, hence the trimming and this
    // removal.
    if (!part.empty() && part[0] == '+') part.erase(0, 1);
    if (part.empty()) return false;
    auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
    // Trailing characters, as in "3x", and values outside int both fail the parse.
    return ec == std::errc() && p == part.data() + part.size();
  };
  eng::Vec2Int v;
  if (!parse(t.substr(0, comma), v.x) || !parse(t.substr(comma + 1), v.y)) return std::nullopt;
  return v;
}

std::string StringTools::FromVector2Int(eng::Vec2Int v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}

std::vector<std::string> StringTools::Split(std::string_view s, const std::vector<std::string_view>& separators) {
  std::vector<std::string> parts;
  size_t from = 0, i = 0;
  while (i < s.size()) {
    size_t matched = 0;
    // The first listed separator that matches wins, so a longer one must precede its own prefix.
    // Empty separators are skipped because they would match without advancing.
    for (auto sep : separators)
      if (!sep.empty() && s.substr(i, sep.size()) == sep) {
        matched = sep.size();
        break;
      }
    if (matched) {
      parts.emplace_back(s.substr(from, i - from));
      i += matched;
      from = i;
    } else {
      Next(s, i);  // step a whole character so a separator never matches inside one
    }
  }
  // The tail is added even when empty: "a,,b," split at "," gives "a", "", "b", "", and empty
  // input gives one empty part.
  parts.emplace_back(s.substr(from));
  return parts;
}

}  // namespace GameScripts::Tools
