// The random event's rules, apart from its window: the effect text of a result, the value an entry
// gives after some rounds, the deserters of a refused event, and which queue index a failure puts
// back.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace GameScripts::UI::OptionRules {

// One entry of an effect text "name|base|perRound": the property, a whole base, a per-round value.
struct Effect {
  std::string prop;
  int base = 0;
  double perRound = 0;
};
// Entries separated by ","; malformed entries (not three fields, numbers that do not read) are
// left out.
std::vector<Effect> ParseEffects(const std::string& text);

// floor(floor(perRound × rounds) × ratio + base).
int EffectValue(double perRound, int rounds, double ratio, int base);

// "{prop}{+ when above 0}{value}".
std::string EffectText(const std::string& prop, int value);

// A refused event: `a` soldiers leave, the recruits first, then the squads in their order.
struct Desertion {
  int fromRecruits = 0;
  std::vector<int> squadLosses;  // per squad
  int left = 0;                  // the number that actually left
};
Desertion Desert(int a, int recruits, const std::vector<int>& squads);

// The queue index a failure puts back: the one removed, unless nothing was removed or the queue
// already holds it again (the removal refilled it).
std::optional<int> IndexToPutBack(std::optional<int> removed, const std::vector<int>& queueAfter);

}  // namespace GameScripts::UI::OptionRules
