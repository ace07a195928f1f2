#pragma once
// Resource paths: relative, '/'-separated, inside the assets folder ("CSVRoot/CSVLevel", "audio/se/Click").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ResourcePath {

// The components of a path, or empty with `reason` set when the path is refused: empty, absolute,
// containing "..", a backslash or a NUL. "." and empty components ("a//b") are dropped.
std::optional<std::vector<std::string>> Split(std::string_view path, std::string& reason);

std::string Join(const std::vector<std::string>& components);

// File name without its last extension: "CSVRoot/CSVLevel.csv" -> "CSVLevel".
std::string Stem(std::string_view fileName);

// ASCII case-insensitive equality (file names of the game's assets are ASCII).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

} // namespace engine::ResourcePath
