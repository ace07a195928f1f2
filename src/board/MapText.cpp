/*
 * Checks map text character by character and rewrites it as rows of 11. Parse first decides
 * whether the text has separators, then tracks line and column accordingly and stops at the first
 * error, which leaves `ok` false and `map` partly filled. Empty text gives an empty map and
 * succeeds.
 */
#include "board/MapText.h"

#include <cstdio>

#include "board/BoardGrid.h"

namespace MapText {

bool IsMapChar(char c) {
    return c == '0' || (c >= 'a' && c <= 'n') || (c >= 'A' && c <= 'N') || c == 'y' || c == 'Y' || c == 'z' ||
           c == 'Z';
}

namespace {
std::string Describe(char c) {
    // Spaces, control characters and bytes above 126 are written in hex, so a space reads 0x20.
    if (c >= 33 && c < 127)
        return std::string("'") + c + "'";
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%02X", static_cast<unsigned char>(c));
    return buf;
}
} // namespace

ParseResult Parse(std::string_view text) {
    ParseResult r;
    const bool lined = text.find_first_of("/\n\r") != std::string_view::npos;
    int line = 1, column = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (lined && (c == '/' || c == '\n' || c == '\r')) {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                continue; // CR LF is one break
            // Empty lines past the board's last add nothing: the map never holds more lines than the board.
            if (column < 11 && line <= BoardGrid::lineNum)
                r.map.append(static_cast<size_t>(11 - column), '0');
            ++line;
            column = 0;
            continue;
        }
        if (!lined) {
            line = static_cast<int>(i / 11) + 1;
            column = static_cast<int>(i % 11);
        }
        if (!IsMapChar(c)) {
            r.error = "bad map character " + Describe(c) + " at position " + std::to_string(i) + " (line " +
                      std::to_string(line) + ", column " + std::to_string(column + 1) + ")";
            return r;
        }
        if (lined && column >= 11) {
            r.error = "map line " + std::to_string(line) + " is longer than 11 characters (position " +
                      std::to_string(i) + ")";
            return r;
        }
        // Only a character beyond the last board line is an error; extra line breaks are not.
        if (line > BoardGrid::lineNum) {
            r.error = "map text reaches line " + std::to_string(line) + " at position " + std::to_string(i) +
                      "; the board has " + std::to_string(BoardGrid::lineNum) + " lines";
            return r;
        }
        r.map.push_back(c);
        if (lined)
            ++column;
    }
    // Trailing padding of a last short line keeps the table format regular.
    if (lined && column > 0 && column < 11)
        r.map.append(static_cast<size_t>(11 - column), '0');
    r.ok = true;
    return r;
}

} // namespace MapText
