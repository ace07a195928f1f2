#pragma once
// A map kept in insertion order that saves as two parallel lists, {"keys":[...],"values":[...]}.
#include "engine/core/Log.h"
#include "engine/json/JsonCodec.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace QevUtils {

template <class K, class V> class SerializableDictionary {
public:
    using Entry = std::pair<K, V>;

    // The saved form only: refilled before each write, read back after each read.
    mutable std::vector<K> keys;
    mutable std::vector<V> values;

    size_t Count() const { return entries_.size(); }
    bool ContainsKey(const K& key) const { return index_.contains(key); }
    const V* Find(const K& key) const;
    V* Find(const K& key);
    // The value of `key`, added with a default value when missing.
    V& operator[](const K& key);
    // Adds or replaces.
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }
    // Adds; a key already present is left as it is and false is returned.
    bool Add(const K& key, V value);
    bool Remove(const K& key);
    void Clear();

    // Entries in insertion order.
    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }

    // Before writing: both lists emptied, then filled with the entries in order.
    void OnBeforeSerialize() const;
    // After reading: the map rebuilt from (keys[i], values[i]) up to the shorter list; a repeated key is
    // logged and its first value kept.
    void OnAfterDeserialize();
    // A plain map built from the two lists as they stand (as of the last write or read).
    std::map<K, V> ToDictionary() const;

    // The saved form as JSON (used by engine::Json through the codec below).
    void WriteJson(engine::JsonValue& out) const;
    // Reads the saved form; false (map unchanged) when it is not an object. A missing list reads as
    // empty; an element of the wrong type is logged and its pair skipped.
    bool ReadJson(const engine::JsonValue& in, engine::JsonReadContext& ctx);

private:
    static std::string KeyText(const K& key) {
        engine::JsonValue text;
        engine::JsonCodec<K>::Write(text, key);
        return text.dump();
    }

    std::vector<Entry> entries_;
    std::map<K, size_t> index_;
};

template <class K, class V> const V* SerializableDictionary<K, V>::Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

template <class K, class V> V* SerializableDictionary<K, V>::Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

template <class K, class V> V& SerializableDictionary<K, V>::operator[](const K& key) {
    if (V* found = Find(key))
        return *found;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, V{});
    return entries_.back().second;
}

template <class K, class V> bool SerializableDictionary<K, V>::Add(const K& key, V value) {
    if (ContainsKey(key))
        return false;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
    return true;
}

template <class K, class V> bool SerializableDictionary<K, V>::Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end())
        return false;
    const size_t pos = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
    for (auto& [k, i] : index_) {
        if (i > pos)
            --i;
    }
    return true;
}

template <class K, class V> void SerializableDictionary<K, V>::Clear() {
    entries_.clear();
    index_.clear();
}

template <class K, class V> void SerializableDictionary<K, V>::OnBeforeSerialize() const {
    keys.clear();
    values.clear();
    keys.reserve(entries_.size());
    values.reserve(entries_.size());
    for (const auto& [k, v] : entries_) {
        keys.push_back(k);
        values.push_back(v);
    }
}

template <class K, class V> void SerializableDictionary<K, V>::OnAfterDeserialize() {
    Clear();
    const size_t n = std::min(keys.size(), values.size());
    for (size_t i = 0; i < n; ++i) {
        if (!Add(keys[i], values[i])) {
            engine::Log::Error("SerializableDictionary: repeated key {} at pair {}; the first value is kept",
                               KeyText(keys[i]), i);
        }
    }
}

template <class K, class V> std::map<K, V> SerializableDictionary<K, V>::ToDictionary() const {
    std::map<K, V> result;
    const size_t n = std::min(keys.size(), values.size());
    for (size_t i = 0; i < n; ++i) {
        if (!result.emplace(keys[i], values[i]).second) {
            engine::Log::Error("SerializableDictionary: repeated key {} at pair {}; the first value is kept",
                               KeyText(keys[i]), i);
        }
    }
    return result;
}

template <class K, class V> void SerializableDictionary<K, V>::WriteJson(engine::JsonValue& out) const {
    OnBeforeSerialize();
    out = engine::JsonValue::object();
    engine::JsonCodec<std::vector<K>>::Write(out["keys"], keys);
    engine::JsonCodec<std::vector<V>>::Write(out["values"], values);
}

template <class K, class V>
bool SerializableDictionary<K, V>::ReadJson(const engine::JsonValue& in, engine::JsonReadContext& ctx) {
    if (!in.is_object()) {
        ctx.WrongType("an object with keys and values", in);
        return false;
    }
    auto list = [&](const char* name) -> const engine::JsonValue* {
        auto it = in.find(name);
        if (it == in.end())
            return nullptr;
        if (!it->is_array()) {
            engine::JsonReadContext::Scope scope(ctx, name);
            ctx.WrongType("a list", *it);
            return nullptr;
        }
        return &*it;
    };
    const engine::JsonValue* k = list("keys");
    const engine::JsonValue* v = list("values");
    keys.clear();
    values.clear();
    const size_t n = (k && v) ? std::min(k->size(), v->size()) : 0;
    // Pair by pair, so that one damaged entry does not cost the player the others.
    for (size_t i = 0; i < n; ++i) {
        K key{};
        V value{};
        bool ok;
        {
            engine::JsonReadContext::Scope scope(ctx, "keys[" + std::to_string(i) + "]");
            ok = engine::JsonCodec<K>::Read((*k)[i], key, ctx);
        }
        if (ok) {
            engine::JsonReadContext::Scope scope(ctx, "values[" + std::to_string(i) + "]");
            ok = engine::JsonCodec<V>::Read((*v)[i], value, ctx);
        }
        if (!ok)
            continue;
        keys.push_back(std::move(key));
        values.push_back(std::move(value));
    }
    OnAfterDeserialize();
    return true;
}

} // namespace QevUtils

template <class K, class V> struct engine::JsonCodec<QevUtils::SerializableDictionary<K, V>> {
    static void Write(JsonValue& out, const QevUtils::SerializableDictionary<K, V>& dict) {
        dict.WriteJson(out);
    }
    static bool Read(const JsonValue& in, QevUtils::SerializableDictionary<K, V>& dict,
                     JsonReadContext& ctx) {
        return dict.ReadJson(in, ctx);
    }
};
