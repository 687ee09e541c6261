#include "foundation/save/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/automation/Automation.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace GameScripts {

namespace {
std::atomic<bool> g_sync{true};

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

// The write itself, on any thread: no logging here (the log belongs to the game's thread); the
// reason of a failure goes to `error`.
bool WriteNow(const std::string& path, std::string_view data, std::string& error) {
  fs::path target(path);
  std::string tmp = path + std::string(AtomicFile::kTempSuffix);
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW;
  int fd = ::open(tmp.c_str(), flags, 0644);
  if (fd < 0 && errno == ENOENT && target.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
      error = "存档写入失败: 无法创建文件夹 " + target.parent_path().string() + " (" + ec.message() + ")";
      return false;
    }
    fd = ::open(tmp.c_str(), flags, 0644);
  }
  if (fd < 0) {
    error = "存档写入失败: " + tmp + " (" + std::strerror(errno) + ")";
    return false;
  }
  bool ok = WriteAll(fd, data);
  int err = ok ? 0 : errno;
  if (ok && g_sync && ::fdatasync(fd) != 0) ok = false, err = errno;
  if (::close(fd) != 0 && ok) ok = false, err = errno;
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false, err = errno;
  if (!ok) {
    ::unlink(tmp.c_str());
    error = "存档写入失败: " + path + " (" + std::strerror(err) + ")";
    return false;
  }
  // The folder is not synced: after a power loss the rename may be undone, which leaves the old
  // record, whole. That keeps a write well under a millisecond.
  return true;
}

// One thread that writes the queued files in turn. It starts with the first background write and
// ends with the process, after the last queued write.
class Writer {
 public:
  static Writer& Get() {
    static Writer w;
    return w;
  }
  void Add(const std::string& path, std::string data) {
    std::lock_guard<std::mutex> l(m_);
    for (auto& j : queue_)
      if (j.path == path) {  // still waiting: it takes the newer bytes, in its place
        j.data = std::move(data);
        return;
      }
    queue_.push_back({path, std::move(data)});
    if (!thread_.joinable()) {
      thread_ = std::thread([this] { Run(); });
      eng::Automation::SetFileWait([] { AtomicFile::WaitForWrites(); });
    }
    wake_.notify_one();
  }
  // Waits for the queue to empty; the failures since the last call.
  std::vector<std::string> Wait() {
    std::unique_lock<std::mutex> l(m_);
    idle_.wait(l, [&] { return queue_.empty() && !busy_; });
    std::vector<std::string> out;
    out.swap(errors_);
    return out;
  }
  std::vector<std::string> TakeErrors() {
    std::lock_guard<std::mutex> l(m_);
    std::vector<std::string> out;
    out.swap(errors_);
    return out;
  }
  ~Writer() {
    {
      std::lock_guard<std::mutex> l(m_);
      stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    // The log may be gone by now.
    for (const auto& e : errors_) std::fprintf(stderr, "%s\n", e.c_str());
  }

 private:
  struct Job {
    std::string path, data;
  };
  void Run() {
    std::unique_lock<std::mutex> l(m_);
    for (;;) {
      wake_.wait(l, [&] { return stop_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and nothing left to write
      Job job = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
      l.unlock();
      std::string error;
      WriteNow(job.path, job.data, error);
      l.lock();
      busy_ = false;
      if (!error.empty()) errors_.push_back(std::move(error));
      if (queue_.empty()) idle_.notify_all();
    }
  }
  std::mutex m_;
  std::condition_variable wake_, idle_;
  std::deque<Job> queue_;  // in the order first asked for
  bool busy_ = false;      // a job taken off the queue is being written
  bool stop_ = false;
  std::vector<std::string> errors_;
  std::thread thread_;
};

void LogErrors(const std::vector<std::string>& errors) {
  for (const auto& e : errors) eng::Log::Error(e);
}
}  // namespace

void AtomicFile::SetSyncToDisk(bool on) { g_sync = on; }

bool AtomicFile::Write(const std::string& path, std::string_view data) {
  WaitForWrites();  // a queued write of the same file must not land after this one
  std::string error;
  if (WriteNow(path, data, error)) return true;
  eng::Log::Error(error);
  return false;
}

void AtomicFile::WriteInBackground(const std::string& path, std::string data) {
  LogErrors(Writer::Get().TakeErrors());
  Writer::Get().Add(path, std::move(data));
}

void AtomicFile::WaitForWrites() { LogErrors(Writer::Get().Wait()); }

std::optional<std::string> AtomicFile::Read(const std::string& path) {
  WaitForWrites();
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
