#pragma once
// Every text of the game in every language, the current language and lookups by key.
//
//     I18N::I().GetValue("level_key", {"12"});     // "Level 12" in English, "第12关" in Chinese
//     I18N::I().setLanguage(LanguageCode::FR);      // saves "game_language", tells the subscribers
//
// Made on first use: reads "i18n/I18nConfig" and its tables once, then picks the language: the one
// forced on the command line, else the saved "game_language" (when the configuration restores it),
// else the first of the system's preferred languages the game knows, else English. A key missing in
// the current language gives the English text; a key missing in English too is logged once. Without
// tables every lookup gives the caller's default, so the game shows its built-in English.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "i18n/I18nConfig.h"
#include "i18n/LangTables.h"
#include "i18n/LanguageCode.h"

namespace QevUtils::I18n {

class I18N {
public:
    static constexpr const char* kPrefKey = "game_language";
    static constexpr LanguageCode kDefaultLang = LanguageCode::EN;
    using LanguageListener = std::function<void(LanguageCode)>;

    // The manager, made (and its tables read) on first use.
    static I18N& I();
    static bool HasInstance();
    // Drops the manager (tests, a reloaded configuration); the next I() reads everything again.
    static void Reset();
    // A language asked for on the command line ("AR", "zh-TW"): chosen at start-up over the saved and the
    // system's languages, and not saved. Empty: no such request. Applies at once when the manager exists.
    static void ForceLanguage(std::string requested);

    std::string GetValue(std::string_view key) const { return GetValue(key, {}, ""); }
    std::string GetValue(std::string_view key, std::string_view defText) const { return GetValue(key, {}, defText); }
    std::string GetValue(std::string_view key, const std::vector<std::string>& params, std::string_view defText) const;
    // The text of "<table>.<key>.<property>", or defText when that is empty or missing.
    std::string GetValue(std::string_view table, std::string_view key, std::string_view property,
                         std::string_view defText) const;
    std::string GetValue(std::string_view table, int id, std::string_view property, std::string_view defText) const;
    bool HasKey(std::string_view key) const;
    // Every key with a text in that language, sorted.
    std::vector<std::string> KeysOf(LanguageCode lang) const;

    // Switches the language (one without a map gives English, logged), saves it under "game_language"
    // and tells the subscribers. False when the language had to be replaced by English.
    bool setLanguage(LanguageCode code);
    // By member name ("FR"); an unknown name switches to English.
    bool setLanguage(std::string_view code);
    LanguageCode gameLang() const { return gameLang_; }
    // Whether the word table was read.
    bool loaded() const { return loaded_; }

    // OnLanguageChanged: called in subscription order after every switch. Returns an id for Unsubscribe.
    int Subscribe(LanguageListener listener);
    void Unsubscribe(int id);

    // Loads the tables named by `config` (tests build a manager from fixtures this way).
    explicit I18N(std::optional<I18nConfig> config);

private:
    void LoadTables(const I18nConfig& config);
    void ChooseStartLanguage();
    void Apply(LanguageCode code, bool save);
    const std::string* Find(LanguageCode lang, std::string_view key) const;

    LangTables tables_;
    LanguageCode gameLang_ = kDefaultLang;
    bool keepDebugLanguage_ = false;
    bool langSave_ = true;
    bool loaded_ = false;
    std::vector<std::pair<int, LanguageListener>> listeners_;
    int nextListener_ = 1;
    mutable std::unordered_set<std::string> loggedMissing_;
};

} // namespace QevUtils::I18n
