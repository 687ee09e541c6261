// DictionaryTools: small map chores.
#pragma once
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace GameScripts::Tools {

class DictionaryTools {
 public:
  template <class K, class V>
  static std::map<K, V> Create() {
    return {};
  }
  // A map from pairs in order; a repeated key is an error (std::invalid_argument).
  template <class K, class V>
  static std::map<K, V> Create(const std::vector<std::pair<K, V>>& pairs) {
    std::map<K, V> m;
    for (auto& [k, v] : pairs)
      if (!m.emplace(k, v).second) throw std::invalid_argument("DictionaryTools.Create: repeated key");
    return m;
  }
  template <class M, class K, class V>
  static void SetOrAdd(M& map, const K& key, V&& value) {
    map[key] = std::forward<V>(value);
  }
  // Removes the key when the value is none, else sets or inserts it.
  template <class M, class K, class V>
  static void SetOrAddRemoveNull(M& map, const K& key, const std::optional<V>& value) {
    if (!value) map.erase(key);
    else map[key] = *value;
  }
  // For each pair of a in a's order: nothing when b has an equal value; (key, b's value) then
  // (key, a's value) when b's differs; (key, a's value) when b lacks the key. Keys only in b are left out.
  // Kept for symmetry with SetOrAdd; reading goes through the map itself, so this does nothing.
  template <class M, class K, class V>
  static void Get(const M&, const K&, V&) {}
  template <class M>
  static std::vector<std::pair<typename M::key_type, typename M::mapped_type>> GetDiffs(const M& a, const M& b) {
    std::vector<std::pair<typename M::key_type, typename M::mapped_type>> out;
    for (auto& [k, v] : a) {
      auto it = b.find(k);
      if (it == b.end()) {
        out.emplace_back(k, v);
      } else if (!(it->second == v)) {
        out.emplace_back(k, it->second);
        out.emplace_back(k, v);
      }
    }
    return out;
  }
};

}  // namespace GameScripts::Tools
