// FileTools: whole-file reads as tasks.
//
// The path is an absolute file path or a "file://" URI. A path that is neither (relative, or another
// scheme) completes at once with none. A read that fails (missing file, no permission, I/O error)
// faults the task with FileReadError: a failure never looks like an empty text, so a record read
// this way can never decode as a default and then overwrite the good file.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Task.h"

namespace GameScripts::Tools {

struct FileReadError : std::runtime_error {
  explicit FileReadError(const std::string& what) : std::runtime_error(what) {}
};

class FileTools {
 public:
  static eng::Task<std::optional<std::vector<uint8_t>>> ReadBytes(const std::string& path);
  static eng::Task<std::optional<std::string>> ReadAllText(const std::string& path);
  // Read: the bytes, for callers that parse them as a stream.
  static eng::Task<std::optional<std::vector<uint8_t>>> Read(const std::string& path) { return ReadBytes(path); }

  // The local file path behind an absolute path or file URI; none otherwise.
  static std::optional<std::string> LocalPath(const std::string& path);
  // Synchronous form of the read: the contents or FileReadError.
  static std::string ReadFileOrThrow(const std::string& localPath);
};

}  // namespace GameScripts::Tools
