// The JSON reader and writer of the save store.
//
// Every record type lists its members once, in a member template `Describe`:
//
//   struct EquipItem {
//     std::string id; int level = 0; float ratio = 1; Quality quality{};
//     int displayLevel = 0;                       // shown only, never saved
//     std::vector<Part> parts;                    // a list: filled in place when read
//     std::vector<int> slots;                     // an array: replaced when read
//     std::function<void()> updateFunc;           // a callback: written as null, never read
//     template <class V> void Describe(V& v) {
//       v.Field("id", id); v.Field("level", level); v.Field("ratio", ratio);
//       v.Field("quality", quality);
//       v.NotSaved("displayLevel", displayLevel);
//       v.Field("parts", parts); v.Array("slots", slots);
//       v.Field("updateFunc", updateFunc);
//       v.Property("Power", [this] { return level * 2; });   // a read-only property: written only
//     }
//   };
//
// Writing: one JSON object per record, members in the order Describe lists them, on one line,
// UTF-8 without a byte-order mark. Floats always carry a decimal part ("1.0"); enums are written as
// their integer values; maps keyed by an enum use the member's name, which the enum lists with
// GS_JSON_ENUM_NAMES (next to the enum, in the enum's namespace or class). Null pointers and empty
// optionals are null; std::function members are null.
//
// Reading fills an existing object in place: members are matched by name in any order, unknown
// members are ignored, missing members keep the value the constructor gave them. A std::vector
// member (a list) gets the read elements appended; maps get their entries set by key; nested
// records and pointed-to records that already exist are filled in place; Array(...) members and
// std::array are replaced. A file of the wrong shape (bad JSON, a text where a number is
// expected, an unknown enum name) throws JsonError naming the member.
//
// Types the codec does not know get an adapter: specialise GameScripts::Json::Adapter<T> with
//   static void Write(Writer&, const T&);  static void Read(const Node&, T&);
// (see JsonAdapters.h for the stats, observable values and reactive cells).
#pragma once
#include <algorithm>
#include <array>
#include <limits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace GameScripts::Json {

struct JsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Streaming writer producing compact JSON text.
class Writer {
 public:
  void Null();
  void Bool(bool v);
  void Int(long long v);
  void UInt(unsigned long long v);
  void Float(float v);   // shortest text that reads back the same float, always with a decimal part
  void Double(double v);
  void String(std::string_view v);  // invalid UTF-8 bytes become U+FFFD so the file always parses
  void BeginObject();
  void Key(std::string_view k);
  void EndObject();
  void BeginArray();
  void EndArray();
  const std::string& str() const { return out_; }
  std::string Take() { return std::move(out_); }
  void Reserve(size_t n) { out_.reserve(n); }

 private:
  void Value();  // writes the separator before a value
  void Quote(std::string_view s);
  std::string out_;
  std::vector<bool> first_;  // per open container: no element written yet
  bool afterKey_ = false;
};

// Read-only view of one value of a parsed document. Valid while its Document lives.
class Node {
 public:
  enum class Type { Null, Bool, Int, Float, String, Array, Object };
  explicit Node(const void* p) : p_(p) {}
  Type type() const;
  bool IsNull() const { return type() == Type::Null; }
  bool IsObject() const { return type() == Type::Object; }
  bool IsArray() const { return type() == Type::Array; }
  bool IsString() const { return type() == Type::String; }
  bool IsNumber() const { return type() == Type::Int || type() == Type::Float; }
  bool AsBool() const;          // throws JsonError when not a boolean
  long long AsInt() const;      // integers, and floats with no fraction
  double AsDouble() const;      // any number
  std::string AsString() const; // throws JsonError when not a string
  size_t size() const;          // elements of an array, members of an object
  Node At(size_t i) const;      // array element
  std::optional<Node> Find(std::string_view key) const;  // object member
  // Members of an object in file order.
  void ForEachMember(const std::function<void(std::string_view, const Node&)>& f) const;
  const char* TypeName() const;
  [[noreturn]] void Fail(std::string_view expected) const;

 private:
  const void* p_;
};

// A parsed JSON text.
class Document {
 public:
  static Document Parse(std::string_view text);  // throws JsonError
  Node root() const { return Node(impl_.get()); }

 private:
  std::shared_ptr<void> impl_;
};

// ---- enum names (for enum map keys and for reading names)
// Use next to the enum: GS_JSON_ENUM_NAMES(Kind, {Kind::Gold, "Gold"}, {Kind::Wood, "Wood"})
// Inside a class, put `friend` before it.
#define GS_JSON_ENUM_NAMES(E, ...)                                                        \
  inline std::span<const std::pair<E, std::string_view>> GsJsonEnumNames(const E*) {    \
    static const std::pair<E, std::string_view> names[] = {__VA_ARGS__};                 \
    return names;                                                                          \
  }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(const E* e) { GsJsonEnumNames(e); };

template <class E>
std::string_view EnumName(E e) {
  for (auto& [v, n] : GsJsonEnumNames(static_cast<const E*>(nullptr)))
    if (v == e) return n;
  return {};
}
template <class E>
std::optional<E> EnumFromName(std::string_view s) {
  for (auto& [v, n] : GsJsonEnumNames(static_cast<const E*>(nullptr)))
    if (n == s) return v;
  return std::nullopt;
}

// ---- adapters
template <class T, class Enable = void>
struct Adapter;  // primary: unknown type (a compile error names it)

template <class T>
void WriteValue(Writer& w, const T& v) {
  Adapter<T>::Write(w, v);
}
template <class T>
void ReadValue(const Node& n, T& v) {
  Adapter<T>::Read(n, v);
}

// Visitor used to write a record.
class WriteVisitor {
 public:
  explicit WriteVisitor(Writer& w) : w_(w) {}
  template <class T>
  void Field(std::string_view name, T& v) {
    w_.Key(name);
    WriteValue(w_, static_cast<const T&>(v));
  }
  template <class T>
  void Array(std::string_view name, T& v) {
    Field(name, v);
  }
  template <class T>
  void NotSaved(std::string_view, T&) {}
  template <class Get>
  void Property(std::string_view name, Get&& get) {
    using R = std::decay_t<decltype(get())>;
    w_.Key(name);
    WriteValue<R>(w_, get());
  }
  template <class Get, class Set>
  void Property(std::string_view name, Get&& get, Set&&) {
    Property(name, std::forward<Get>(get));
  }
  static constexpr bool reading = false;

 private:
  Writer& w_;
};

// Visitor used to fill a record from a JSON object.
class ReadVisitor {
 public:
  explicit ReadVisitor(const Node& obj) : obj_(obj) {}
  template <class T>
  void Field(std::string_view name, T& v) {
    if (auto n = obj_.Find(name)) Guard(name, [&] { ReadValue(*n, v); });
  }
  // A member that is replaced, never filled in place (arrays).
  template <class T>
  void Array(std::string_view name, T& v) {
    if (auto n = obj_.Find(name))
      Guard(name, [&] {
        T fresh{};
        ReadValue(*n, fresh);
        v = std::move(fresh);
      });
  }
  template <class T>
  void NotSaved(std::string_view, T&) {}
  template <class Get>
  void Property(std::string_view, Get&&) {}  // read-only: never set
  template <class Get, class Set>
  void Property(std::string_view name, Get&& get, Set&& set) {
    if (auto n = obj_.Find(name))
      Guard(name, [&] {
        std::decay_t<decltype(get())> tmp = get();
        ReadValue(*n, tmp);
        set(std::move(tmp));
      });
  }
  static constexpr bool reading = true;

 private:
  template <class F>
  void Guard(std::string_view name, F&& f) {
    try {
      f();
    } catch (const JsonError& e) {
      throw JsonError(std::string(name) + (e.what()[0] == '.' || e.what()[0] == '[' ? "" : ": ") + e.what());
    }
  }
  const Node& obj_;
};

template <class T>
concept Record = requires(T& t, WriteVisitor& w, ReadVisitor& r) {
  t.Describe(w);
  t.Describe(r);
};

// Records: a JSON object of the listed members. A record type may declare its own Adapter that
// forwards to RecordAdapter from one source file (data/records/RecordCodec.h), so its members are
// compiled for reading and writing once.
template <Record T>
struct RecordAdapter {
  static void Write(Writer& w, const T& v) {
    w.BeginObject();
    WriteVisitor vis(w);
    const_cast<T&>(v).Describe(vis);  // Describe only reads members when writing
    w.EndObject();
  }
  static void Read(const Node& n, T& v) {
    if (n.IsNull()) {
      if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>) v = T{};
      return;
    }
    if (!n.IsObject()) n.Fail("an object");
    ReadVisitor vis(n);
    v.Describe(vis);
  }
};
template <Record T>
struct Adapter<T> : RecordAdapter<T> {};

template <>
struct Adapter<bool> {
  static void Write(Writer& w, bool v) { w.Bool(v); }
  static void Read(const Node& n, bool& v) { v = n.AsBool(); }
};

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct Adapter<T> {
  static void Write(Writer& w, T v) {
    if constexpr (std::is_signed_v<T>) w.Int(v);
    else w.UInt(v);
  }
  static void Read(const Node& n, T& v) {
    long long x = n.AsInt();
    if constexpr (std::is_unsigned_v<T>) {
      if (x < 0 || (unsigned long long)x > (unsigned long long)std::numeric_limits<T>::max())
        n.Fail("a number in range");
    } else if constexpr (sizeof(T) < sizeof(long long)) {
      if (x < (long long)std::numeric_limits<T>::min() || x > (long long)std::numeric_limits<T>::max())
        n.Fail("a number in range");
    }
    v = static_cast<T>(x);
  }
};

template <>
struct Adapter<float> {
  static void Write(Writer& w, float v) { w.Float(v); }
  static void Read(const Node& n, float& v) { v = static_cast<float>(n.AsDouble()); }
};
template <>
struct Adapter<double> {
  static void Write(Writer& w, double v) { w.Double(v); }
  static void Read(const Node& n, double& v) { v = n.AsDouble(); }
};

template <>
struct Adapter<std::string> {
  static void Write(Writer& w, const std::string& v) { w.String(v); }
  static void Read(const Node& n, std::string& v) {
    if (n.IsNull()) v.clear();
    else v = n.AsString();
  }
};

// Enums: their integer value; reading also accepts the member's name when the enum lists names.
template <class T>
  requires std::is_enum_v<T>
struct Adapter<T> {
  using U = std::underlying_type_t<T>;
  static void Write(Writer& w, T v) { Adapter<U>::Write(w, static_cast<U>(v)); }
  static void Read(const Node& n, T& v) {
    if constexpr (NamedEnum<T>) {
      if (n.IsString()) {
        auto e = EnumFromName<T>(n.AsString());
        if (!e) n.Fail("a known enum name");
        v = *e;
        return;
      }
    }
    U u{};
    Adapter<U>::Read(n, u);
    v = static_cast<T>(u);
  }
};

// Callbacks carry no data.
template <class R, class... A>
struct Adapter<std::function<R(A...)>> {
  static void Write(Writer& w, const std::function<R(A...)>&) { w.Null(); }
  static void Read(const Node&, std::function<R(A...)>&) {}
};

// Lists: read elements are appended.
template <class T, class Al>
struct Adapter<std::vector<T, Al>> {
  static void Write(Writer& w, const std::vector<T, Al>& v) {
    w.BeginArray();
    for (const auto& e : v) WriteValue<T>(w, e);
    w.EndArray();
  }
  static void Read(const Node& n, std::vector<T, Al>& v) {
    if (n.IsNull()) {
      v.clear();
      return;
    }
    if (!n.IsArray()) n.Fail("an array");
    size_t cnt = n.size();
    v.reserve(v.size() + cnt);
    for (size_t i = 0; i < cnt; ++i) {
      T e{};
      try {
        ReadValue(n.At(i), e);
      } catch (const JsonError& err) {
        throw JsonError("[" + std::to_string(i) + "]: " + err.what());
      }
      v.push_back(std::move(e));
    }
  }
};

// Fixed arrays: replaced (elements beyond the file's get their empty value).
template <class T, size_t N>
struct Adapter<std::array<T, N>> {
  static void Write(Writer& w, const std::array<T, N>& v) {
    w.BeginArray();
    for (const auto& e : v) WriteValue<T>(w, e);
    w.EndArray();
  }
  static void Read(const Node& n, std::array<T, N>& v) {
    if (!n.IsNull() && !n.IsArray()) n.Fail("an array");
    std::array<T, N> out{};
    size_t cnt = n.IsNull() ? 0 : std::min(N, n.size());
    for (size_t i = 0; i < cnt; ++i) ReadValue(n.At(i), out[i]);
    v = std::move(out);
  }
};

// Map keys: text as it is, enums by member name, integers as decimal text.
template <class K>
struct KeyCodec;
template <>
struct KeyCodec<std::string> {
  static std::string Write(const std::string& k) { return k; }
  static std::string Read(std::string_view s) { return std::string(s); }
};
template <class K>
  requires(std::is_integral_v<K> && !std::is_same_v<K, bool>)
struct KeyCodec<K> {
  static std::string Write(K k) { return std::to_string(k); }
  static K Read(std::string_view s) {
    K out{};
    const char* b = s.data();
    const char* e = b + s.size();
    long long x = 0;
    bool neg = false;
    if (b != e && *b == '-') neg = true, ++b;
    if (b == e) throw JsonError("bad number key \"" + std::string(s) + "\"");
    for (; b != e; ++b) {
      if (*b < '0' || *b > '9') throw JsonError("bad number key \"" + std::string(s) + "\"");
      x = x * 10 + (*b - '0');
    }
    out = static_cast<K>(neg ? -x : x);
    return out;
  }
};
template <class K>
  requires std::is_enum_v<K>
struct KeyCodec<K> {
  static_assert(NamedEnum<K>, "an enum used as a map key needs GS_JSON_ENUM_NAMES");
  static std::string Write(K k) {
    auto n = EnumName(k);
    if (!n.empty()) return std::string(n);
    return std::to_string(static_cast<long long>(k));  // a value with no name
  }
  static K Read(std::string_view s) {
    if (auto e = EnumFromName<K>(s)) return *e;
    if (!s.empty() && (s[0] == '-' || (s[0] >= '0' && s[0] <= '9')))
      return static_cast<K>(KeyCodec<long long>::Read(s));
    throw JsonError("unknown enum key \"" + std::string(s) + "\"");
  }
};

template <class M>
struct MapAdapter {
  using K = typename M::key_type;
  using V = typename M::mapped_type;
  static void Write(Writer& w, const M& m) {
    w.BeginObject();
    for (const auto& [k, v] : m) {
      w.Key(KeyCodec<K>::Write(k));
      WriteValue<V>(w, v);
    }
    w.EndObject();
  }
  static void Read(const Node& n, M& m) {
    if (n.IsNull()) {
      m.clear();
      return;
    }
    if (!n.IsObject()) n.Fail("an object");
    n.ForEachMember([&](std::string_view key, const Node& val) {
      V v{};
      try {
        ReadValue(val, v);
      } catch (const JsonError& e) {
        throw JsonError("[" + std::string(key) + "]: " + e.what());
      }
      m.insert_or_assign(KeyCodec<K>::Read(key), std::move(v));
    });
  }
};
template <class K, class V, class C, class A>
struct Adapter<std::map<K, V, C, A>> : MapAdapter<std::map<K, V, C, A>> {};
template <class K, class V, class H, class E, class A>
struct Adapter<std::unordered_map<K, V, H, E, A>> : MapAdapter<std::unordered_map<K, V, H, E, A>> {};

// Optional values and shared records: null when empty; an existing object is filled in place.
template <class T>
struct Adapter<std::optional<T>> {
  static void Write(Writer& w, const std::optional<T>& v) {
    if (v) WriteValue<T>(w, *v);
    else w.Null();
  }
  static void Read(const Node& n, std::optional<T>& v) {
    if (n.IsNull()) {
      v.reset();
      return;
    }
    if (!v) v.emplace();
    ReadValue(n, *v);
  }
};
template <class T>
struct Adapter<std::shared_ptr<T>> {
  static void Write(Writer& w, const std::shared_ptr<T>& v) {
    if (v) WriteValue<T>(w, *v);
    else w.Null();
  }
  static void Read(const Node& n, std::shared_ptr<T>& v) {
    if (n.IsNull()) {
      v.reset();
      return;
    }
    if (!v) v = std::make_shared<T>();
    ReadValue(n, *v);
  }
};

// ---- whole texts
template <class T>
std::string ToJson(const T& v) {
  Writer w;
  WriteValue<T>(w, v);
  return w.Take();
}
// Fills `into` in place from the text.
template <class T>
void FromJsonInto(std::string_view text, T& into) {
  Document d = Document::Parse(text);
  ReadValue(d.root(), into);
}
template <class T>
T FromJson(std::string_view text) {
  T v{};
  FromJsonInto(text, v);
  return v;
}

}  // namespace GameScripts::Json
