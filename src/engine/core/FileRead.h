#pragma once
// Reading files from outside the game (tables, settings, records) safely: only regular files (a FIFO or a
// device would block or never end), never more than a bound, and links are not followed where asked.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct FileReadResult {
    std::optional<std::string> bytes; // the whole file; empty when refused
    std::string error;                // why it was refused ("not a regular file", "larger than N bytes")
};

// The whole content of `file` when it is a regular file of at most `maxBytes`. Opening never blocks (a
// FIFO is refused without waiting for a writer). `followLinks` false refuses a link as the last part.
FileReadResult ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                               bool followLinks = true);

// Opens `file` for appending without following a link as its last part, creating it (mode 0600) when
// missing; -1 (and `error` set) when it is not a regular file or cannot be opened. The caller closes it.
int OpenForAppendNoFollow(const std::filesystem::path& file, std::string& error);

} // namespace engine
