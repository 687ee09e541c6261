// Parsed data files (skeletons, state-machine graphs, storyboards) loaded once by key and shared.
// A missing or malformed file logs one line naming the kind and the path, and loads as null.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace eng {

template <class T>
class DataCache {
 public:
  explicit DataCache(std::string kind) : kind_(std::move(kind)) {}
  // T::Parse(text, &error) makes the value; an empty T::name becomes `key`.
  std::shared_ptr<const T> Load(const std::string& key, const std::string& path) {
    if (auto it = items_.find(key); it != items_.end()) return it->second;
    auto text = Assets::ReadText(path);
    if (!text) {
      Log::Error(kind_ + " not found: " + path);
      return nullptr;
    }
    std::string err;
    std::shared_ptr<T> v = T::Parse(*text, &err);
    if (!v) {
      Log::Error(kind_ + " " + path + ": " + err);
      return nullptr;
    }
    if (v->name.empty()) v->name = key;
    items_[key] = v;
    return v;
  }
  void Clear() { items_.clear(); }

 private:
  std::string kind_;
  std::unordered_map<std::string, std::shared_ptr<const T>> items_;
};

}  // namespace eng
