/*
 * Rewrites lenient JSON in one left-to-right pass and hands the result to the nlohmann parser. The
 * stack of open brackets tells whether a comma comes before a member name or an array value, and
 * expectKey carries that to the next token. The pass does not validate: mismatched brackets are
 * copied through for the parser to reject.
 */
#include "data/LenientJson.h"

#include <cctype>
#include <vector>

namespace GameScripts::GameData {
namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
void AppendEscaped(std::string& out, std::string_view s) {
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
}
}  // namespace

std::string LenientToStrictJson(std::string_view t) {
  std::string out;
  out.reserve(t.size() + 64);
  std::vector<char> stack;    // '{' or '['
  bool expectKey = false;     // just after '{' or after ',' inside an object
  size_t i = 0;
  while (i < t.size()) {
    char c = t[i];
    if (c == '"') {  // copy a whole string literal
      // A backslash also skips the character after it, so an escaped quote does not end the
      // literal; the min below keeps an unterminated one within the text.
      size_t j = i + 1;
      while (j < t.size() && t[j] != '"') j += (t[j] == '\\') ? 2 : 1;
      j = std::min(j + 1, t.size());
      out.append(t.substr(i, j - i));
      i = j;
      expectKey = false;
      continue;
    }
    if (IsSpace(c)) {
      out += c;
      ++i;
      continue;
    }
    if (c == ',') {
      size_t j = i + 1;
      while (j < t.size() && IsSpace(t[j])) ++j;
      // Only the comma is dropped, so {a:1,} becomes {"a":1}; any whitespace after it is copied by
      // later rounds.
      if (j < t.size() && (t[j] == '}' || t[j] == ']')) {  // trailing comma
        ++i;
        continue;
      }
      out += c;
      ++i;
      expectKey = !stack.empty() && stack.back() == '{';
      continue;
    }
    if (c == '{' || c == '[') {
      stack.push_back(c);
      out += c;
      ++i;
      expectKey = c == '{';
      continue;
    }
    if (c == '}' || c == ']') {
      if (!stack.empty()) stack.pop_back();
      out += c;
      ++i;
      expectKey = false;
      continue;
    }
    if (expectKey && c != '}') {  // a bare member name runs up to the colon
      size_t j = i;
      while (j < t.size() && t[j] != ':' && t[j] != ',' && t[j] != '}' && t[j] != '\n') ++j;
      size_t end = j;
      while (end > i && IsSpace(t[end - 1])) --end;
      out += '"';
      AppendEscaped(out, t.substr(i, end - i));
      out += '"';
      // Resuming at end leaves trailing spaces outside the quotes. For an empty name i does not
      // move, and clearing expectKey lets the next round copy the colon.
      i = end;
      expectKey = false;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

bool ParseLenientJson(std::string_view text, nlohmann::json& out, std::string* error) {
  try {
    // A parse error throws before the assignment, so out keeps its old value on failure.
    out = nlohmann::json::parse(LenientToStrictJson(text));
    return true;
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

}  // namespace GameScripts::GameData
