#pragma once
// Localized scene components.
//
// I18NText keeps the label on its node in the current language: the label's own text (authored in the
// scene) is the key, "$level_key" meaning the key "level_key", unless a custom key is set; parameters
// fill "{0}", "{1}", ... A per-language font entry may change the label's font, size, line spacing,
// alignment and style; the label's own settings come back when no entry is for the language and when the
// component goes.
//
// I18NFrameIndex gives the picture switcher on its node the pictures made for the current language
// (pictures with words on them), or its own pictures for a language without any.
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "i18n/LanguageCode.h"

namespace QevUtils::I18n {

// One language's replacement of a label's look.
struct I18NFonts {
    LanguageCode lang = LanguageCode::EN;
    std::optional<engine::FontFamily> font; // none: the label's own
    bool customLineSpacing = false;
    float lineSpacing = 1.0f;
    bool customFontSizeOffset = false;
    int fontSizeOffsetPercent = 0; // size = own + own * percent / 100
    bool fontMaxSizeOffset = false; // the same change to the largest best-fit size
    bool customAlignment = false;
    engine::TextAlign alignment = engine::TextAlign::Left;
    bool customFontStyle = false;
    bool bold = false, italic = false;
};

class I18NText : public engine::ComponentT<I18NText> {
public:
    std::string customKey;
    bool dontOverwrite = false; // ignore font changes that are not this component's own
    bool onlyChangeFont = false;
    std::vector<std::string> params;
    std::vector<I18NFonts> fonts;

    const std::string& key() const { return key_; }
    // Looks the text up again (after params changed).
    void Refresh();

    void OnEnable() override;
    void OnDestroy() override;

private:
    struct Defaults {
        engine::FontFamily font = engine::FontFamily::Latin;
        float lineSpacing = 1.0f;
        int fontSize = 32, maxSize = 40;
        engine::TextAlign align = engine::TextAlign::Left;
        bool bold = false, italic = false;
    };
    bool FirstActivation();
    void OnLanguage(LanguageCode lang);
    void ApplyFonts(LanguageCode lang);
    void Apply(const I18NFonts* entry, bool forced);

    bool initialized_ = false;
    int subscription_ = 0;
    std::string key_;
    Defaults defaults_;
};

struct I18NFrames {
    LanguageCode language = LanguageCode::EN;
    std::vector<engine::Sprite> image;
};

class I18NFrameIndex : public engine::ComponentT<I18NFrameIndex> {
public:
    std::vector<I18NFrames> spritesList;

    void OnEnable() override;
    void OnDestroy() override;
    void Refresh();

private:
    bool initialized_ = false;
    bool haveDefault_ = false;
    int subscription_ = 0;
    std::vector<engine::Sprite> defaultSprites_;
};

} // namespace QevUtils::I18n
