// Platform tests. This is the desktop build: IsMobile is false, so start-up reads the spreadsheet
// folder through ConfigManager.Init and the sound effects come from the data folder's sound files.
#pragma once

namespace GameScripts::Platforms {

class Platform {
 public:
  // True on phones (and in the phone-like editor build); the desktop build is never one.
  static bool IsMobile();
  // True on desktop builds. Nothing reads it.
  static bool IsPc();
};

}  // namespace GameScripts::Platforms
