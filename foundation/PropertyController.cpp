/*
 * Keeps a stat equal to the sum of its modifiers within its limits. Add, Set and the removals edit
 * the list and then call Recalculate, which hands the clamped sum to Value; that stores the result
 * and calls the handlers. A direct write through Value leaves the modifiers alone, so the next
 * recalculation replaces it with their sum.
 */
#include "foundation/PropertyController.h"

#include <cmath>
#include <cstdint>

namespace GameScripts {

PropertyControllerInt::PropertyControllerInt(int baseValue, int min_, int max_) {
  ratio = 1;
  min = min_;
  max = max_;
  properties.push_back({PropertyChangeType::Base, baseValue});
  Recalculate();
}

void PropertyControllerInt::Value(int v) {
  if (v == value) return;  // compared as requested, before scaling
  int previous = value;
  // Rounds down, also below zero: with ratio 1.5, 5 becomes 7 and -5 becomes -8.
  float scaled = std::floor(ratio * (float)v);
  // Saturate before converting so a huge ratio cannot overflow the int.
  int stored;
  // As a float this limit is 2147483648, so a finite value that passes both tests fits an int.
  if (scaled >= 2147483647.f) stored = INT32_MAX;
  else if (scaled <= -2147483648.f) stored = INT32_MIN;
  else stored = (int)scaled;
  value = Clamp(stored, min, max);
  Notify(previous, v);
}

bool PropertyControllerInt::Equal(int other) const { return other == value; }

void PropertyControllerInt::Add(PropertyChangeType type, int amount) {
  AddTo(type, amount);
  Recalculate();
}
void PropertyControllerInt::Set(PropertyChangeType type, int amount) {
  SetTo(type, amount);
  Recalculate();
}
void PropertyControllerInt::Remove(PropertyChangeType type) {
  RemoveFirst(type);
  Recalculate();
}
void PropertyControllerInt::Removes(const std::vector<PropertyChangeType>& types) {
  RemoveAll(types);
  Recalculate();
}
void PropertyControllerInt::Recalculate() {
  int s = 0;
  // 32-bit sum that wraps around (two's complement) instead of overflowing with undefined behaviour.
  for (auto& p : properties) s = (int)((uint32_t)s + (uint32_t)p.value);
  // The sum is clamped before Value applies the ratio: a sum of 130 with max 100 and ratio 0.5
  // stores 50, not 65.
  Value(Clamp(s, min, max));
}

PropertyControllerFloat::PropertyControllerFloat(float baseValue, float min_, float max_) {
  ratio = 1;
  min = min_;
  max = max_;
  properties.push_back({PropertyChangeType::Base, baseValue});
  Recalculate();
}

void PropertyControllerFloat::Value(float v) {
  // Compared before clamping, so with 0 stored and a minimum of 0, each write of -30 stores 0
  // again and calls the handlers with (0, -30).
  if (Equal(v)) return;
  float previous = value;
  value = Clamp(v, min, max);
  Notify(previous, v);
}

bool PropertyControllerFloat::Equal(float other) const { return std::fabs(value - other) < 0.0001f; }

void PropertyControllerFloat::Add(PropertyChangeType type, float amount) {
  AddTo(type, amount);
  Recalculate();
}
void PropertyControllerFloat::Set(PropertyChangeType type, float amount) {
  SetTo(type, amount);
  Recalculate();
}
void PropertyControllerFloat::Remove(PropertyChangeType type) {
  RemoveFirst(type);
  Recalculate();
}
void PropertyControllerFloat::Removes(const std::vector<PropertyChangeType>& types) {
  RemoveAll(types);
  Recalculate();
}
void PropertyControllerFloat::Recalculate() {
  float s = 0;
  for (auto& p : properties) s += p.value;
  Value(Clamp(s, min, max));
}

}  // namespace GameScripts
