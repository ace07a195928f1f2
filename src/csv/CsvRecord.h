#pragma once
// How a record type names its fields for the table reader: a field takes the value of the column of
// the same name.
//
//   struct CSVLevelData {
//       int level = 1;
//       int ballNum = 1;
//       std::string map;
//       static constexpr auto CsvFields() {
//           return std::tuple{CsvField{"level", &CSVLevelData::level}, CsvField{"ballNum",
//           &CSVLevelData::ballNum},
//                             CsvField{"map", &CSVLevelData::map}};
//       }
//   };
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace QevUtils::EasyCSV {

template <class T, class M> struct CsvField {
    std::string_view name;
    M T::*member;
};
template <class T, class M> CsvField(const char*, M T::*) -> CsvField<T, M>;
template <class T, class M> CsvField(std::string_view, M T::*) -> CsvField<T, M>;

template <class M>
concept CsvCellType = std::is_same_v<M, int> || std::is_same_v<M, int64_t> || std::is_same_v<M, float> ||
    std::is_same_v<M, double> || std::is_same_v<M, std::string>;

template <class T>
concept CsvRecord = std::is_default_constructible_v<T> && requires {
    T::CsvFields();
};

// Calls fn(field) for every declared field, in declaration order.
template <CsvRecord T, class Fn> void ForEachCsvField(Fn&& fn) {
    std::apply([&](const auto&... field) { (fn(field), ...); }, T::CsvFields());
}

// Cell text to a field value: decimal integers (optional sign), decimal fractions with a point (an
// exponent is accepted), or the text itself. Blanks around a number are ignored. False with a reason on
// failure; the value is then left unchanged.
bool ParseCell(std::string_view text, int& value, std::string& error);
bool ParseCell(std::string_view text, int64_t& value, std::string& error);
bool ParseCell(std::string_view text, float& value, std::string& error);
bool ParseCell(std::string_view text, double& value, std::string& error);
bool ParseCell(std::string_view text, std::string& value, std::string& error);

// A field value as cell text ("1.5", "3"), and its type word for the writer's type line.
std::string CellText(int value);
std::string CellText(int64_t value);
std::string CellText(float value);
std::string CellText(double value);
inline std::string CellText(const std::string& value) {
    return value;
}

template <CsvCellType M> constexpr std::string_view CellTypeWord() {
    if constexpr (std::is_same_v<M, std::string>)
        return "string";
    else if constexpr (std::is_floating_point_v<M>)
        return "float";
    else
        return "int";
}

} // namespace QevUtils::EasyCSV
