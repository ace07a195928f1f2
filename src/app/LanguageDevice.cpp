/*
 * Puts language_ first among the system's locales, erasing exact duplicates so it appears only
 * once.
 */
#include "app/LanguageDevice.h"

#include <algorithm>

namespace bubblebay {

std::vector<std::string> LanguageDevice::PreferredLocales() {
    std::vector<std::string> locales = inner_.PreferredLocales();
    std::erase(locales, language_);
    locales.insert(locales.begin(), language_);
    return locales;
}

} // namespace bubblebay
