/*
 * Keeps the one shared constants record and the quality colours, and turns a quality level into
 * coloured rich text. Both sit in function-local statics, so they are built on first use, whatever
 * the order of static construction. The colours live apart from the record, so replacing the
 * record leaves them unchanged.
 */
#include "data/ConstData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace GameScripts::GameData {
namespace {
std::shared_ptr<ConstData>& Bound() {
  static std::shared_ptr<ConstData> c;
  return c;
}
std::vector<eng::Color>& Colors() {
  // 普通 grey-white, 优秀 green, 卓越 blue, 史诗 purple, 神话 orange-gold.
  static std::vector<eng::Color> c = {eng::Color::Rgb(0xE8, 0xE4, 0xDA), eng::Color::Rgb(0x5C, 0xC2, 0x4E),
                                      eng::Color::Rgb(0x3D, 0x8B, 0xE6), eng::Color::Rgb(0xB0, 0x5C, 0xE8),
                                      eng::Color::Rgb(0xF5, 0x9A, 0x23)};
  return c;
}
std::string Hex(const eng::Color& c) {
  // Clamping keeps each channel to two hex digits, so the text fills buf exactly with its
  // terminator; 0.5 gives 127.5, rounded to 128 and written as 80.
  auto b = [](float v) { return (int)std::lround(std::clamp(v, 0.f, 1.f) * 255.f); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", b(c.r), b(c.g), b(c.b));
  return buf;
}
}  // namespace

ConstData& ConstData::Instance() { return *InstancePtr(); }
std::shared_ptr<ConstData> ConstData::InstancePtr() {
  if (!Bound()) Bound() = std::make_shared<ConstData>();
  return Bound();
}
// A null record makes the next InstancePtr call create a default one. References from Instance()
// stay valid only while something still owns the old record.
void ConstData::SetInstance(std::shared_ptr<ConstData> record) { Bound() = std::move(record); }

void ConstData::SetPhaseColors(std::vector<eng::Color> colors) { Colors() = std::move(colors); }
const std::vector<eng::Color>& ConstData::PhaseColors() { return Colors(); }

std::string ConstData::GetQuality(int level) {
  auto& names = Instance().equipQualityStrings;
  auto& colors = Colors();
  // A level needs both a name and a colour, so the shorter list sets the limit.
  if (level < 0 || level >= (int)names.size() || level >= (int)colors.size()) {
    eng::Log::Warn("GetQuality: no quality " + std::to_string(level));
    return {};
  }
  return "<color=" + Hex(colors[level]) + ">" + names[level] + "</color>";
}

std::string ConstData::GetQualityString(int level) {
  std::string q = GetQuality(level);
  return q.empty() ? q : "品质: " + q;
}

}  // namespace GameScripts::GameData
