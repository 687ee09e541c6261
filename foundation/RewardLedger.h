// RewardLedger: the rewards as the player is shown them and as the saved records take them.
//
// A grant measures what it wrote ("reward stored: gold 100 (完成任务：消灭敌人)"); the page, chest
// reveal or summary that tells the player logs what it showed ("reward shown: gold 100 (提示)") when it
// is actually on screen. Kinds: "gold", "human" (recruits), "equip:<table id>" (pieces), "soul:<general
// path>". Once every page has closed, the two sums agree kind by kind; the leak probe "rewards" names
// each kind where they differ (a reward shown but never stored, or stored twice), so a script checks
// them with `expect clean rewards`.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace GameScripts {

struct Reward {
  std::string kind;
  int amount = 0;
  bool operator==(const Reward&) const = default;
};

class RewardLedger {
 public:
  static void Shown(const std::vector<Reward>& rewards, std::string_view where);
  static void Stored(const std::vector<Reward>& rewards, std::string_view where);
  // "gold: shown 300, stored 200", one line per kind whose sums differ.
  static std::vector<std::string> Unbalanced();
  static int ShownTotal(const std::string& kind);
  static int StoredTotal(const std::string& kind);
  static void Reset();
};

}  // namespace GameScripts
