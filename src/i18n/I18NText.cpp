/*
 * Keeps labels and picture switchers in the current language. On first enabling, each component
 * remembers the original look or pictures, subscribes to language changes and then refreshes;
 * later enablings only refresh. A language change looks the content up again and rebuilds the look
 * from the remembered originals, not from what is showing. Destroying a component ends its
 * subscription.
 */
#include "i18n/I18NText.h"

#include <algorithm>
#include <cctype>

#include "components/UIFrameIndex.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "i18n/I18N.h"

namespace QevUtils::I18n {

namespace {

std::string Trimmed(const std::string& s) {
    const auto first = std::find_if_not(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
    // The reverse search's base() is the position just after the last non-space character. For a
    // string of spaces, first is the end and last the beginning, so the test below gives an empty
    // string.
    const auto last = std::find_if_not(s.rbegin(), s.rend(), [](unsigned char c) { return std::isspace(c); }).base();
    return first < last ? std::string(first, last) : std::string();
}

const I18NFonts* EntryFor(const std::vector<I18NFonts>& fonts, LanguageCode lang) {
    for (const I18NFonts& f : fonts) {
        if (f.lang == lang)
            return &f;
    }
    return nullptr;
}

} // namespace

bool I18NText::FirstActivation() {
    auto* label = GetComponent<engine::ui::Text>();
    if (!label) {
        engine::Log::Warn("{}: Text component was not found!", node() ? node()->name() : std::string("I18NText"));
        return false;
    }
    // Taken before ApplyFonts changes the label, since every later look is worked out from these
    // values.
    defaults_ = {label->font, label->lineSpacing, label->fontSize, label->maxSize, label->align, label->bold,
                 label->italic};
    key_ = label->text;
    if (!onlyChangeFont) {
        const std::string custom = Trimmed(customKey);
        if (!custom.empty()) {
            key_ = custom;
        } else if (!key_.empty() && key_.front() == '$') {
            // Removes every dollar sign, not just the leading one, so "$a$b" becomes "ab". A
            // custom key is used as written, apart from the trimming.
            std::erase(key_, '$');
        }
    }
    ApplyFonts(I18N::I().gameLang());
    subscription_ = I18N::I().Subscribe([this](LanguageCode lang) { OnLanguage(lang); });
    initialized_ = true;
    return true;
}

void I18NText::OnEnable() {
    if (!initialized_ && !FirstActivation())
        return; // tried again at the next activation
    Refresh();
}

// A label with an empty key keeps its text. A key found neither in the current language nor in
// English blanks the label, because the default passed is empty.
void I18NText::Refresh() {
    if (onlyChangeFont || key_.empty())
        return;
    if (auto* label = GetComponent<engine::ui::Text>())
        label->text = I18N::I().GetValue(key_, params, "");
}

void I18NText::OnLanguage(LanguageCode lang) {
    Refresh();
    ApplyFonts(lang);
}

void I18NText::ApplyFonts(LanguageCode lang) {
    if (!fonts.empty())
        Apply(EntryFor(fonts, lang), true);
}

void I18NText::Apply(const I18NFonts* entry, bool forced) {
    auto* label = GetComponent<engine::ui::Text>();
    if (!label || (dontOverwrite && !forced))
        return;
    label->font = entry && entry->font ? *entry->font : defaults_.font;
    label->lineSpacing = entry && entry->customLineSpacing ? entry->lineSpacing : defaults_.lineSpacing;
    // Sizes start from the label's own, so repeated switches do not add up. An own size of 40 with
    // -25 percent gives 40 + 40 * -25 / 100 = 30, in whole numbers. The maximum size follows only
    // when both size flags are set.
    const bool sized = entry && entry->customFontSizeOffset;
    label->fontSize = sized ? defaults_.fontSize + defaults_.fontSize * entry->fontSizeOffsetPercent / 100 : defaults_.fontSize;
    label->maxSize = sized && entry->fontMaxSizeOffset
                         ? defaults_.maxSize + defaults_.maxSize * entry->fontSizeOffsetPercent / 100
                         : defaults_.maxSize;
    // A centred label stays centred; a left or right one moves to the entry's side.
    label->align = defaults_.align;
    if (entry && entry->customAlignment && defaults_.align != engine::TextAlign::Center &&
        entry->alignment != engine::TextAlign::Center)
        label->align = entry->alignment;
    label->bold = entry && entry->customFontStyle ? entry->bold : defaults_.bold;
    label->italic = entry && entry->customFontStyle ? entry->italic : defaults_.italic;
}

void I18NText::OnDestroy() {
    if (!initialized_)
        return;
    // Without this test, I() would build a new manager and read all its tables just to unsubscribe
    // from it.
    if (I18N::HasInstance())
        I18N::I().Unsubscribe(subscription_);
    Apply(nullptr, true);
    initialized_ = false;
}

void I18NFrameIndex::OnEnable() {
    if (!initialized_) {
        // haveDefault_ stays set after OnDestroy, which does not put the original pictures back. A
        // later enabling therefore cannot mistake one language's pictures for the defaults.
        if (auto* frames = GetComponent<UIFrameIndex>(); frames && !haveDefault_) {
            defaultSprites_ = frames->sprites;
            haveDefault_ = true;
        }
        subscription_ = I18N::I().Subscribe([this](LanguageCode) { Refresh(); });
        initialized_ = true;
    }
    Refresh();
}

void I18NFrameIndex::Refresh() {
    auto* frames = GetComponent<UIFrameIndex>();
    if (!frames || spritesList.empty())
        return;
    const LanguageCode lang = I18N::I().gameLang();
    const auto it = std::find_if(spritesList.begin(), spritesList.end(),
                                 [lang](const I18NFrames& f) { return f.language == lang; });
    frames->sprites = it != spritesList.end() ? it->image : defaultSprites_;
    // The list has just been swapped, so the current index is set again to pick from the new
    // pictures.
    frames->SetIndex(frames->index());
}

void I18NFrameIndex::OnDestroy() {
    if (initialized_ && I18N::HasInstance())
        I18N::I().Unsubscribe(subscription_);
    initialized_ = false;
}

} // namespace QevUtils::I18n
