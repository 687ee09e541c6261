/*
 * Cuts errors and addresses down to text fit for the log, working on the argument alone with no
 * shared state.
 */
#include "engine/platform/Redact.h"

#include <nlohmann/json.hpp>

namespace eng {

// The general JSON exception is tested last: it is the base of the other three and would match
// them first, losing their details.
std::string FaultKind(const std::exception& e) {
  if (auto* p = dynamic_cast<const nlohmann::json::parse_error*>(&e))
    return "syntax error at byte " + std::to_string(p->byte);
  if (auto* t = dynamic_cast<const nlohmann::json::type_error*>(&e)) return "wrong type (" + std::to_string(t->id) + ")";
  if (auto* o = dynamic_cast<const nlohmann::json::out_of_range*>(&e))
    return "missing or out-of-range member (" + std::to_string(o->id) + ")";
  if (auto* j = dynamic_cast<const nlohmann::json::exception*>(&e)) return "unreadable (" + std::to_string(j->id) + ")";
  return e.what();
}

std::string RedactAddress(const std::string& url) {
  std::string s = url.substr(0, url.find_first_of("?#"));
  size_t scheme = s.find("://");
  size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  size_t at = s.find('@', hostStart);
  size_t slash = s.find('/', hostStart);
  if (at != std::string::npos && (slash == std::string::npos || at < slash)) s.erase(hostStart, at + 1 - hostStart);
  return s;
}

}  // namespace eng
