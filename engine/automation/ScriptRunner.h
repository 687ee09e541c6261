// Runs an automation script: one command a line, '#' comments.
//
//   wait N | wait_ms N | wait_until scene|ui|text|log ARG [TIMEOUT_MS]
//   key NAME | key_down NAME | key_up NAME | type "TEXT"
//   click_text "T" | click NAME_OR_PATH | click_at X Y | drag X1 Y1 X2 Y2 [MS]
//   mouse_down X Y | mouse_up (a press held across the commands between them)
//   expect scene NAME | expect ui NAME | expect text "T" | expect no_text "T" | expect log "T"
//   expect file RELPATH (a part "*" matches any entry) | screenshot FILE | dump_tree FILE | quit
//   expect clean [PROBE]: nothing outlived its scene (the leak probes of Automation: time scales,
//     handlers, tasks, pooled objects...), or only the named probe
//   if COND ... [else ...] end | while COND ... end | repeat N ... end
//     COND is scene|ui|no_ui|text|no_text|log|no_log ARG, looked at once when the line is reached; blocks nest.
//     A script reacts to what the screen shows as a player does (a tip that only some rolls bring).
//
// A failed expectation or timeout prints the command, its line and what was found, and the game exits 1.
// A malformed script exits 2 (at load). A script that ends with every expectation met exits 0.
#pragma once
#include <string>
#include <vector>

namespace eng {

class ScriptRunner {
 public:
  struct Command {
    int line = 0;
    std::string text;  // the whole line, for messages
    std::string op;
    std::vector<std::string> args;
  };
  bool Load(const std::string& path);
  bool Parse(const std::string& source, std::string& error);
  void Step();  // once a frame, before input events are read
  bool Finished() const { return finished_; }
  int ExitCode() const { return exitCode_; }
  void Fail(const std::string& why);
  // Writes the object tree (deterministic) to a file.
  static bool DumpTree(const std::string& path);

 private:
  bool Execute(Command& c);  // true when the command is done
  bool Holds(const std::string& kind, const std::string& arg) const;
  bool Control(Command& c);  // if/else/while/repeat/end: moves pc_; true when c was one of them
  std::vector<Command> cmds_;
  std::vector<size_t> match_;      // block lines: if -> else or end, else -> end, end -> its opener
  std::vector<int> repeatsLeft_;   // per repeat line, while inside it
  size_t pc_ = 0;
  bool finished_ = false;
  int exitCode_ = 0;
  // per-command state
  long startFrame_ = -1;
  float startReal_ = 0;
  int phase_ = 0;
  std::string path_;
};

}  // namespace eng
