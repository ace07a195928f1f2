/*
 * Holds the single language manager and answers text lookups from tables read when it is built.
 * The constructor takes the settings, loads the word, section and list tables in that order, and
 * then chooses a language. Each choice or later switch ends in Apply, which sets the language,
 * saves it if asked, and calls the listeners. Lookups go through Find, first in the current
 * language and then in English. The manager and the forced language share one slot, so the forced
 * request can be set before the manager exists.
 */
#include "i18n/I18N.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Device.h"
#include "engine/resources/Resources.h"
#include "i18n/TextLocale.h"

namespace QevUtils::I18n {

namespace {

struct Slot {
    std::unique_ptr<I18N> instance;
    std::string forced; // --lang
};

Slot& TheSlot() {
    // A process reset puts an empty Slot in place, which drops the forced language as well as the
    // manager. I18N::Reset drops only the manager, so the next one still obeys the forced
    // language.
    static Slot slot;
    // The tables and the language (forced or chosen) belong to one run of the game.
    static const bool kept = engine::ProcessState::Register(
        "I18N", [] { TheSlot() = Slot{}; }, engine::ResetOrder::kServices);
    (void)kept;
    return slot;
}

// Table texts spell a line break as a backslash followed by the letter n; each such pair becomes
// one real newline.
std::string WithLineBreaks(std::string text) {
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

// "{0}", "{1}", ... replaced by the parameters in order.
std::string Fill(std::string text, const std::vector<std::string>& params) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search resumes after the inserted text, so a parameter that contains its own mark,
        // such as "{0}" given for {0}, cannot loop forever.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + params[i].size()))
            text.replace(at, mark.size(), params[i]);
    }
    return text;
}

// The required flag only decides how a missing table is logged. The result is null in both cases,
// and the callers test for it.
std::shared_ptr<const engine::TextAsset> LoadTable(const std::string& path, bool required) {
    auto asset = engine::Resources::LoadText(path);
    if (!asset && required)
        engine::Log::Error("I18N: the word table \"{}\" is missing or unreadable; the game stays in English", path);
    else if (!asset)
        engine::Log::Warn("I18N: the language table \"{}\" is missing; skipped", path);
    return asset;
}

} // namespace

I18N& I18N::I() {
    Slot& slot = TheSlot();
    if (!slot.instance)
        slot.instance = std::make_unique<I18N>(I18nConfig::Load());
    return *slot.instance;
}

bool I18N::HasInstance() {
    return TheSlot().instance != nullptr;
}

void I18N::Reset() {
    TheSlot().instance.reset();
}

// An empty request clears an earlier one but leaves the current language as it is until the next
// start-up choice.
void I18N::ForceLanguage(std::string requested) {
    TheSlot().forced = std::move(requested);
    if (TheSlot().instance && !TheSlot().forced.empty())
        TheSlot().instance->ChooseStartLanguage();
}

I18N::I18N(std::optional<I18nConfig> config) {
    if (config) {
        keepDebugLanguage_ = config->keepDebugLanguage;
        langSave_ = config->langSave;
        // Set before ChooseStartLanguage runs, because keepDebugLanguage makes that method keep
        // whatever gameLang_ holds.
        gameLang_ = ParseLanguageCode(config->defaultLang).value_or(kDefaultLang);
        LoadTables(*config);
    }
    ChooseStartLanguage();
}

void I18N::LoadTables(const I18nConfig& config) {
    if (config.langWordFile.empty()) {
        engine::Log::Error("I18N: the configuration names no word table; the game stays in English");
        return;
    }
    if (auto words = LoadTable(config.langWordFile, true)) {
        ParseWordTable(tables_, words->name, words->text);
        // A table that was read but has no column with a known language code does not count as
        // loaded.
        loaded_ = !tables_.available.empty();
    }
    if (!config.langSectionFile.empty()) {
        if (auto sections = LoadTable(config.langSectionFile, false))
            ParseSectionTable(tables_, sections->text);
    }
    // List tables come last and keep the first text given for a key, so they never replace one
    // from the word or section table.
    for (const std::string& path : config.textFiles) {
        if (auto list = LoadTable(path, false))
            ParseListTable(tables_, list->name, list->text);
    }
}

void I18N::ChooseStartLanguage() {
    const std::string& forced = TheSlot().forced;
    if (!forced.empty()) {
        // A request that names no known language falls through to the ordinary choice below. One
        // that is known is applied without saving, so the player's stored choice survives.
        if (auto code = FromRequestedLanguage(forced)) {
            Apply(*code, false);
            return;
        }
        engine::Log::Warn("I18N: NOT SUPPORT LANG:{} USE:{} instead", forced, NameOf(kDefaultLang));
    }
    if (keepDebugLanguage_) {
        Apply(gameLang_, true);
        return;
    }
    std::optional<LanguageCode> chosen;
    // A saved value that cannot be parsed leads to English, not to the device's languages. Those
    // are asked only when nothing is saved or saving is switched off.
    if (langSave_ && engine::PlayerPrefs::HasKey(kPrefKey)) {
        const std::string saved = engine::PlayerPrefs::GetString(kPrefKey);
        chosen = ParseLanguageCode(saved);
        if (!chosen)
            engine::Log::Warn("I18N: NOT SUPPORT LANG:{} USE:{} instead", saved, NameOf(kDefaultLang));
    } else {
        for (const std::string& locale : engine::Device::Get().PreferredLocales()) {
            if ((chosen = FromDeviceLocale(locale)))
                break;
        }
    }
    Apply(chosen.value_or(kDefaultLang), true);
}

// The language and its text locale are set before any listener runs, since listeners look up their
// texts again and must get the new language.
void I18N::Apply(LanguageCode code, bool save) {
    gameLang_ = code;
    if (save)
        engine::PlayerPrefs::SetString(kPrefKey, std::string(NameOf(code)));
    UseTextLocaleOf(code);
    // A copy: a listener may subscribe or unsubscribe while being told.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners)
        listener(code);
}

bool I18N::setLanguage(LanguageCode code) {
    const int i = static_cast<int>(code);
    // An enum variable can hold a number outside its named values, so the range is checked before
    // the code is used to pick a table.
    if (i < 0 || i >= kLanguageCount) {
        engine::Log::Error("I18N: Language {} not recognized! Using default language.", i);
        Apply(kDefaultLang, true);
        return false;
    }
    Apply(code, true);
    return true;
}

bool I18N::setLanguage(std::string_view code) {
    if (auto parsed = ParseLanguageCode(code))
        return setLanguage(*parsed);
    engine::Log::Error("I18N: Language {} not recognized! Using default language.", code);
    Apply(kDefaultLang, true);
    return false;
}

// The pointer leads into tables_ itself, and null means the key is absent. A key stored with an
// empty text is found, so it does not count as missing.
const std::string* I18N::Find(LanguageCode lang, std::string_view key) const {
    const TextMap& map = tables_.Of(lang);
    auto it = map.find(std::string(key));
    return it == map.end() ? nullptr : &it->second;
}

std::string I18N::GetValue(std::string_view key, const std::vector<std::string>& params,
                           std::string_view defText) const {
    const std::string* text = Find(gameLang_, key);
    if (!text) {
        // An empty key gives an empty string instead of defText, and is neither looked up in
        // English nor logged.
        if (key.empty())
            return {};
        text = Find(kDefaultLang, key);
    }
    if (!text) {
        // emplace reports success only the first time a key goes in, which limits the warning to
        // one per key. The set is mutable because lookups are const.
        if (loggedMissing_.emplace(key).second)
            engine::Log::Warn("I18N: {} is not find", key);
        return std::string(defText);
    }
    // Line breaks are converted before the parameters go in, so a backslash and n inside a
    // parameter stay as they are.
    std::string out = WithLineBreaks(*text);
    return params.empty() ? out : Fill(std::move(out), params);
}

std::string I18N::GetValue(std::string_view table, std::string_view key, std::string_view property,
                           std::string_view defText) const {
    std::string full;
    full.append(table).append(".").append(key).append(".").append(property);
    // Asks with an empty default so that a missing text and an empty one look the same, and both
    // give defText.
    std::string text = GetValue(full, {}, "");
    return text.empty() ? std::string(defText) : text;
}

std::string I18N::GetValue(std::string_view table, int id, std::string_view property, std::string_view defText) const {
    return GetValue(table, std::string_view(std::to_string(id)), property, defText);
}

// Looks only in the current language. GetValue can still return an English text for a key that
// this reports as absent.
bool I18N::HasKey(std::string_view key) const {
    return Find(gameLang_, key) != nullptr;
}

std::vector<std::string> I18N::KeysOf(LanguageCode lang) const {
    std::vector<std::string> keys;
    for (const auto& [key, text] : tables_.Of(lang))
        keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

int I18N::Subscribe(LanguageListener listener) {
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void I18N::Unsubscribe(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

} // namespace QevUtils::I18n
