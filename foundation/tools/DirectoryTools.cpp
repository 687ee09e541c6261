/*
 * Copies and deletes folder trees through std::filesystem, reporting a failure as a log line and a
 * false result. The public methods first wait for pending AtomicFile writes, then walk the tree
 * with an error code that also ends the loop. CopyFilesRecursively mirrors the whole tree, empty
 * folders included, while Copy writes only chosen files under a folder named after the source. A
 * copy that fails stops there and leaves what it has already written in place.
 */
#include "foundation/tools/DirectoryTools.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "foundation/save/AtomicFile.h"

namespace fs = std::filesystem;

namespace GameScripts::Tools {
namespace {
bool Fail(const std::string& what, const std::string& path, const std::error_code& ec) {
  eng::Log::Error(what + " failed: " + path + " (" + ec.message() + ")");
  return false;
}
}  // namespace

bool DirectoryTools::DeleteDirectory(const std::string& target) {
  AtomicFile::WaitForWrites();  // the files as the game last wrote them
  std::error_code ec;
  // A target that does not exist already meets the goal, so it counts as success.
  if (!fs::exists(target, ec)) return true;
  // Clear read-only bits first so the removal cannot stop halfway on them.
  for (auto it = fs::recursive_directory_iterator(target, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // A separate code, so that one entry whose permissions cannot be changed does not end the
    // walk, which stops on ec.
    std::error_code pec;
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, pec);
  }
  // Errors from the walk are dropped here; remove_all alone decides the result.
  ec.clear();
  fs::remove_all(target, ec);
  if (ec) return Fail("DeleteDirectory", target, ec);
  return true;
}

bool DirectoryTools::CopyFilesRecursively(const std::string& source, const std::string& target) {
  AtomicFile::WaitForWrites();  // the files as the game last wrote them
  std::error_code ec;
  if (!fs::is_directory(source, ec)) return Fail("CopyFilesRecursively", source, std::make_error_code(std::errc::not_a_directory));
  fs::create_directories(target, ec);
  if (ec) return Fail("CopyFilesRecursively", target, ec);
  for (auto it = fs::recursive_directory_iterator(source, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    fs::path rel = fs::relative(it->path(), source, ec);
    if (ec) break;
    fs::path dst = fs::path(target) / rel;
    // The walk yields a folder before its contents, so dst's parent exists by the time a file is
    // copied into it.
    if (it->is_directory(ec)) fs::create_directories(dst, ec);
    else fs::copy_file(it->path(), dst, fs::copy_options::overwrite_existing, ec);
    if (ec) return Fail("CopyFilesRecursively", it->path().string(), ec);
  }
  if (ec) return Fail("CopyFilesRecursively", source, ec);
  return true;
}

bool DirectoryTools::Copy(const std::string& source, const std::string& target,
                          const std::function<bool(const std::string&)>& filter) {
  AtomicFile::WaitForWrites();  // the files as the game last wrote them
  std::error_code ec;
  fs::path src(source);
  if (!fs::is_directory(src, ec)) return Fail("Copy", source, std::make_error_code(std::errc::not_a_directory));
  fs::path base = fs::path(target) / src.lexically_normal().filename();
  // A trailing slash leaves the filename empty: for "/saves/a/" the parent path is needed to get
  // "a".
  if (base.filename().empty()) base = fs::path(target) / src.lexically_normal().parent_path().filename();
  for (auto it = fs::recursive_directory_iterator(src, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (filter && !filter(it->path().string())) continue;
    fs::path dst = base / fs::relative(it->path(), src, ec);
    // Folders are made only for files that passed the filter, so empty or fully filtered folders
    // do not appear in the copy.
    fs::create_directories(dst.parent_path(), ec);
    if (!ec) fs::copy_file(it->path(), dst, fs::copy_options::overwrite_existing, ec);
    if (ec) return Fail("Copy", it->path().string(), ec);
  }
  if (ec) return Fail("Copy", source, ec);
  return true;
}

}  // namespace GameScripts::Tools
