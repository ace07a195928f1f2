#pragma once
// Records to preference entries: the entry named key + the record's type name holds its JSON text.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"

class SaveManager {
public:
    template <class T> static std::string EntryKey(std::string_view key, std::string_view typeName) {
        return Entry(key, typeName);
    }

    template <engine::JsonSerializable T>
    static void Save(std::string_view key, std::string_view typeName, const T& data) {
        engine::PlayerPrefs::SetString(EntryKey<T>(key, typeName), engine::Json::Serialize(data));
    }

    // The stored text of the entry ("" when missing).
    static std::string LoadText(std::string_view key, std::string_view typeName) {
        return engine::PlayerPrefs::GetString(Entry(key, typeName), "");
    }

    static bool HasSave(std::string_view key, std::string_view typeName) {
        return !LoadText(key, typeName).empty();
    }

    template <engine::JsonSerializable T> static std::string SaveAsJson(const T& data) {
        return engine::Json::Serialize(data);
    }

    // Appended in place: GCC 12 warns (falsely) about joining two temporary strings here.
    static std::string Entry(std::string_view key, std::string_view typeName) {
        std::string entry(key);
        entry += typeName;
        return entry;
    }

    // Parses `json` as a T; the record when it parses, nothing otherwise.
    template <engine::JsonSerializable T>
    static std::optional<T> LoadFromJson(std::string_view source, std::string_view json) {
        return engine::Json::Deserialize<T>(json, source);
    }
    // As LoadFromJson; `problems` counts the fields that kept their defaults because they did not read.
    template <engine::JsonSerializable T>
    static std::optional<T> LoadFromJson(std::string_view source, std::string_view json, int& problems) {
        return engine::Json::Deserialize<T>(json, source, problems);
    }
};
