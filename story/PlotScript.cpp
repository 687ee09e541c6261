/*
 * Cuts plot text into lines, and a line into speakers and spoken text, keeping nothing between
 * calls. ParseLine reads a single line and reports faults to its caller, while CastOrder walks the
 * whole text by itself and reports none.
 */
#include "story/PlotScript.h"

#include <algorithm>

namespace GameScripts::Game::Plot {

const std::map<std::string, std::string>& SpecialRoles() {
  static const std::map<std::string, std::string> m = {{"主角", "Player"},     {"史册", "History"},
                                                       {"武将1", "General1"}, {"武将2", "General2"},
                                                       {"武将3", "General3"}, {"武将4", "General4"}};
  return m;
}

namespace {
// n separators give n + 1 pieces, empty ones kept: "a+" gives "a" and "". ParseLine needs the
// empty piece to notice a missing speaker.
std::vector<std::string> Split(std::string_view s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t at = s.find(sep, start);
    out.emplace_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return out;
}
}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
  auto lines = Split(text, '\n');
  for (auto& l : lines)
    if (!l.empty() && l.back() == '\r') l.pop_back();
  return lines;
}

std::optional<PlotLine> ParseLine(std::string_view line, int number, std::string* error) {
  // `error` stays untouched here, so a caller that passes it in empty can tell a skipped line from
  // a bad one.
  if (line.empty()) return std::nullopt;
  size_t gt = line.find('>');
  if (gt == std::string_view::npos) {
    if (error) *error = "缺少 \">\"";
    return std::nullopt;
  }
  PlotLine p;
  p.number = number;
  p.raw = std::string(line);
  p.speakers = Split(line.substr(0, gt), '+');
  for (auto& s : p.speakers)
    if (s.empty()) {
      if (error) *error = "说话人为空";
      return std::nullopt;
    }
  std::string_view rest = line.substr(gt + 1);
  // Without a second ">" find gives npos and the whole rest is kept; "a>b>c" keeps "b".
  p.content = std::string(rest.substr(0, rest.find('>')));
  return p;
}

std::vector<std::string> CastOrder(std::string_view text) {
  std::vector<std::string> out;
  for (auto& line : SplitLines(text)) {
    std::string_view head(line);
    head = head.substr(0, head.find('>'));
    for (auto& s : Split(head, '+')) {
      if (s.empty() || s == kHistory) continue;
      // First appearance fixes the order: "a+b>x" then "b+c>y" gives a, b, c.
      if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    }
  }
  return out;
}

}  // namespace GameScripts::Game::Plot
