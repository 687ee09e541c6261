// Small value types shared by every engine layer: vectors, colours, rectangles.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

// Supplies the plain arithmetic values that positions, scales, tints and areas are built from.
// Each type is a small aggregate of numbers copied by value, with no shared state and no required
// call order. Binary operators return a new value, while the compound assignments change the left
// operand and return it for chaining. The interpolation helpers do not clamp their factor, so a
// caller that must stay between the endpoints passes it through Clamp01 first.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  float SqrLength() const { return x * x + y * y; }
  // A length of 1e-6 or less gives the zero vector, which avoids dividing by zero; callers cannot
  // assume a unit result.
  Vec2 Normalized() const { float l = Length(); return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{}; }
  static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  static Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};
inline Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  // Object.cpp asserts that these are three packed floats and compares them in memory as pairs, z
  // together with the rotation that follows it, so an added or reordered field breaks that check.
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};

struct Vec2Int {
  int x = 0, y = 0;
  constexpr bool operator==(const Vec2Int&) const = default;
  // Orders by x first and then y, so (1, 9) sorts before (2, 0).
  constexpr auto operator<=>(const Vec2Int&) const = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Rgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128. The clamp must precede the cast,
  // since converting an out-of-range float to uint8_t is undefined.
  uint8_t R8() const { return (uint8_t)std::clamp(r * 255.f + 0.5f, 0.f, 255.f); }
  uint8_t G8() const { return (uint8_t)std::clamp(g * 255.f + 0.5f, 0.f, 255.f); }
  uint8_t B8() const { return (uint8_t)std::clamp(b * 255.f + 0.5f, 0.f, 255.f); }
  uint8_t A8() const { return (uint8_t)std::clamp(a * 255.f + 0.5f, 0.f, 255.f); }
};

// Axis-aligned rectangle: x/y is the minimum corner.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const Rect&) const = default;
  float xMax() const { return x + w; }
  float yMax() const { return y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  // All four edges count as inside, whereas Overlaps is strict: rectangles that only share an edge
  // do not overlap, though both contain its points.
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  bool Overlaps(const Rect& o) const { return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax(); }
  Rect Intersect(const Rect& o) const {
    float nx = std::max(x, o.x), ny = std::max(y, o.y);
    float mx = std::min(xMax(), o.xMax()), my = std::min(yMax(), o.yMax());
    // Disjoint inputs give a zero size instead of a negative one: spans 0..2 and 5..6 yield x = 5
    // and w = max(0, 2 - 5) = 0.
    return {nx, ny, std::max(0.f, mx - nx), std::max(0.f, my - ny)};
  }
};

constexpr float kDeg2Rad = 3.14159265358979f / 180.f;
constexpr float kRad2Deg = 180.f / 3.14159265358979f;

inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float cur, float target, float maxDelta) {
  // Returning the target itself prevents overshoot and rounding drift: from 0 to 10 in steps of 3
  // the values are 3, 6, 9, 10.
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}

}  // namespace eng
