// OrderedDict<K, V>: a dictionary that keeps insertion order, as the saved game's dictionaries do
// (equipment stacks, histories, tasks, general records, counters, talents): listing returns the
// entries in the order they were first added, and the stored object lists its members in that order.
// Erasing is linear; the dictionaries hold tens of entries.
#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/save/Json.h"

namespace GameScripts::GameData {

template <class K, class V>
class OrderedDict {
 public:
  using key_type = K;
  using mapped_type = V;
  using Entry = std::pair<K, V>;

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  bool contains(const K& k) const { return index_.count(k) != 0; }
  // The value of k, or nullptr.
  V* find(const K& k) {
    auto it = index_.find(k);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const V* find(const K& k) const {
    auto it = index_.find(k);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  // Sets k (an existing key keeps its place; a new one goes last).
  V& set(const K& k, V v) {
    auto it = index_.find(k);
    if (it != index_.end()) return entries_[it->second].second = std::move(v);
    index_.emplace(k, entries_.size());
    entries_.emplace_back(k, std::move(v));
    return entries_.back().second;
  }
  // The std::map spelling of set, so the save codec reads this like any other map.
  V& insert_or_assign(const K& k, V v) { return set(k, std::move(v)); }
  bool erase(const K& k) {
    auto it = index_.find(k);
    if (it == index_.end()) return false;
    entries_.erase(entries_.begin() + (long)it->second);
    Reindex();
    return true;
  }
  void clear() {
    entries_.clear();
    index_.clear();
  }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  void Reindex() {
    index_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
  }
  std::vector<Entry> entries_;
  std::unordered_map<K, size_t> index_;
};

}  // namespace GameScripts::GameData

namespace GameScripts::Json {
template <class K, class V>
struct Adapter<GameData::OrderedDict<K, V>> : MapAdapter<GameData::OrderedDict<K, V>> {};
}  // namespace GameScripts::Json
