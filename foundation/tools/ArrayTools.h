// ArrayTools: shuffles, stable insertion sort, searches, differences and grouping.
//
// Shuffle copies the input (left unchanged), then for i from 1 to n-1 draws a fraction f in [0, 1]
// and exchanges elements i and floor(f * (i + 1)), taking i when the product reaches i + 1. Count 0
// keeps the whole copy, otherwise the first min(count, n) elements.
// Sort is an insertion sort: stable, "comparison < 0" means the first argument comes first.
#pragma once
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace GameScripts::Tools {

class ArrayTools {
 public:
  template <class T>
  static std::vector<T> Shuffle(const std::vector<T>& items, int count = 0) {
    std::vector<T> copy = items;
    for (size_t i = 1; i < copy.size(); ++i) {
      size_t j = PickIndex(i);
      std::swap(copy[i], copy[j]);
    }
    Cut(copy, count);
    return copy;
  }
  static std::vector<int> ShuffleIndex(int n, int count = 0) {
    std::vector<int> idx((size_t)std::max(0, n));
    for (int i = 0; i < n; ++i) idx[(size_t)i] = i;
    return Shuffle(idx, count);
  }

  // Stable in-place insertion sort.
  template <class T, class Cmp>
  static void Sort(std::vector<T>& a, Cmp comparison) {
    InsertSort(a, comparison);
  }
  template <class T, class Cmp>
  static void InsertSort(std::vector<T>& a, Cmp comparison) {
    for (size_t i = 1; i < a.size(); ++i) {
      if (comparison(a[i], a[i - 1]) < 0) {
        T lifted = std::move(a[i]);
        size_t j = i;
        while (j > 0 && comparison(lifted, a[j - 1]) < 0) {
          a[j] = std::move(a[j - 1]);
          --j;
        }
        a[j] = std::move(lifted);
      }
    }
  }
  // In-place quicksort of [left, right] around the middle element (not stable).
  template <class T, class Cmp>
  static void QuickSort(std::vector<T>& a, int left, int right, Cmp comparison) {
    if (left >= right) return;
    int i = left, j = right;
    T pivot = a[(size_t)(left + (right - left) / 2)];
    while (i <= j) {
      while (comparison(a[(size_t)i], pivot) < 0) ++i;
      while (comparison(pivot, a[(size_t)j]) < 0) --j;
      if (i <= j) {
        std::swap(a[(size_t)i], a[(size_t)j]);
        ++i;
        --j;
      }
    }
    QuickSort(a, left, j, comparison);
    QuickSort(a, i, right, comparison);
  }

  template <class T>
  static void Swap(std::vector<T>& a, int i, int j) {
    std::swap(a[(size_t)i], a[(size_t)j]);
  }

  // The first element passing the test, or the element type's empty value.
  template <class C, class Pred>
  static auto Find(const C& items, Pred pred) {
    using T = std::decay_t<decltype(*std::begin(items))>;
    for (const auto& e : items)
      if (pred(e)) return T(e);
    return T{};
  }
  template <class C, class Pred>
  static int FindIndex(const C& items, Pred pred) {
    int i = 0;
    for (const auto& e : items) {
      if (pred(e)) return i;
      ++i;
    }
    return -1;
  }

  // Elements of a not in b (in order), then elements of b not in a; repeats of one-sided elements stay.
  template <class T>
  static std::vector<T> GetDiffs(const std::vector<T>& a, const std::vector<T>& b) {
    std::vector<T> out;
    auto contains = [](const std::vector<T>& v, const T& x) {
      for (auto& e : v)
        if (e == x) return true;
      return false;
    };
    for (auto& e : a)
      if (!contains(b, e)) out.push_back(e);
    for (auto& e : b)
      if (!contains(a, e)) out.push_back(e);
    return out;
  }

  // Keeps each element whose first same element in the list is itself.
  template <class T, class Same>
  static std::vector<T> FilterSame(const std::vector<T>& items, Same same) {
    std::vector<T> out;
    for (size_t i = 0; i < items.size(); ++i) {
      size_t first = i;
      for (size_t k = 0; k < items.size(); ++k)
        if (same(items[k], items[i])) {
          first = k;
          break;
        }
      if (first == i) out.push_back(items[i]);
    }
    return out;
  }

  // Groups by key, groups in order of each key's first appearance, elements in sequence order.
  template <class C, class Key>
  static auto SplitByInt(const C& items, Key key) {
    using T = std::decay_t<decltype(*std::begin(items))>;
    std::vector<std::vector<T>> groups;
    std::map<int, size_t> slot;
    for (const auto& e : items) {
      int k = key(e);
      auto it = slot.find(k);
      if (it == slot.end()) {
        slot.emplace(k, groups.size());
        groups.push_back({e});
      } else {
        groups[it->second].push_back(e);
      }
    }
    return groups;
  }

  template <class C>
  static std::string LogElements(const C& items) {
    std::ostringstream os;
    for (const auto& e : items) os << e;
    return os.str();
  }

  // Factories: one that hands back the given array, one that makes `count` empty elements.
  template <class T>
  static std::function<std::vector<T>()> Create(std::vector<T> items) {
    return [items = std::move(items)] { return items; };
  }
  template <class T>
  static std::function<std::vector<T>()> Create(int count) {
    return [count] { return std::vector<T>((size_t)std::max(0, count)); };
  }

  static std::vector<int> NewIntArray(int count, int start) {
    std::vector<int> v((size_t)std::max(0, count));
    for (int i = 0; i < count; ++i) v[(size_t)i] = start + i;
    return v;
  }

 private:
  // floor(f * (i + 1)) for a fraction f in [0, 1]; i when f is 1.
  static size_t PickIndex(size_t i) {
    float f = eng::Random::Value();
    auto j = (size_t)std::floor(f * (float)(i + 1));
    return j >= i + 1 ? i : j;
  }
  template <class T>
  static void Cut(std::vector<T>& v, int count) {
    if (count > 0 && (size_t)count < v.size()) v.resize((size_t)count);
  }
};

}  // namespace GameScripts::Tools
