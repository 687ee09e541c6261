/*
 * Runs automation scripts against the live game. Parse turns the text into a flat command list and
 * links block commands by index, so it has to succeed before Step is used. Step, meant to be
 * called once a frame, lets Control move the program counter for block commands and hands the
 * others to Execute, which returns false to be called again next frame. Progress of the current
 * command lives in startFrame_, startReal_ and phase_. Fail ends the run with exit code 1;
 * reaching the end or `quit` gives 0.
 */
#include "engine/automation/ScriptRunner.h"

#include <cxxabi.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>

#include "engine/automation/Automation.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {
constexpr float kDefaultTimeoutMs = 10000;
constexpr float kFindRetryMs = 3000;

// Splits at spaces and tabs. A token that starts with a quote runs to the closing quote and may be
// empty; a quote in the middle of a bare token is an ordinary character. For example, click_text
// "New game" gives two tokens.
bool Tokenize(const std::string& line, std::vector<std::string>& out, std::string& err) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    if (line[i] == '"') {
      std::string tok;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // Inside quotes a backslash takes the next character literally, so \" is a quote and \n is
        // just the letter n.
        if (line[i] == '\\' && i + 1 < line.size()) {
          tok += line[i + 1];
          i += 2;
          continue;
        }
        if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        tok += line[i++];
      }
      if (!closed) {
        err = "unclosed quote";
        return false;
      }
      out.push_back(tok);
    } else {
      size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
      out.push_back(line.substr(i, j - i));
      i = j;
    }
  }
  return true;
}

// True only when strtod consumes the whole string: "12" passes, "12ms" doesn't. The empty check is
// needed because strtod would stop at the terminator there too.
bool IsNumber(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return end && *end == 0;
}

std::string Demangle(const char* n) {
  int st = 0;
  char* d = abi::__cxa_demangle(n, nullptr, nullptr, &st);
  std::string r = (st == 0 && d) ? d : n;
  // __cxa_demangle returns a malloc'ed buffer that the caller must free. On failure d is null,
  // free does nothing and the raw name is returned.
  std::free(d);
  return r;
}

// Writes one line per object, children after their parent and two spaces deeper. Layer 0 and the
// tag "Untagged" are left out to keep the dump short.
void Dump(std::ostream& o, GameObject* g, int depth) {
  o << std::string(depth * 2, ' ') << g->name << (g->activeSelf() ? "" : " [inactive]");
  if (g->layer) o << " layer=" << g->layer;
  if (g->tag != "Untagged") o << " tag=" << g->tag;
  auto p = g->transform().localPosition;
  o << std::fixed << std::setprecision(2) << " pos=(" << p.x << "," << p.y << ")";
  o << " {";
  bool first = true;
  for (auto& c : g->components()) {
    o << (first ? "" : ",") << Demangle(typeid(*c).name()) << (c->enabled() ? "" : "(off)");
    first = false;
  }
  o << "}\n";
  for (auto& ch : g->children()) Dump(o, ch.get(), depth + 1);
}

// Whether `rel` exists under `root`; a path part "*" matches any one entry.
bool PathExistsMatching(const std::filesystem::path& root, const std::string& rel) {
  namespace fs = std::filesystem;
  std::vector<fs::path> cur{root};
  for (auto& part : fs::path(rel)) {
    std::vector<fs::path> next;
    std::error_code ec;
    for (auto& c : cur) {
      if (part == "*") {
        // With the error code, a candidate that is not a directory gives no entries instead of
        // throwing.
        for (auto& e : fs::directory_iterator(c, ec)) next.push_back(e.path());
      } else if (fs::exists(c / part, ec)) {
        next.push_back(c / part);
      }
    }
    cur.swap(next);
    if (cur.empty()) return false;
  }
  return true;
}

// Walks up the parents, counting g as under itself. A null g gives false, so a click target
// reported without an object doesn't match.
bool IsUnder(GameObject* g, GameObject* root) {
  for (; g; g = g->parent())
    if (g == root) return true;
  return false;
}
}  // namespace

bool ScriptRunner::Load(const std::string& path) {
  std::ifstream f(path);
  if (!f) {
    std::fprintf(stderr, "script: cannot read %s\n", path.c_str());
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  path_ = path;
  std::string err;
  if (!Parse(ss.str(), err)) {
    std::fprintf(stderr, "script %s: %s\n", path.c_str(), err.c_str());
    return false;
  }
  return true;
}

// Checks commands, argument counts and argument forms up front, so Execute and Control can index
// and convert arguments without testing them again. On an error, cmds_ keeps the lines read before
// it, so the script must not be run.
bool ScriptRunner::Parse(const std::string& src, std::string& err) {
  // Least and greatest number of arguments for each command. A new command needs an entry here and
  // a branch in Execute or Control.
  static const std::map<std::string, std::pair<int, int>> arity = {
      {"wait", {1, 1}},       {"wait_ms", {1, 1}},   {"wait_until", {2, 3}}, {"key", {1, 1}},
      {"key_down", {1, 1}},   {"key_up", {1, 1}},    {"type", {1, 1}},       {"click_text", {1, 1}},
      {"click", {1, 1}},      {"click_at", {2, 2}},  {"drag", {4, 5}},       {"expect", {1, 2}},
      {"screenshot", {1, 1}}, {"dump_tree", {1, 1}}, {"quit", {0, 0}},
      {"if", {2, 2}},         {"while", {2, 2}},     {"repeat", {1, 1}},     {"else", {0, 0}},
      {"end", {0, 0}},        {"mouse_down", {2, 2}}, {"mouse_up", {0, 0}},
  };
  // The condition kinds Holds understands; keep the two in step.
  static const std::set<std::string> conds = {"scene", "ui", "no_ui", "text", "no_text", "log", "no_log"};
  std::vector<size_t> open;  // indexes of the block openers not yet closed
  std::istringstream in(src);
  std::string line;
  int n = 0;
  cmds_.clear();
  match_.clear();
  while (std::getline(in, line)) {
    ++n;
    // getline leaves the carriage return of Windows line ends, which would otherwise stick to the
    // last token.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t s = line.find_first_not_of(" \t");
    // A # starts a comment only as the first character of a line; later on it is part of the
    // arguments.
    if (s == std::string::npos || line[s] == '#') continue;
    Command c;
    c.line = n;
    c.text = line.substr(s);
    std::vector<std::string> toks;
    std::string terr;
    if (!Tokenize(line, toks, terr)) {
      err = "line " + std::to_string(n) + ": " + terr;
      return false;
    }
    c.op = toks[0];
    c.args.assign(toks.begin() + 1, toks.end());
    auto it = arity.find(c.op);
    if (it == arity.end()) {
      err = "line " + std::to_string(n) + ": unknown command '" + c.op + "'";
      return false;
    }
    int na = (int)c.args.size();
    if (na < it->second.first || na > it->second.second) {
      err = "line " + std::to_string(n) + ": wrong number of arguments for " + c.op;
      return false;
    }
    auto num = [&](size_t i) { return i < c.args.size() && IsNumber(c.args[i]); };
    bool ok = true;
    if (c.op == "wait" || c.op == "wait_ms") ok = num(0);
    if (c.op == "click_at" || c.op == "mouse_down") ok = num(0) && num(1);
    if (c.op == "drag") ok = num(0) && num(1) && num(2) && num(3) && (na == 4 || num(4));
    if (c.op == "wait_until") {
      static const std::set<std::string> kinds = {"scene", "ui", "text", "log"};
      // Arity has already guaranteed two or three arguments, so args[0] exists; a third one must
      // be a numeric timeout.
      ok = kinds.count(c.args[0]) && (na == 2 || num(2));
    }
    if (c.op == "expect") {
      static const std::set<std::string> kinds = {"scene", "ui", "no_ui", "text", "no_text", "log", "file"};
      // `expect clean` may stand alone or name one probe, while the other kinds need exactly one
      // value.
      ok = (kinds.count(c.args[0]) && na == 2) || c.args[0] == "clean";
    }
    if (c.op == "key" || c.op == "key_down" || c.op == "key_up") ok = Input::KeyFromName(c.args[0]) != Key::None;
    if (c.op == "if" || c.op == "while") ok = conds.count(c.args[0]) > 0;
    if (c.op == "repeat") ok = num(0);
    if (!ok) {
      err = "line " + std::to_string(n) + ": bad arguments: " + c.text;
      return false;
    }
    const size_t at = cmds_.size();
    cmds_.push_back(c);
    // An entry that points at itself means "no partner yet". The checks for `else` and `end` rely
    // on this.
    match_.push_back(at);
    if (c.op == "if" || c.op == "while" || c.op == "repeat") {
      open.push_back(at);
    } else if (c.op == "else") {
      // The innermost open block must be an `if` that has no `else` yet. A second `else` is
      // refused because the entry no longer points at itself.
      if (open.empty() || cmds_[open.back()].op != "if" || match_[open.back()] != open.back()) {
        err = "line " + std::to_string(n) + ": else without its if";
        return false;
      }
      match_[open.back()] = at;  // the if jumps here when its condition fails
    } else if (c.op == "end") {
      if (open.empty()) {
        err = "line " + std::to_string(n) + ": end without a block";
        return false;
      }
      const size_t opener = open.back();
      open.pop_back();
      // Links the block. With if at 0, else at 2 and end at 4, the entries become 0 to 2, 2 to 4
      // and 4 to 0. Without an else, the opener points straight at its end.
      if (match_[opener] != opener) match_[match_[opener]] = at;  // else -> end
      else match_[opener] = at;
      match_[at] = opener;
    }
  }
  if (!open.empty()) {
    err = "line " + std::to_string(cmds_[open.back()].line) + ": block not closed with end";
    return false;
  }
  // One counter per command, indexed like cmds_; only the slots of `repeat` commands are used.
  repeatsLeft_.assign(cmds_.size(), 0);
  return true;
}

// Tests a condition once, without waiting. With no screen manager the query has no value, so `ui`
// is false and `no_ui` is true.
bool ScriptRunner::Holds(const std::string& kind, const std::string& arg) const {
  if (kind == "scene") return SceneManager::CurrentSceneName() == arg && !SceneManager::Loading();
  if (kind == "ui" || kind == "no_ui") return Automation::QueryUi(arg).value_or(false) == (kind == "ui");
  if (kind == "text" || kind == "no_text") {
    bool shown = false;
    for (auto& d : Renderer::FrameTexts())
      if (d.text.find(arg) != std::string::npos) shown = true;
    return shown == (kind == "text");
  }
  if (kind == "log" || kind == "no_log") return Log::Contains(arg) == (kind == "log");
  return false;
}

// Handles block commands by setting pc_ itself and returns true; returns false, with pc_
// untouched, for commands that belong to Execute.
bool ScriptRunner::Control(Command& c) {
  const size_t at = pc_;
  if (c.op == "if") {
    pc_ = Holds(c.args[0], c.args[1]) ? at + 1 : match_[at] + 1;  // past the else (or the end)
  } else if (c.op == "else") {
    pc_ = match_[at] + 1;  // the if's branch ran: skip the other one
  } else if (c.op == "while") {
    pc_ = Holds(c.args[0], c.args[1]) ? at + 1 : match_[at] + 1;
  } else if (c.op == "repeat") {
    // The counter is set each time the `repeat` is reached from above, so an inner repeat starts
    // afresh on each pass of an outer loop.
    repeatsLeft_[at] = std::stoi(c.args[0]);
    pc_ = repeatsLeft_[at] > 0 ? at + 1 : match_[at] + 1;
  } else if (c.op == "end") {
    // For an if with an else, this is still the `if`, not the `else`, so control simply moves on.
    const size_t opener = match_[at];
    const std::string& kind = cmds_[opener].op;
    if (kind == "while") pc_ = opener;  // looks at its condition again
    else if (kind == "repeat" && --repeatsLeft_[opener] > 0) pc_ = opener + 1;
    else pc_ = at + 1;
  } else {
    return false;
  }
  // Makes Step start a new clock and phase for whichever command comes next.
  startFrame_ = -1;
  return true;
}

void ScriptRunner::Fail(const std::string& why) {
  // The first failure is the one reported; a later call must not replace its message or exit code.
  if (finished_) return;
  std::string where = pc_ < cmds_.size() ? ("line " + std::to_string(cmds_[pc_].line) + " '" + cmds_[pc_].text + "'")
                                         : std::string("end of script");
  std::string msg = "SCRIPT FAILED at " + where + ": " + why;
  Log::Error(msg);
  std::fprintf(stderr, "%s\n", msg.c_str());
  finished_ = true;
  exitCode_ = 1;
}

bool ScriptRunner::DumpTree(const std::string& path) {
  std::ofstream o(path);
  if (!o) return false;
  o << "scene " << SceneManager::CurrentSceneName() << "\n";
  for (auto& r : World::Roots()) Dump(o, r.get(), 0);
  return (bool)o;
}

void ScriptRunner::Step() {
  if (finished_) return;
  // Run as many instant commands as possible this frame; waits end the frame.
  for (int guard = 0; guard < 1000 && pc_ < cmds_.size() && !finished_; ++guard) {
    Command& c = cmds_[pc_];
    if (Control(c)) continue;
    // A negative startFrame_ marks a command not yet begun. Later frames skip this, so the clock
    // and phase last until the command completes.
    if (startFrame_ < 0) {
      startFrame_ = Time::frameCount();
      startReal_ = Time::unscaledTime();
      phase_ = 0;
    }
    // Not done yet: pc_ stays, and the same command is executed again next frame.
    if (!Execute(c)) return;
    // Fail and `quit` end the script from inside Execute, so pc_ is left on that command.
    if (finished_) return;
    ++pc_;
    startFrame_ = -1;
  }
  if (pc_ >= cmds_.size() && !finished_) {
    finished_ = true;
    exitCode_ = 0;
    Log::Info("script finished: all expectations met");
  }
}

// Carries out one command, or its next stage. True means done, false means call again next frame.
// A failing command calls Fail, after which the return value no longer matters.
bool ScriptRunner::Execute(Command& c) {
  const auto& a = c.args;
  float elapsedMs = (Time::unscaledTime() - startReal_) * 1000.f;
  auto texts = [] {
    std::string all;
    for (auto& t : Renderer::FrameTexts()) all += "\"" + t.text + "\" ";
    return all.empty() ? std::string("(no text)") : all;
  };
  auto hasText = [](const std::string& t) {
    for (auto& d : Renderer::FrameTexts())
      if (d.text.find(t) != std::string::npos) return true;
    return false;
  };
  auto click = [&](Vec2 p) -> bool {
    // phase 0: press; phase 1: release; phase 2: done (effects run in between)
    if (phase_ == 0) {
      // The move comes first so that the pointer is already at p when the press arrives.
      Input::InjectPointer({PointerEvent::Move, 0, p, {}});
      Input::InjectPointer({PointerEvent::Down, 0, p, {}});
      phase_ = 1;
      return false;
    }
    if (phase_ == 1) {
      // Releases where the pointer is now, not at p, so callers may pass any point once the press
      // has happened.
      Input::InjectPointer({PointerEvent::Up, 0, Input::mousePosition(), {}});
      phase_ = 2;
      return false;
    }
    return true;
  };

  // Counts from the frame in which the command began: started at frame 100, `wait 3` ends at frame
  // 103, and `wait 0` ends at once.
  if (c.op == "wait") return Time::frameCount() - startFrame_ >= std::stol(a[0]);
  if (c.op == "wait_ms") return elapsedMs >= std::stof(a[0]);
  if (c.op == "quit") {
    finished_ = true;
    exitCode_ = 0;
    return true;
  }
  if (c.op == "wait_until") {
    float timeout = a.size() > 2 ? std::stof(a[2]) : kDefaultTimeoutMs;
    bool ok = false;
    std::string found;
    if (a[0] == "scene") {
      ok = SceneManager::CurrentSceneName() == a[1] && !SceneManager::Loading();
      found = "scene is '" + SceneManager::CurrentSceneName() + "'";
    } else if (a[0] == "ui") {
      auto r = Automation::QueryUi(a[1]);
      ok = r.value_or(false);
      found = r ? "screen not open" : "no screen manager exists";
    } else if (a[0] == "text") {
      ok = hasText(a[1]);
      found = "texts: " + texts();
    } else if (a[0] == "log") {
      ok = Log::Contains(a[1]);
      found = "not in the log";
    }
    // Checked before the timeout, so a condition that holds passes even on a frame that comes
    // after the limit.
    if (ok) return true;
    if (elapsedMs > timeout) Fail("timed out after " + std::to_string((int)timeout) + " ms; " + found);
    return false;
  }
  if (c.op == "expect") {
    const std::string& k = a[0];
    if (k == "scene") {
      if (SceneManager::CurrentSceneName() != a[1]) Fail("scene is '" + SceneManager::CurrentSceneName() + "'");
    } else if (k == "ui") {
      auto r = Automation::QueryUi(a[1]);
      // Without a value there is no screen manager at all, which is reported apart from a closed
      // screen.
      if (!r) Fail("no screen manager exists");
      else if (!*r) Fail("screen '" + a[1] + "' is not open");
    } else if (k == "no_ui") {
      if (Automation::QueryUi(a[1]).value_or(false)) Fail("screen '" + a[1] + "' is open");
    } else if (k == "text") {
      if (!hasText(a[1])) Fail("texts: " + texts());
    } else if (k == "no_text") {
      if (hasText(a[1])) Fail("the text is shown");
    } else if (k == "log") {
      if (!Log::Contains(a[1])) Fail("not in the log");
    } else if (k == "clean") {
      const std::string only = a.size() > 1 ? a[1] : "";
      // A mistyped probe name has to fail here: Leaks would find nothing for it, and the check
      // would pass.
      if (!only.empty() && !Automation::HasProbe(only)) Fail("no leak probe named '" + only + "'");
      else if (auto left = Automation::LeakSummary(only); left != "nothing") Fail("left over from earlier scenes: " + left);
    } else if (k == "file") {
      Automation::WaitForFiles();
      if (!PathExistsMatching(Assets::UserDir(), a[1])) Fail("no file " + a[1] + " under " + Assets::UserDir());
    }
    return true;
  }
  if (c.op == "key" || c.op == "key_down" || c.op == "key_up") {
    Key k = Input::KeyFromName(a[0]);
    if (c.op == "key_down") {
      Input::InjectKey(k, true);
      return true;
    }
    if (c.op == "key_up") {
      Input::InjectKey(k, false);
      return true;
    }
    // Press, release and completion take three separate frames, so the game gets a frame with the
    // key down and one after the release before the next command runs.
    if (phase_ == 0) {
      Input::InjectKey(k, true);
      phase_ = 1;
      return false;
    }
    if (phase_ == 1) {
      Input::InjectKey(k, false);
      phase_ = 2;
      return false;
    }
    return true;
  }
  if (c.op == "type") {
    Input::InjectText(a[0]);
    return true;
  }
  if (c.op == "click_at") return click({std::stof(a[0]), std::stof(a[1])});
  // A press held over later commands (a long press looked at, a screenshot while held).
  if (c.op == "mouse_down") {
    const Vec2 p{std::stof(a[0]), std::stof(a[1])};
    Input::InjectPointer({PointerEvent::Move, 0, p, {}});
    Input::InjectPointer({PointerEvent::Down, 0, p, {}});
    return true;
  }
  if (c.op == "mouse_up") {
    Input::InjectPointer({PointerEvent::Up, 0, Input::mousePosition(), {}});
    return true;
  }
  if (c.op == "click_text" || c.op == "click") {
    // The target is looked up only until the press. Clicking may remove or move it, and the
    // release doesn't need it.
    if (phase_ == 0) {
      const ClickTarget* hit = nullptr;
      GameObject* obj = nullptr;
      if (c.op == "click") {
        obj = GameObject::Find(a[0]);
        if (!obj) {
          // A missing object is looked for again each frame for up to kFindRetryMs, so a script
          // may click something that is about to appear.
          if (elapsedMs > kFindRetryMs) Fail("no active object '" + a[0] + "'");
          return false;
        }
      }
      for (auto& t : Automation::ClickTargets()) {
        if (!t.enabled) continue;
        // No break on a match: later entries are drawn on top, so the last enabled match wins.
        if (c.op == "click_text" ? t.label.find(a[0]) != std::string::npos : IsUnder(t.object, obj)) hit = &t;
      }
      if (!hit) {
        if (elapsedMs > kFindRetryMs) {
          std::string labels;
          // Disabled targets are listed too, which shows when the label was there but could not be
          // clicked.
          for (auto& t : Automation::ClickTargets())
            labels += "\"" + t.label + "\"" + (t.enabled ? "" : "(disabled)") + " ";
          Fail(c.op == "click_text" ? "no enabled clickable with text; clickables: " + labels
                                    : "object '" + a[0] + "' is not clickable on screen");
        }
        return false;
      }
      return click(hit->screenRect.center());
    }
    // Phases 1 and 2 ignore the point, so an empty one will do.
    return click({});
  }
  if (c.op == "drag") {
    Vec2 p1{std::stof(a[0]), std::stof(a[1])}, p2{std::stof(a[2]), std::stof(a[3])};
    float ms = a.size() > 4 ? std::stof(a[4]) : 300;
    if (phase_ == 0) {
      Input::InjectPointer({PointerEvent::Move, 0, p1, {}});
      Input::InjectPointer({PointerEvent::Down, 0, p1, {}});
      phase_ = 1;
      return false;
    }
    if (phase_ == 1) {
      // Share of the way covered, by time and not by frames: 75 ms into a 300 ms drag gives 0.25.
      // A duration of 0 or less jumps to the end and avoids dividing by zero.
      float t = ms <= 0 ? 1 : std::min(1.f, elapsedMs / ms);
      Input::InjectPointer({PointerEvent::Move, 0, Vec2::Lerp(p1, p2, t), {}});
      // The move to p2 has been sent; the release waits for the next frame so the game can handle
      // the final position first.
      if (t >= 1) phase_ = 2;
      return false;
    }
    if (phase_ == 2) {
      Input::InjectPointer({PointerEvent::Up, 0, p2, {}});
      phase_ = 3;
      return false;
    }
    return true;
  }
  if (c.op == "screenshot") {
    if (phase_ == 0) {
      // Set before the request, so that a callback running inside the call would not have its
      // result overwritten. The callback writes through this, so the runner must outlive the
      // request.
      phase_ = 1;
      Renderer::RequestScreenshot(a[0], [this](bool ok) { phase_ = ok ? 2 : 3; });
      return false;
    }
    // Waits for the callback, which sets 2 for success or 3 for failure. There is no timeout here.
    if (phase_ == 1) return false;
    if (phase_ == 3) Fail("screenshot could not be written");
    return true;
  }
  if (c.op == "dump_tree") {
    if (!DumpTree(a[0])) Fail("cannot write " + a[0]);
    return true;
  }
  // Parse rejects unknown names, so this is reached only by a command that is listed in arity but
  // has no branch.
  Fail("unknown command");
  return true;
}

}  // namespace eng
