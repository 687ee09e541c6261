/*
 * Reads whole files and returns them as tasks that are already finished. ReadBytes and ReadAllText
 * turn the input into a local path with LocalPath, then load it through ReadFileOrThrow, so the
 * disk work happens inside the call itself. An address LocalPath rejects gives none, while a
 * failed read is logged and becomes a faulted task.
 */
#include "foundation/tools/FileTools.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "foundation/save/AtomicFile.h"

namespace GameScripts::Tools {
namespace {
// Gives a task that already holds a FileReadError, so the failure surfaces where the task's result
// is taken and not at the call.
template <class T>
eng::Task<T> Faulted(const std::string& what) {
  eng::CompletionSource<T> src;
  src.SetException(std::make_exception_ptr(FileReadError(what)));
  return src.task();
}
std::string PercentDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Both characters after the percent sign must be hex digits, so stoi cannot throw: "%41"
    // becomes "A", while "%4" or "%zz" is kept as written.
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit((unsigned char)s[i + 1]) &&
        std::isxdigit((unsigned char)s[i + 2])) {
      out.push_back((char)std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}
}  // namespace

std::optional<std::string> FileTools::LocalPath(const std::string& path) {
  static const std::string scheme = "file://";
  if (path.rfind(scheme, 0) == 0) {
    std::string rest = PercentDecode(path.substr(scheme.size()));
    // Nine characters are dropped, not ten, so the slash stays: "localhost/a" becomes "/a".
    // Another host name fails the next test, as its text does not start with a slash.
    if (rest.rfind("localhost/", 0) == 0) rest = rest.substr(9);
    if (rest.empty() || rest[0] != '/') return std::nullopt;
    // "%00" decodes to a NUL, which would end the path early ("/x%00.png" reading "/x"): refused.
    if (rest.find('\0') != std::string::npos) return std::nullopt;
    return rest;
  }
  if (path.find('\0') != std::string::npos) return std::nullopt;
  // A plain path is returned as it stands, with no percent decoding, because "%" is an ordinary
  // character in a file name.
  if (!path.empty() && std::filesystem::path(path).is_absolute()) return path;
  return std::nullopt;
}

std::string FileTools::ReadFileOrThrow(const std::string& localPath) {
  AtomicFile::WaitForWrites();  // a record the game has just written reads as written
  if (localPath.find('\0') != std::string::npos) throw FileReadError("cannot read a path holding a NUL character");
  std::error_code ec;
  // Checked before opening because on some platforms a folder can be opened as a stream and fails
  // only when read.
  if (!std::filesystem::is_regular_file(localPath, ec))
    throw FileReadError("cannot read " + localPath + ": not a readable file");
  std::ifstream in(localPath, std::ios::binary);
  if (!in) throw FileReadError("cannot open " + localPath + ": " + std::strerror(errno));
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw FileReadError("error while reading " + localPath);
  return data;
}

eng::Task<std::optional<std::vector<uint8_t>>> FileTools::ReadBytes(const std::string& path) {
  using R = std::optional<std::vector<uint8_t>>;
  auto local = LocalPath(path);
  if (!local) return eng::Task<R>::FromResult(std::nullopt);
  try {
    std::string data = ReadFileOrThrow(*local);
    return eng::Task<R>::FromResult(std::vector<uint8_t>(data.begin(), data.end()));
  } catch (const FileReadError& e) {
    eng::Log::Warn(e.what());
    return Faulted<R>(e.what());
  }
}

eng::Task<std::optional<std::string>> FileTools::ReadAllText(const std::string& path) {
  using R = std::optional<std::string>;
  auto local = LocalPath(path);
  if (!local) return eng::Task<R>::FromResult(std::nullopt);
  try {
    return eng::Task<R>::FromResult(ReadFileOrThrow(*local));
  } catch (const FileReadError& e) {
    eng::Log::Warn(e.what());
    return Faulted<R>(e.what());
  }
}

}  // namespace GameScripts::Tools
