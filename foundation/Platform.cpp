/*
 * Tells phone from desktop at compile time: Android counts as mobile, anything else as PC.
 */
#include "foundation/Platform.h"

namespace GameScripts::Platforms {

bool Platform::IsMobile() {
#if defined(__ANDROID__)
  return true;
#else
  return false;
#endif
}

bool Platform::IsPc() { return !IsMobile(); }

}  // namespace GameScripts::Platforms
