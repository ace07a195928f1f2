/*
 * Checks and takes apart the relative paths that name resources, using string work alone without
 * touching the disk. Split is the gate: it refuses paths that could leave the assets folder and
 * drops redundant components, so joining its result gives one spelling for equivalent paths.
 */
#include "engine/resources/ResourcePath.h"

#include <algorithm>
#include <cctype>

namespace engine::ResourcePath {

std::optional<std::vector<std::string>> Split(std::string_view path, std::string& reason) {
    if (path.empty()) {
        reason = "empty path";
        return std::nullopt;
    }
    if (path.front() == '/') {
        reason = "absolute path";
        return std::nullopt;
    }
    // Catches drive-letter paths such as "C:/x" and "C:x" on every platform.
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
        reason = "absolute path";
        return std::nullopt;
    }
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
        reason = "backslash or NUL in path";
        return std::nullopt;
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The bound includes size() so that "a/" ends with one empty part, which is dropped. After the
    // last part, start becomes size() + 1 and the loop stops.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view part = path.substr(start, end - start);
        // Only a whole component counts, so a name like "a..b" passes.
        if (part == "..") {
            reason = "\"..\" leaves the assets folder";
            return std::nullopt;
        }
        if (!part.empty() && part != ".")
            parts.emplace_back(part);
        start = end + 1;
    }
    // Reached by paths such as "." or "./", which had only dropped components. Callers can
    // therefore rely on at least one part.
    if (parts.empty()) {
        reason = "empty path";
        return std::nullopt;
    }
    return parts;
}

std::string Join(const std::vector<std::string>& components) {
    std::string joined;
    for (const std::string& part : components) {
        if (!joined.empty())
            joined += '/';
        joined += part;
    }
    return joined;
}

std::string Stem(std::string_view fileName) {
    const std::size_t slash = fileName.rfind('/');
    if (slash != std::string_view::npos)
        fileName.remove_prefix(slash + 1);
    const std::size_t dot = fileName.rfind('.');
    // A leading dot (".hidden") is part of the name, not an extension.
    if (dot == std::string_view::npos || dot == 0)
        return std::string(fileName);
    // Only the last extension goes: "a.tar.gz" gives "a.tar".
    return std::string(fileName.substr(0, dot));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, so a plain char must
               // become unsigned first.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace engine::ResourcePath
