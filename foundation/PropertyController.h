// Modifier-stacked stats.
//
// A stat is a list of typed modifiers (one per source: equipment, buffs, talents...); its value is
// clamp(sum of modifiers, min, max). Sources Add to, Set or Remove their own kind without knowing
// the others. Handlers get (previous stored value, requested value): the requested value, not the
// clamped one, so a direct write of -30 hit points reports -30 while 0 is stored.
//
// PropertyControllerInt stores clamp(floor(ratio * v), min, max) with the product in single
// precision; a write equal to the stored value (compared before scaling) is ignored.
// PropertyControllerFloat ignores ratio and treats values closer than 0.0001 as equal.
#pragma once
#include <initializer_list>
#include <vector>

#include "foundation/Handler.h"

namespace GameScripts {

enum class PropertyChangeType : int {
  Base = 0,
  GMIncrease = 1,
  FollowIncrease = 2,
  Attack = 3,
  Buff = 4,
  SkillIncrease = 5,
  Equip = 6,
  FeatureIncrease = 7,
  PlayerIncrease = 8,
  Attach = 9,
  Talent = 10,
  Fetter = 11,
  Quality = 12,
};

template <class T>
class PropertyController {
 public:
  struct Property {
    PropertyChangeType type;
    T value;
  };
  using Callback = Handler<T, T>;  // (previous stored value, requested value)

  virtual ~PropertyController() = default;

  virtual T Value() const { return value; }
  // Base write: ignored when Equal, else stores v unchanged and calls the handlers.
  virtual void Value(T v) {
    if (Equal(v)) return;
    T previous = value;
    value = v;
    Notify(previous, v);
  }
  virtual bool Equal(T other) const = 0;
  virtual void Add(PropertyChangeType type, T amount) = 0;
  virtual void Set(PropertyChangeType type, T amount) = 0;
  virtual void Remove(PropertyChangeType type) = 0;
  virtual void Removes(const std::vector<PropertyChangeType>& types) = 0;
  virtual void Recalculate() = 0;

  void On(Callback h) {
    DropExpired(_actions);
    _actions.push_back(std::move(h));
  }
  void Off(const Callback& h) {
    for (size_t i = _actions.size(); i-- > 0;) {
      if (_actions[i] == h) {
        _actions.erase(_actions.begin() + (long)i);
        return;
      }
    }
  }
  void ClearEvents() { _actions.clear(); }

  const std::vector<Property>& Properties() const { return properties; }
  // The first modifier of a kind, or nullptr.
  const Property* Find(PropertyChangeType type) const {
    for (auto& p : properties)
      if (p.type == type) return &p;
    return nullptr;
  }

  T value{};
  T min{};
  T max{};
  float ratio = 1;  // int form only; takes effect at the next write

 protected:
  void Notify(T previous, T requested) {
    DropExpired(_actions);
    auto list = _actions;
    for (auto& h : list) h(previous, requested);
  }
  static T Clamp(T x, T lo, T hi) { return x < lo ? lo : (x > hi ? hi : x); }
  void AddTo(PropertyChangeType type, T amount) {
    for (auto& p : properties)
      if (p.type == type) {
        p.value += amount;
        return;
      }
    properties.push_back({type, amount});
  }
  void SetTo(PropertyChangeType type, T amount) {
    for (auto& p : properties)
      if (p.type == type) {
        p.value = amount;
        return;
      }
    properties.push_back({type, amount});
  }
  void RemoveFirst(PropertyChangeType type) {
    for (size_t i = 0; i < properties.size(); ++i)
      if (properties[i].type == type) {
        properties.erase(properties.begin() + (long)i);
        return;
      }
  }
  void RemoveAll(const std::vector<PropertyChangeType>& types) {
    for (size_t i = properties.size(); i-- > 0;)
      for (auto t : types)
        if (properties[i].type == t) {
          properties.erase(properties.begin() + (long)i);
          break;
        }
  }

  std::vector<Callback> _actions;
  std::vector<Property> properties;
};

class PropertyControllerInt : public PropertyController<int> {
 public:
  PropertyControllerInt(int baseValue, int min, int max);
  using PropertyController<int>::Value;
  void Value(int v) override;
  bool Equal(int other) const override;
  void Add(PropertyChangeType type, int amount) override;
  void Set(PropertyChangeType type, int amount) override;
  void Remove(PropertyChangeType type) override;
  void Removes(const std::vector<PropertyChangeType>& types) override;
  void Recalculate() override;
};

class PropertyControllerFloat : public PropertyController<float> {
 public:
  PropertyControllerFloat(float baseValue, float min, float max);
  using PropertyController<float>::Value;
  void Value(float v) override;
  bool Equal(float other) const override;
  void Add(PropertyChangeType type, float amount) override;
  void Set(PropertyChangeType type, float amount) override;
  void Remove(PropertyChangeType type) override;
  void Removes(const std::vector<PropertyChangeType>& types) override;
  void Recalculate() override;
};

}  // namespace GameScripts
