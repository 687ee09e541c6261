// Custom characters: looks the player saved from the character editor, kept in the user folder
// under "角色/自定义" as "<name>.json" (the look JSON) with a "<name>.png" preview beside it. The
// shipped data folder is read-only once installed, so they live with the saves.
//
// A name typed by the player becomes a file name, so it must be a bare one: no folder separators,
// no "..", no leading ".", no control characters. The listing walks the folder and its
// subfolders but follows no links, so a link cannot point the list outside the folder.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace GameScripts::UI::CustomCharacters {

// "<user folder>/角色/自定义".
std::string Folder();
// "<user folder>/角色" (what the save log names).
std::string RootFolder();

// Whether `name` may become "<name>.json" inside the folder.
bool IsBareFileName(const std::string& name);
// The file for a bare name ("<folder>/<name>.json"); empty for a name that is not bare.
std::string PathFor(const std::string& folder, const std::string& name);
// The preview picture of a look file: ".json" replaced by ".png".
std::string PreviewPathOf(const std::string& jsonPath);
// The file name without folder and extension.
std::string NameOf(const std::string& path);

// Every regular "*.json" file under `folder`, subfolders included, sorted by path. Links (to files
// or folders) are skipped; a missing folder gives an empty list.
std::vector<std::string> List(const std::string& folder);

// The file's text when it reads as a look: a JSON object whose "Head" and "Body" are strings.
// Nothing for a missing or unreadable file, a text that is not JSON, or another kind of object.
std::optional<std::string> ReadLook(const std::string& path);
// The same check on a text.
bool IsLookJson(const std::string& text);

// The name shown for an item of an editor tab: "空" for an empty id or "Empty"; otherwise the last
// part of the id after "/", shown by the equipment table's Chinese name when the table holds that
// part followed by the tab's name.
std::string ItemDisplayName(const std::string& itemId, const std::string& tabName);

}  // namespace GameScripts::UI::CustomCharacters
