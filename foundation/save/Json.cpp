/*
 * Builds compact JSON text from a sequence of calls, and gives typed, checked access to text
 * parsed by nlohmann/json. Values and keys pass through Value, which places commas from a stack of
 * one flag per open container, so begin and end calls must pair up and a member's value must
 * follow its key. On the reading side Document owns the parsed tree and Node is a bare pointer
 * into it; the typed getters report a wrong type as JsonError through Fail.
 */
#include "foundation/save/Json.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace GameScripts::Json {

using nj = nlohmann::ordered_json;  // keeps members in file order (ForEachMember)

namespace {

// The pointer must really be to an nj, as Document::Parse creates; the cast checks nothing.
const nj& J(const void* p) { return *static_cast<const nj*>(p); }

// Makes sure a number text has a decimal part: "1" -> "1.0", "1e+20" -> "1.0e+20".
void AppendWithDecimal(std::string& out, const char* b, const char* e) {
  const char* exp = nullptr;
  bool dot = false;
  for (const char* p = b; p != e; ++p) {
    if (*p == '.') dot = true;
    if (*p == 'e' || *p == 'E') exp = p;
  }
  // A dot means the mantissa already has a fraction, so "1.5e-07" is copied unchanged.
  if (dot) {
    out.append(b, e);
  } else if (exp) {
    out.append(b, exp);
    out += ".0";
    out.append(exp, e);
  } else {
    out.append(b, e);
    out += ".0";
  }
}

// Length of a valid UTF-8 sequence starting at s[i], or 0 when invalid.
size_t Utf8Len(std::string_view s, size_t i) {
  // Unsigned, because a plain char may be negative for bytes from 0x80 up and would pass the ASCII
  // test.
  unsigned char c = s[i];
  size_t n;
  uint32_t cp;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) n = 2, cp = c & 0x1F;
  else if ((c & 0xF0) == 0xE0) n = 3, cp = c & 0x0F;
  else if ((c & 0xF8) == 0xF0) n = 4, cp = c & 0x07;
  else return 0;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    unsigned char d = s[i + k];
    if ((d & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes from 2 to 130 to 8364, which is U+20AC.
    cp = (cp << 6) | (d & 0x3F);
  }
  // Rejects overlong forms (C0 AF would decode to 0x2F, which fits one byte), values above
  // 0x10FFFF and surrogates.
  if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return n;
}

}  // namespace

// ---- Writer
void Writer::Value() {
  // Key has already placed the comma for this member, so its value adds none. In {"a":1,"b":2} the
  // comma comes from the second Key.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back()) out_ += ',';
    first_.back() = false;
  }
}
void Writer::Null() {
  Value();
  out_ += "null";
}
void Writer::Bool(bool v) {
  Value();
  out_ += v ? "true" : "false";
}
void Writer::Int(long long v) {
  Value();
  // The longest 64-bit integer takes 20 characters, sign included, so the conversion cannot run
  // out of room.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, r.ptr);
}
void Writer::UInt(unsigned long long v) {
  Value();
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, r.ptr);
}
void Writer::Float(float v) {
  Value();
  if (!std::isfinite(v)) v = 0;  // JSON has no NaN or infinity; the file must stay readable
  char buf[32];
  // The float overload matters: 0.1f gives "0.1", while widening to double first would give
  // "0.10000000149011612".
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  AppendWithDecimal(out_, buf, r.ptr);
}
void Writer::Double(double v) {
  Value();
  if (!std::isfinite(v)) v = 0;
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  AppendWithDecimal(out_, buf, r.ptr);
}
void Writer::String(std::string_view s) {
  Value();
  Quote(s);
}
void Writer::Quote(std::string_view s) {
  out_ += '"';
  static const char* hex = "0123456789abcdef";
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    if (c >= 0x80) {
      size_t n = Utf8Len(s, i);
      if (n == 0) {
        // Only the one bad byte is replaced, and scanning resumes at the next, so valid text after
        // it survives.
        out_ += "\xEF\xBF\xBD";
        ++i;
      } else {
        out_.append(s.data() + i, n);
        i += n;
      }
      continue;
    }
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\n': out_ += "\\n"; break;
      case '\r': out_ += "\\r"; break;
      case '\t': out_ += "\\t"; break;
      case '\b': out_ += "\\b"; break;
      case '\f': out_ += "\\f"; break;
      default:
        if (c < 0x20) {
          out_ += "\\u00";
          out_ += hex[c >> 4];
          out_ += hex[c & 15];
        } else {
          out_ += static_cast<char>(c);
        }
    }
    ++i;
  }
  out_ += '"';
}
void Writer::BeginObject() {
  Value();
  out_ += '{';
  // Pushed after Value, which must first settle the comma in the enclosing container.
  first_.push_back(true);
}
void Writer::Key(std::string_view k) {
  Value();
  Quote(k);
  out_ += ':';
  // Set last, since the Value call above would otherwise take the key itself for a member's value.
  afterKey_ = true;
}
void Writer::EndObject() {
  out_ += '}';
  // Needs a matching begin, as popping an empty vector is undefined. The parent's flag was cleared
  // when this object began, so the next sibling gets its comma.
  first_.pop_back();
}
void Writer::BeginArray() {
  Value();
  out_ += '[';
  first_.push_back(true);
}
void Writer::EndArray() {
  out_ += ']';
  first_.pop_back();
}

// ---- Node
Node::Type Node::type() const {
  switch (J(p_).type()) {
    case nj::value_t::null: return Type::Null;
    case nj::value_t::boolean: return Type::Bool;
    case nj::value_t::number_integer:
    case nj::value_t::number_unsigned: return Type::Int;
    case nj::value_t::number_float: return Type::Float;
    case nj::value_t::string: return Type::String;
    case nj::value_t::array: return Type::Array;
    case nj::value_t::object: return Type::Object;
    default: return Type::Null;
  }
}
const char* Node::TypeName() const { return J(p_).type_name(); }
void Node::Fail(std::string_view expected) const {
  throw JsonError("expected " + std::string(expected) + ", found " + TypeName());
}
bool Node::AsBool() const {
  const nj& j = J(p_);
  if (!j.is_boolean()) Fail("a boolean");
  return j.get<bool>();
}
long long Node::AsInt() const {
  const nj& j = J(p_);
  if (j.is_number_integer()) return j.get<long long>();
  if (j.is_number_unsigned()) {
    auto u = j.get<unsigned long long>();
    if (u > (unsigned long long)std::numeric_limits<long long>::max()) Fail("a number in range");
    return (long long)u;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // Accepts 3.0 and refuses 3.5. The bound lies just under 2^63, about 9.223e18, so the cast
    // cannot overflow.
    if (std::floor(d) == d && std::fabs(d) < 9.2e18) return (long long)d;
  }
  // Fail does not return, hence no return statement here.
  Fail("an integer");
}
double Node::AsDouble() const {
  const nj& j = J(p_);
  if (!j.is_number()) Fail("a number");
  return j.get<double>();
}
std::string Node::AsString() const {
  const nj& j = J(p_);
  if (!j.is_string()) Fail("a text");
  return j.get_ref<const std::string&>();
}
size_t Node::size() const {
  const nj& j = J(p_);
  // nlohmann counts a lone number or text as one element; here such values have size 0.
  return (j.is_array() || j.is_object()) ? j.size() : 0;
}
// A bad index or a non-array raises nlohmann's own exception, not JsonError, so callers check the
// type and size first.
Node Node::At(size_t i) const { return Node(&J(p_).at(i)); }
std::optional<Node> Node::Find(std::string_view key) const {
  const nj& j = J(p_);
  // A non-object looks the same as a missing member. A member that is present but null does yield
  // a Node, which lets readers tell the two apart.
  if (!j.is_object()) return std::nullopt;
  auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  return Node(&*it);
}
void Node::ForEachMember(const std::function<void(std::string_view, const Node&)>& f) const {
  const nj& j = J(p_);
  if (!j.is_object()) return;
  for (auto it = j.begin(); it != j.end(); ++it) f(it.key(), Node(&it.value()));
}

// ---- Document
Document Document::Parse(std::string_view text) {
  Document d;
  try {
    // The shared_ptr<void> keeps the deleter for nj, and copies of the Document share one tree,
    // which is freed with the last of them.
    d.impl_ = std::make_shared<nj>(nj::parse(text.begin(), text.end()));
  } catch (const nj::exception& e) {
    // Translated so that callers handle one error type for bad syntax and wrong types alike; empty
    // text ends up here too.
    throw JsonError(std::string("not valid JSON: ") + e.what());
  }
  return d;
}

}  // namespace GameScripts::Json
