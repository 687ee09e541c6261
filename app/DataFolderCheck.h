// Start-up check of the data folder: the configuration tables, the title art and a readable font.
// When one is missing the game shows one clear message naming the folder instead of a title screen
// drawn from placeholders, and an automation run ends with a non-zero status.
#pragma once
#include <string>

namespace DataFolderCheck {
// The player's message for what is wrong with `dataDir`, or "" when it holds what the game needs.
std::string Problem(const std::string& dataDir);
// Registers and names the scene that shows `message` (Escape or the button quits).
std::string RegisterErrorScene(const std::string& message);
}  // namespace DataFolderCheck
