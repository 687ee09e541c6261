// Runs the game binary headless on a script, in its own folder with its own user folder, for tests
// of what a whole launch leaves behind (settings, saves).
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gamerun {
namespace fs = std::filesystem;

// A fresh folder under the temporary folder, removed when the value goes.
struct TempDir {
  fs::path path;
  explicit TempDir(const std::string& name)
      : path(fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path user() const { return path / "user"; }
};

inline std::string Slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Runs `script` (written to <dir>/<name>.script); the output goes to <dir>/<name>.log. Returns the
// game's exit code.
inline int RunGame(const fs::path& dir, const std::string& name, const std::string& script) {
  fs::path s = dir / (name + ".script");
  std::ofstream(s) << script;
  std::string cmd = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" GAME_BINARY
                    "' --headless --fixed-dt 0.016 --seed 3 --max-frames 3000 --user-dir '" +
                    (dir / "user").string() + "' --script '" + s.string() + "' >'" + name + ".log' 2>&1";
  return WEXITSTATUS(std::system(cmd.c_str()));
}

// The first line of a script: up to the title menu with the player signed in.
inline const char* kSignIn =
    "wait_until log \"start-up to title menu\" 3000\n"
    "click btnPrivacySure\nwait 2\nclick btnLogin\nwait_until text \"进入游戏\" 3000\nclick btnEnter\nwait 2\n";

}  // namespace gamerun
