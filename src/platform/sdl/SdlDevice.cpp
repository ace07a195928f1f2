/*
 * Carries out the device services through SDL calls. Text from SDL is copied into C++ strings and
 * SDL's own memory is freed at once. The addresses OpenURL accepts gather in openedUrls_, whether
 * or not a browser is started. Quitting goes through SDL's event queue, so it takes effect when
 * the events are next polled.
 */
#include "platform/sdl/SdlDevice.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine::sdl {

std::vector<std::string> SdlPreferredLocales() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales) {
        // The list ends at an entry whose language is null. Its order, most preferred first, is
        // kept.
        for (SDL_Locale* l = locales; l->language; ++l) {
            std::string code = l->language;
            // The country may be absent: "pt" with "BR" becomes "pt-BR", while "en" alone stays
            // "en".
            if (l->country && *l->country)
                code += std::string("-") + l->country;
            out.push_back(std::move(code));
        }
        // The list and its strings are one allocation, freed together.
        SDL_free(locales);
    }
    if (out.empty())
        out.push_back("en");
    return out;
}

std::string SdlDevice::GetClipboardText() {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

bool SdlDevice::SetClipboardText(std::string_view text) {
    // A string_view need not end in a zero byte, which SDL's C interface needs.
    const std::string copy(text);
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        Log::Warn("Device: clipboard not set: {}", SDL_GetError());
        return false;
    }
    return true;
}

bool SdlDevice::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warn("Device: refused to open an address that is not a web or mail address ({} chars)",
                  url.size());
        return false;
    }
    // Recorded before the attempt, so an address stays listed even if opening it fails.
    openedUrls_.emplace_back(url);
    if (recordOnly_)
        return true;
    if (SDL_OpenURL(openedUrls_.back().c_str()) != 0) {
        Log::Warn("Device: could not open a web page: {}", SDL_GetError());
        return false;
    }
    return true;
}

std::vector<std::string> SdlDevice::PreferredLocales() {
    return SdlPreferredLocales();
}

std::string SdlDevice::ModelName() {
    return model_.empty() ? std::string(SDL_GetPlatform()) : model_;
}

bool SdlDevice::IsMobile() {
    const std::string platform = SDL_GetPlatform();
    return platform == "Android" || platform == "iOS";
}

void SdlDevice::KeepScreenOn(bool on) {
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void SdlDevice::RequestQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL copies the event into its queue, so the local one may go out of scope.
    SDL_PushEvent(&quit);
}

} // namespace engine::sdl
