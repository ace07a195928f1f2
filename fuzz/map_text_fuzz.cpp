// Map text from outside: any text is either refused with a reason or read as a map in the table format
// (one run of 11 characters a line; given as lines, every line is whole), and that map reads back as
// itself in one run, and as lines split by '/' with the last line padded.
#include "FuzzSupport.h"

#include "board/MapText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const MapText::ParseResult first = MapText::Parse(fuzz::Text(data, size));
    if (!first.ok) {
        FUZZ_CHECK(!first.error.empty());
        return 0;
    }
    const bool lined = fuzz::Text(data, size).find_first_of("/\n\r") != std::string_view::npos;
    FUZZ_CHECK(!lined || first.map.size() % 11 == 0);
    for (char c : first.map)
        FUZZ_CHECK(MapText::IsMapChar(c));
    const MapText::ParseResult run = MapText::Parse(first.map);
    FUZZ_CHECK(run.ok && run.map == first.map);
    std::string lines;
    for (size_t at = 0; at < first.map.size(); at += 11)
        lines += first.map.substr(at, 11) + "/";
    const MapText::ParseResult split = MapText::Parse(lines);
    std::string padded = first.map;
    padded.append((11 - padded.size() % 11) % 11, '0');
    FUZZ_CHECK(split.ok && (first.map.empty() || split.map == padded));
    return 0;
}
