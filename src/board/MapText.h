#pragma once
// The level map text given from outside (the simulator, the editor's clipboard): validated strictly,
// with errors that name the place and the character. Inside the game a map is trusted (an unknown
// character is a red ball); text from outside is checked first.
#include <string>
#include <string_view>

namespace MapText {

struct ParseResult {
    bool ok = false;
    std::string map;   // the map in the table format: 11 characters per line, line 1 first
    std::string error; // why not, naming the position and the character
};

// Either one run of characters (11 per line, the table format) or lines separated by '/' or line
// breaks, each of at most 11 characters (shorter lines are padded with '0').
ParseResult Parse(std::string_view text);
bool IsMapChar(char c);

} // namespace MapText
