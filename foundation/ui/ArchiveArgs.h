// ArchiveArgs: the one argument of the archive window "ArchiveUI": open it to save the current game
// into an archive (Save) or to load an archive (Load). The title menu and the system menu pass it
// boxed; the window lives in the run screens, so the record sits here where both can reach it.
#pragma once

namespace GameScripts::UI {

enum class ArchiveOpenType : int { Save = 0, Load = 1 };

struct ArchiveArgs {
  ArchiveOpenType type = ArchiveOpenType::Load;
};

}  // namespace GameScripts::UI
