// Lenient JSON reading for the constants-sheet form: bare member names (also Chinese ones) are quoted
// and a comma before a closing brace or bracket is dropped, then the text goes to nlohmann's reader.
// Text inside strings is never touched. Include only from .cpp files (pulls in json.hpp).
#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace GameScripts::GameData {

// The strict JSON text for a lenient one.
std::string LenientToStrictJson(std::string_view text);
// Parses lenient text; false (with the reader's message in *error) when it is still malformed.
bool ParseLenientJson(std::string_view text, nlohmann::json& out, std::string* error = nullptr);

}  // namespace GameScripts::GameData
