#pragma once
// How each C++ type is written to and read from a JSON value.
//
// Built in: bool, integers (int64 exact), float, double, std::string, enums (as their number),
// std::vector of any supported type, and records declared with BB_JSON_FIELDS.
// A type with its own saved form (for example a map kept as parallel "keys"/"values" lists) specialises
// engine::JsonCodec<T> with the same two functions:
//
//     static void Write(JsonValue& out, const T& value);
//     static bool Read(const JsonValue& in, T& value, JsonReadContext& ctx);
//
// Read returns false and leaves `value` untouched when `in` has the wrong type; it reports the problem
// through ctx (one log line naming the field), so the caller keeps its default. WriteJsonField and
// ReadJsonField (below) handle one key of an object the same way records do.
#include "engine/json/JsonFields.h"

#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Ordered so that records are written in field declaration order.
using JsonValue = nlohmann::ordered_json;

// Where a read is (source label and field path) so that problems are logged with their place.
class JsonReadContext {
public:
    explicit JsonReadContext(std::string_view source) : mSource(source) {}

    // Logs "<source>: field <path> should be <expected> but is <what in has>; keeping the default".
    void WrongType(std::string_view expected, const JsonValue& in);
    // Logs a value of the right kind that does not fit the field (too big, fractional for an integer).
    void OutOfRange(std::string_view expected);

    std::string Path() const;
    const std::string& source() const { return mSource; }
    int problemCount() const { return mProblems; }

    // Enters a field or list element for the lifetime of the scope.
    class Scope {
    public:
        Scope(JsonReadContext& ctx, std::string part) : mCtx(ctx) { mCtx.mPath.push_back(std::move(part)); }
        ~Scope() { mCtx.mPath.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        JsonReadContext& mCtx;
    };

private:
    std::string mSource;
    std::vector<std::string> mPath;
    int mProblems = 0;
};

template <class T> struct JsonCodec; // specialised below and by types with their own saved form

namespace json_detail {
// A float written through double would show its binary noise (0.1f -> 0.10000000149011612);
// this gives the double closest to the float's shortest decimal text, which prints as "0.1".
double ShortestDouble(float value);
bool ReadInt64(const JsonValue& in, std::int64_t& out, bool& fits);
bool ReadUInt64(const JsonValue& in, std::uint64_t& out, bool& fits);

// A visitor that takes any field. A named type rather than a lambda: clang 14 misjudges lambdas inside a
// requires-expression and would take every type (int too) for a record.
struct AnyField {
    template <class F> void operator()(const char*, F&) const {}
};
template <class T>
concept Record = requires(T& mutableRecord, const T& constRecord) {
    BbJsonVisit(mutableRecord, AnyField{});
    BbJsonVisit(constRecord, AnyField{});
};
} // namespace json_detail

template <class T>
concept JsonSerializable = requires(JsonValue& out, const JsonValue& in, T& value, JsonReadContext& ctx) {
    JsonCodec<T>::Write(out, std::as_const(value));
    { JsonCodec<T>::Read(in, value, ctx) } -> std::same_as<bool>;
};

template <> struct JsonCodec<bool> {
    static void Write(JsonValue& out, bool value) { out = value; }
    static bool Read(const JsonValue& in, bool& value, JsonReadContext& ctx) {
        if (!in.is_boolean()) {
            ctx.WrongType("a boolean", in);
            return false;
        }
        value = in.get<bool>();
        return true;
    }
};

template <class T>
requires(std::integral<T> && !std::same_as<T, bool>) struct JsonCodec<T> {
    static void Write(JsonValue& out, T value) {
        if constexpr (std::is_signed_v<T>)
            out = static_cast<std::int64_t>(value);
        else
            out = static_cast<std::uint64_t>(value);
    }
    static bool Read(const JsonValue& in, T& value, JsonReadContext& ctx) {
        bool fits = true;
        if constexpr (std::is_signed_v<T>) {
            std::int64_t v = 0;
            if (!json_detail::ReadInt64(in, v, fits))
                return Fail(in, ctx);
            if (!fits || !std::in_range<T>(v))
                return OutOfRange(ctx);
            value = static_cast<T>(v);
        } else {
            std::uint64_t v = 0;
            if (!json_detail::ReadUInt64(in, v, fits))
                return Fail(in, ctx);
            if (!fits || !std::in_range<T>(v))
                return OutOfRange(ctx);
            value = static_cast<T>(v);
        }
        return true;
    }

private:
    static bool Fail(const JsonValue& in, JsonReadContext& ctx) {
        ctx.WrongType("an integer", in);
        return false;
    }
    static bool OutOfRange(JsonReadContext& ctx) {
        ctx.OutOfRange(std::is_signed_v<T> ? "a whole number in the field's range"
                                           : "a non-negative whole number in the field's range");
        return false;
    }
};

template <std::floating_point T> struct JsonCodec<T> {
    static void Write(JsonValue& out, T value) {
        if constexpr (std::is_same_v<T, float>)
            out = json_detail::ShortestDouble(value);
        else
            out = static_cast<double>(value);
    }
    static bool Read(const JsonValue& in, T& value, JsonReadContext& ctx) {
        if (!in.is_number()) {
            ctx.WrongType("a number", in);
            return false;
        }
        const double d = in.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            // Anything below FLT_MAX plus half a step still rounds to a finite float.
            constexpr double kLimit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
            if (d >= kLimit || d <= -kLimit) {
                ctx.OutOfRange("a number in float range");
                return false;
            }
        }
        value = static_cast<T>(d);
        return true;
    }
};

template <> struct JsonCodec<std::string> {
    static void Write(JsonValue& out, const std::string& value) { out = value; }
    static bool Read(const JsonValue& in, std::string& value, JsonReadContext& ctx) {
        if (!in.is_string()) {
            ctx.WrongType("a string", in);
            return false;
        }
        value = in.get_ref<const std::string&>();
        return true;
    }
};

template <class T>
requires std::is_enum_v<T>
struct JsonCodec<T> {
    using Underlying = std::underlying_type_t<T>;
    static void Write(JsonValue& out, T value) {
        JsonCodec<Underlying>::Write(out, static_cast<Underlying>(value));
    }
    static bool Read(const JsonValue& in, T& value, JsonReadContext& ctx) {
        Underlying raw{};
        if (!JsonCodec<Underlying>::Read(in, raw, ctx))
            return false;
        value = static_cast<T>(raw);
        return true;
    }
};

template <class T, class A> struct JsonCodec<std::vector<T, A>> {
    static void Write(JsonValue& out, const std::vector<T, A>& list) {
        out = JsonValue::array();
        for (const auto& item : list) {
            JsonValue element;
            JsonCodec<T>::Write(element, item);
            out.push_back(std::move(element));
        }
    }
    // All or nothing: a list with one element of the wrong type keeps the whole default list,
    // so a half-read list never mixes saved and default entries.
    static bool Read(const JsonValue& in, std::vector<T, A>& list, JsonReadContext& ctx) {
        if (!in.is_array()) {
            ctx.WrongType("a list", in);
            return false;
        }
        std::vector<T, A> read;
        read.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            JsonReadContext::Scope scope(ctx, "[" + std::to_string(i) + "]");
            T item{};
            if (!JsonCodec<T>::Read(in[i], item, ctx))
                return false;
            read.push_back(std::move(item));
        }
        list = std::move(read);
        return true;
    }
};

// Field helpers, also for types with their own saved form (a map written as "keys"/"values" lists):
// WriteJsonField sets object[key]; ReadJsonField overwrites `value` only when the key is present with the
// right type (returns whether it did), logging a wrong type with the field's path.
template <class T> void WriteJsonField(JsonValue& object, const char* key, const T& value) {
    JsonCodec<T>::Write(object[key], value);
}

template <class T>
bool ReadJsonField(const JsonValue& object, const char* key, T& value, JsonReadContext& ctx) {
    auto it = object.find(key);
    if (it == object.end())
        return false;
    JsonReadContext::Scope scope(ctx, key);
    T read = value; // nested records start from the current values
    if (!JsonCodec<T>::Read(*it, read, ctx))
        return false;
    value = std::move(read);
    return true;
}

template <json_detail::Record T> struct JsonCodec<T> {
    static void Write(JsonValue& out, const T& record) {
        out = JsonValue::object();
        BbJsonVisit(record,
                    [&out](const char* name, const auto& field) { WriteJsonField(out, name, field); });
    }
    // Fields present with the right type overwrite the record's values; missing fields keep them;
    // unknown keys are ignored; a field of the wrong type keeps its value and is logged.
    static bool Read(const JsonValue& in, T& record, JsonReadContext& ctx) {
        if (!in.is_object()) {
            ctx.WrongType("an object", in);
            return false;
        }
        BbJsonVisit(record,
                    [&in, &ctx](const char* name, auto& field) { ReadJsonField(in, name, field, ctx); });
        return true;
    }
};

} // namespace engine
