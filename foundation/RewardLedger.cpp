/*
 * Adds every booked reward to one process-wide table of shown and stored sums per kind, and logs
 * it. The totals and the imbalance list read that same table, so their results cover everything
 * booked since the last Reset.
 */
#include "foundation/RewardLedger.h"

#include <map>

#include "engine/core/Log.h"

namespace GameScripts {
namespace {
struct Sums {
  std::map<std::string, std::pair<long, long>> byKind;  // shown, stored
};
Sums& S() {
  static Sums s;
  return s;
}
void Book(const std::vector<Reward>& rewards, std::string_view where, bool shown) {
  for (auto& r : rewards) {
    // Zero amounts and empty kinds leave neither a sum nor a log line; a negative amount passes
    // and lowers its sum.
    if (r.amount == 0 || r.kind.empty()) continue;
    // A new kind starts at 0 and 0, so gold 100 shown but not yet stored is listed as shown 100,
    // stored 0.
    auto& sums = S().byKind[r.kind];
    (shown ? sums.first : sums.second) += r.amount;
    eng::Log::Info(std::string(shown ? "reward shown: " : "reward stored: ") + r.kind + " " + std::to_string(r.amount) +
                   " (" + std::string(where) + ")");
  }
}
}  // namespace

void RewardLedger::Shown(const std::vector<Reward>& rewards, std::string_view where) { Book(rewards, where, true); }
void RewardLedger::Stored(const std::vector<Reward>& rewards, std::string_view where) { Book(rewards, where, false); }

std::vector<std::string> RewardLedger::Unbalanced() {
  std::vector<std::string> out;
  for (auto& [kind, sums] : S().byKind)
    if (sums.first != sums.second)
      out.push_back(kind + ": shown " + std::to_string(sums.first) + ", stored " + std::to_string(sums.second));
  return out;
}

int RewardLedger::ShownTotal(const std::string& kind) {
  // Uses find, not operator[], so asking about an unknown kind gives 0 without adding an entry.
  auto it = S().byKind.find(kind);
  return it == S().byKind.end() ? 0 : (int)it->second.first;
}
int RewardLedger::StoredTotal(const std::string& kind) {
  auto it = S().byKind.find(kind);
  return it == S().byKind.end() ? 0 : (int)it->second.second;
}
void RewardLedger::Reset() { S().byKind.clear(); }

}  // namespace GameScripts
