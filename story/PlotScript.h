// The plot script text format, read one line at a time.
//
// Lines are split at "\n"; an empty line is skipped. A line reads speakers, ">", the spoken text:
// the speakers are what comes before the first ">", split at "+"; the text runs up to the next ">"
// (a further ">" cuts it). "主角" is the leading character, "武将1" … "武将4" the player's generals in
// roster order, "史册" the chronicle (no actor: its line goes to the message box), anything else a
// character-table ID.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace GameScripts::Game::Plot {

struct PlotLine {
  int number = 0;  // 1-based line number in the text
  std::string raw;
  std::vector<std::string> speakers;
  std::string content;
};

// Speaker word to role key ("主角" → "Player", "史册" → "History", "武将1" → "General1" …).
const std::map<std::string, std::string>& SpecialRoles();
inline constexpr const char* kHistory = "史册";

// The lines of a text ("\n"), empty ones included (a trailing "\r" is dropped).
std::vector<std::string> SplitLines(std::string_view text);
// One line read as above; nothing for an empty line. `error` is set (and nothing returned) for a
// line without ">" or with an empty speaker.
std::optional<PlotLine> ParseLine(std::string_view line, int number, std::string* error = nullptr);
// Every speaker of the whole text in reading order (lines top to bottom, speakers left to right),
// each once, the chronicle and empty names left out. Lines are cut at their first ">".
std::vector<std::string> CastOrder(std::string_view text);

}  // namespace GameScripts::Game::Plot
