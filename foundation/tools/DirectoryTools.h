// DirectoryTools: folder copy and delete (save archives), and the counting helper of equipment maths.
// The file operations never throw: a failure is written to the log and answered with false.
#pragma once
#include <functional>
#include <string>

namespace GameScripts::Tools {

class DirectoryTools {
 public:
  // Deletes every file and subfolder of target, then target itself. True when target is gone.
  static bool DeleteDirectory(const std::string& target);
  // Recreates source's folder tree under target and copies every file, overwriting.
  static bool CopyFilesRecursively(const std::string& source, const std::string& target);
  // Copies each file under source passing the filter (all when empty) into target/<last part of source>.
  static bool Copy(const std::string& source, const std::string& target,
                   const std::function<bool(const std::string& path)>& filter = {});

  // Adds n to the key's count, inserting it with n when absent.
  template <class M, class K>
  static void AddCount(M& map, const K& key, int n) {
    auto it = map.find(key);
    if (it == map.end()) map.emplace(key, n);
    else it->second += n;
  }
};

}  // namespace GameScripts::Tools
