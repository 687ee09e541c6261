/*
 * Holds the calculations behind a random event as functions without shared state. ParseEffects
 * turns a text into entries, whose numbers can go through EffectValue and then EffectText to
 * become a label. Desert and IndexToPutBack work independently of that.
 */
#include "camp/events/OptionRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace GameScripts::UI::OptionRules {

namespace {
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t from = 0;
  while (true) {
    size_t at = s.find(sep, from);
    // Empty pieces are kept, so "a||2" still has three fields and a trailing comma yields an empty
    // entry.
    out.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return out;
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}
}  // namespace

std::vector<Effect> ParseEffects(const std::string& text) {
  std::vector<Effect> out;
  if (Trim(text).empty()) return out;
  for (auto& entry : Split(text, ',')) {
    auto f = Split(entry, '|');
    if (f.size() != 3) continue;
    Effect e;
    e.prop = Trim(f[0]);
    std::string base = Trim(f[1]), per = Trim(f[2]);
    char* end = nullptr;
    long b = std::strtol(base.c_str(), &end, 10);
    // The emptiness test is needed because strtol reads "" as 0 without leaving a rest. A base of
    // "5.5" stops at the point and drops the entry.
    if (e.prop.empty() || base.empty() || *end) continue;
    double p = std::strtod(per.c_str(), &end);
    if (per.empty() || *end) continue;
    e.base = (int)b;
    e.perRound = p;
    out.push_back(e);
  }
  return out;
}

int EffectValue(double perRound, int rounds, double ratio, int base) {
  // The inner floor comes before the ratio: 1.5 over 3 rounds becomes 4, and with ratio 2 and base
  // 5 gives 13, not 14.
  return (int)std::floor(std::floor(perRound * rounds) * ratio + base);
}

std::string EffectText(const std::string& prop, int value) {
  return prop + (value > 0 ? "+" : "") + std::to_string(value);
}

Desertion Desert(int a, int recruits, const std::vector<int>& squads) {
  Desertion d;
  d.fromRecruits = std::min(std::max(recruits, 0), a);
  // With a = 10, 4 recruits and squads {3, 5, 2}, 6 remain here; the squads lose {3, 3, 0}. With a
  // = 20 all 14 go and left is 14.
  int c = a - d.fromRecruits;
  d.squadLosses.assign(squads.size(), 0);
  for (size_t i = 0; i < squads.size() && c > 0; ++i) {
    int have = std::max(squads[i], 0);
    if (have >= c) {
      d.squadLosses[i] = c;
      c = 0;
      break;
    }
    d.squadLosses[i] = have;
    c -= have;
  }
  d.left = a - c;
  return d;
}

std::optional<int> IndexToPutBack(std::optional<int> removed, const std::vector<int>& queueAfter) {
  if (!removed) return std::nullopt;
  if (std::find(queueAfter.begin(), queueAfter.end(), *removed) != queueAfter.end()) return std::nullopt;
  return removed;
}

}  // namespace GameScripts::UI::OptionRules
