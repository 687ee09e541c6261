#include "foundation/save/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace GameScripts {

namespace {
bool g_sync = true;

bool WriteAll(int fd, std::string_view data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= (size_t)n;
  }
  return true;
}
}  // namespace

void AtomicFile::SetSyncToDisk(bool on) { g_sync = on; }

bool AtomicFile::Write(const std::string& path, std::string_view data) {
  fs::path target(path);
  std::string tmp = path + std::string(kTempSuffix);
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW;
  int fd = ::open(tmp.c_str(), flags, 0644);
  if (fd < 0 && errno == ENOENT && target.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
      eng::Log::Error("存档写入失败: 无法创建文件夹 " + target.parent_path().string() + " (" + ec.message() + ")");
      return false;
    }
    fd = ::open(tmp.c_str(), flags, 0644);
  }
  if (fd < 0) {
    eng::Log::Error("存档写入失败: " + tmp + " (" + std::strerror(errno) + ")");
    return false;
  }
  bool ok = WriteAll(fd, data);
  int err = ok ? 0 : errno;
  if (ok && g_sync && ::fdatasync(fd) != 0) ok = false, err = errno;
  if (::close(fd) != 0 && ok) ok = false, err = errno;
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false, err = errno;
  if (!ok) {
    ::unlink(tmp.c_str());
    eng::Log::Error("存档写入失败: " + path + " (" + std::strerror(err) + ")");
    return false;
  }
  // The folder is not synced: after a power loss the rename may be undone, which leaves the old
  // record, whole. That keeps a write well under a millisecond.
  return true;
}

std::optional<std::string> AtomicFile::Read(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw ReadError("cannot open " + path + ": " + std::strerror(errno));
  }
  std::string out;
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      throw ReadError("cannot read " + path + ": " + std::strerror(err));
    }
    if (n == 0) break;
    out.append(buf, (size_t)n);
  }
  ::close(fd);
  return out;
}

}  // namespace GameScripts
