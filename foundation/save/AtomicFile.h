// Crash-safe file writes: the text goes to a temporary file in the same folder, is flushed to
// disk, and is renamed over the old file, so a reader sees either the old or the new content,
// never half a file. Missing parent folders are created. Writes may also be handed to a writer
// thread (WriteInBackground).
#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace GameScripts {

class AtomicFile {
 public:
  // The suffix of the temporary files; folder copies skip files that end with it.
  static constexpr std::string_view kTempSuffix = ".tmp";
  // Writes `data` to `path`. On failure the old file is untouched, the reason goes to the log
  // and the result is false.
  static bool Write(const std::string& path, std::string_view data);
  // The same write done by a writer thread, so that the caller does not wait for the disk (a flush
  // takes milliseconds, tens on a busy disk). Writes happen in the order they are asked for; one
  // that is still waiting when the same path is written again takes the newer bytes (the last
  // write wins). Read, Write and WaitForWrites first wait for the queued writes, and so does the
  // end of the process. A failure leaves the old file whole and is logged by the next call on the
  // game's thread.
  static void WriteInBackground(const std::string& path, std::string data);
  // Waits until every background write has reached the disk or failed, and logs the failures.
  // Whatever reads or copies files of a save by other means calls this first.
  static void WaitForWrites();
  // The whole file, or nothing when it does not exist. A file that exists but cannot be read
  // (no permission, a folder in its place, an I/O error) throws ReadError: callers must not take
  // it for a missing record and write a new-game default over it.
  struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  static std::optional<std::string> Read(const std::string& path);
  // Whether flushes reach the disk (fsync) before the rename. On by default; turning it off keeps
  // the old-or-new guarantee for a crash of the process but not for a power loss.
  static void SetSyncToDisk(bool on);
};

}  // namespace GameScripts
