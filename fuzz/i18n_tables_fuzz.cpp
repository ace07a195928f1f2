// The localization tables: any text reads as a word, section or list table without a crash, and the
// texts a word table gives, written out as a word table again, read back as the same texts.
#include "FuzzSupport.h"

#include <algorithm>
#include <map>
#include <string>

#include "csv/CsvHelper.h"
#include "i18n/LangTables.h"

using namespace QevUtils::I18n;
using QevUtils::EasyCSV::CsvHelper;

namespace {

std::string Quoted(const std::string& cell) {
    std::string out = "\"";
    for (char c : cell)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// One column per language of the header (the first of a repeated code), every key a row.
std::string WordTableOf(const LangTables& tables) {
    std::vector<LanguageCode> codes;
    for (LanguageCode code : tables.available)
        if (std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(code);
    std::map<std::string, bool> keys;
    for (LanguageCode code : codes)
        for (const auto& [key, text] : tables.Of(code))
            keys[key] = true;
    std::string out = "\"key\"";
    for (LanguageCode code : codes)
        out += "," + std::string(NameOf(code));
    out += "\n\"about\"\n";
    for (const auto& [key, unused] : keys) {
        out += Quoted(key);
        for (LanguageCode code : codes) {
            auto it = tables.Of(code).find(key);
            out += "," + Quoted(it == tables.Of(code).end() ? std::string() : it->second);
        }
        out += "\n";
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string_view text = fuzz::Text(data, size);
    CsvHelper::Clear(); // the tables are registered by name; each input is read afresh
    LangTables words;
    ParseWordTable(words, "FuzzWords", text);
    LangTables sections;
    ParseSectionTable(sections, text);
    LangTables lists;
    ParseListTable(lists, "FuzzList", text);

    CsvHelper::Clear();
    LangTables again;
    ParseWordTable(again, "FuzzWords", WordTableOf(words));
    for (LanguageCode code : kAllLanguages)
        FUZZ_CHECK(again.Of(code) == words.Of(code));
    CsvHelper::Clear();
    return 0;
}
