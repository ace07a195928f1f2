// Map text from outside: any text is either refused with a reason or read as a map of whole lines, and
// that map reads back as itself, given in one run or as lines split by '/'.
#include "FuzzSupport.h"

#include "board/MapText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const MapText::ParseResult first = MapText::Parse(fuzz::Text(data, size));
    if (!first.ok) {
        FUZZ_CHECK(!first.error.empty());
        return 0;
    }
    FUZZ_CHECK(first.map.size() % 11 == 0);
    for (char c : first.map)
        FUZZ_CHECK(MapText::IsMapChar(c));
    const MapText::ParseResult run = MapText::Parse(first.map);
    FUZZ_CHECK(run.ok && run.map == first.map);
    std::string lines;
    for (size_t at = 0; at < first.map.size(); at += 11)
        lines += (at ? "/" : "") + first.map.substr(at, 11);
    const MapText::ParseResult split = MapText::Parse(lines);
    FUZZ_CHECK(split.ok && split.map == first.map);
    return 0;
}
