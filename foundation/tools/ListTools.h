// ListTools: small list chores.
#pragma once
#include <utility>
#include <vector>

namespace GameScripts::Tools {

// Makes empty vectors and swaps two elements in place; both indexes must lie inside the list, as
// Swap does not check them.
class ListTools {
 public:
  template <class T>
  static std::vector<T> Create() {
    return {};
  }
  template <class T>
  static void Swap(std::vector<T>& list, int i, int j) {
    std::swap(list[(size_t)i], list[(size_t)j]);
  }
};

}  // namespace GameScripts::Tools
