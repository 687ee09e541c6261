/*
 * Keeps a weak trace of handlers as they are bound, so the leak probe can list those still held
 * from earlier scenes. TraceHandler fills in scene, type and operation; the Handler constructor
 * adds the watch afterwards.
 */
#include "foundation/Handler.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/async/Task.h"

namespace GameScripts {
namespace {
// Every handler made, weakly; the dead ones are swept whenever the list has doubled.
struct Traces {
  std::vector<std::weak_ptr<HandlerTrace>> all;
  size_t sweepAt = 256;
};
Traces& T() {
  static Traces t;
  return t;
}

std::string Readable(const HandlerTrace& t) {
  if (!t.type) return t.op.empty() ? std::string("handler") : t.op;
  int st = 0;
  char* d = abi::__cxa_demangle(t.type, nullptr, nullptr, &st);
  std::string r = (st == 0 && d) ? d : t.type;
  // The demangled buffer comes from malloc; freeing null after a failure is harmless.
  std::free(d);
  return r;
}
}  // namespace

std::shared_ptr<HandlerTrace> TraceHandler(const char* type, std::string_view op) {
  auto t = std::make_shared<HandlerTrace>();
  t->sceneEpoch = eng::CurrentSceneEpoch();
  t->type = type;
  t->op = std::string(op);
  auto& tr = T();
  if (tr.all.size() >= tr.sweepAt) {
    std::erase_if(tr.all, [](const std::weak_ptr<HandlerTrace>& w) { return w.expired(); });
    // With 300 survivors the next sweep waits for 600 entries, so sweeping stays cheap per new
    // handler.
    tr.sweepAt = std::max<size_t>(256, 2 * tr.all.size());
  }
  tr.all.push_back(t);
  return t;
}

std::vector<std::string> HandlersOutlivingScenes() {
  const int now = eng::CurrentSceneEpoch();
  std::vector<std::string> out;
  for (auto& w : T().all) {
    auto t = w.lock();
    // A failed lock means no copy of the handler remains; handlers of the current scene may still
    // be in use.
    if (!t || t->sceneEpoch >= now) continue;
    const bool bound = t->watch.bound();
    if (bound && t->watch.Alive()) continue;  // its owner outlived the scene: a persistent object
    out.push_back(Readable(*t) + (bound ? " (owner gone, still registered" : " (watches no owner") + ", scene " +
                  std::to_string(t->sceneEpoch) + ")");
  }
  return out;
}

}  // namespace GameScripts
