// Delayed and repeated calls by name: after `delay` seconds of game time (then every `rate`
// seconds) the named message is sent to the component (Component::OnMessage with an empty
// argument). The calls end with the component; CancelInvoke stops them, by name or all of them.
#pragma once
#include <string>

namespace eng {

class Component;

class Invoker {
 public:
  static void Invoke(Component* c, const std::string& method, float delay);
  static void InvokeRepeating(Component* c, const std::string& method, float delay, float rate);
  // Empty name: every pending call of the component.
  static void CancelInvoke(Component* c, const std::string& method = "");
  static bool IsInvoking(Component* c, const std::string& method = "");
};

}  // namespace eng
