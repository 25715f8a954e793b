// Names of parameterised tests: readable, the same in every build, and never the bytes of a
// value, so that ctest -R and --gtest_filter can choose them.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace zorvat::testing {

namespace param_names_detail {

template <typename V>
std::string text_of(const V& v) {
    if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        return std::string(std::string_view(v));
    } else if constexpr (std::is_same_v<V, char>) {
        return std::string(1, v);
    } else if constexpr (std::is_enum_v<V>) {
        return std::to_string(static_cast<long long>(v));
    } else if constexpr (std::is_arithmetic_v<V>) {
        return std::to_string(v);
    } else if constexpr (requires { std::get<0>(v); }) {
        return text_of(std::get<0>(v));
    } else if constexpr (requires {
                             v.begin();
                             v.end();
                         }) {
        std::string out;
        for (const auto& e : v)
            out += text_of(e) + " ";
        return out;
    } else {
        return {};
    }
}

// The case's own words: its label, its description, its keys or its value.
template <typename T>
std::string words_of(const T& p) {
#define ZORVAT_PARAM_FIELD(f) \
    if constexpr (requires { p.f; }) return text_of(p.f);
    ZORVAT_PARAM_FIELD(what)
    else ZORVAT_PARAM_FIELD(name) else ZORVAT_PARAM_FIELD(label) else ZORVAT_PARAM_FIELD(keys) else ZORVAT_PARAM_FIELD(typed) else ZORVAT_PARAM_FIELD(text) else ZORVAT_PARAM_FIELD(input) else ZORVAT_PARAM_FIELD(value) else ZORVAT_PARAM_FIELD(range) else ZORVAT_PARAM_FIELD(
        key) else ZORVAT_PARAM_FIELD(line1) else ZORVAT_PARAM_FIELD(value1) else ZORVAT_PARAM_FIELD(args) else ZORVAT_PARAM_FIELD(era) else ZORVAT_PARAM_FIELD(ms) else ZORVAT_PARAM_FIELD(attr) else ZORVAT_PARAM_FIELD(index) else ZORVAT_PARAM_FIELD(number) else ZORVAT_PARAM_FIELD(totnumval) else ZORVAT_PARAM_FIELD(period) else ZORVAT_PARAM_FIELD(argument) else ZORVAT_PARAM_FIELD(total) else ZORVAT_PARAM_FIELD(entry) else return text_of(p);
#undef ZORVAT_PARAM_FIELD
}

}  // namespace param_names_detail

// The case's number and its own words in letters, digits and underscores ("3_7_300_ret").
struct ParamName {
    template <typename T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        std::string out = std::to_string(info.index);
        bool gap = true;
        for (const char c : param_names_detail::words_of(info.param)) {
            if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
                if (gap) out += '_';
                out += c;
                gap = false;
            } else {
                gap = true;
            }
            if (out.size() >= 48) break;
        }
        return out;
    }
};

}  // namespace zorvat::testing
