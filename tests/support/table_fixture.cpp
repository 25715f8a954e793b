/*
 * Builds tables from text specs: `table_value` parses a value, `make_table` lays the subtables'
 * values one after another into MS from index 1, copies MS into CR and applies the corrections
 * there. `add_table` hands the result to INSERTTABLE, and `table_numbers` walks the internal zij's
 * list from FIRSTTABLE.
 */
#include "support/table_fixture.h"

#include <cstdlib>

#include "data/data_state.h"
#include "data/internal_zij.h"

namespace zorvat::testing {

// For "-0;30": the sign is stripped, DEGREES becomes 0 and DIGITS[1] 30, then every field is
// negated, giving DIGITS[1] = -30, so a zero degree still carries the sign. Places not given stay
// zero, and at most ten are read.
SXG table_value(const std::string& text) {
    SXG a{};
    std::string s = text;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) s.erase(0, 1);
    const auto semi = s.find(';');
    a.DEGREES = std::atoi(s.substr(0, semi).c_str());
    if (semi != std::string::npos) {
        std::size_t pos = semi + 1, i = 1;
        while (pos <= s.size() && i <= 10) {
            // With no comma left, `comma - pos` is very large and `substr` takes the rest of the
            // string.
            const auto comma = s.find(',', pos);
            a.DIGITS[i++] = static_cast<std::int8_t>(std::atoi(s.substr(pos, comma - pos).c_str()));
            if (comma == std::string::npos) break;
            pos = comma + 1;
        }
    }
    if (negative) {
        a.DEGREES = -a.DEGREES;
        for (auto& d : a.DIGITS)
            d = static_cast<std::int8_t>(-d);
    }
    return a;
}

std::unique_ptr<TABLE> make_table(const TableSpec& spec) {
    auto t = std::make_unique<TABLE>();
    t->NAME = spec.name;
    t->ERA = spec.era;
    t->MPD = table_value(spec.mpd);
    t->FILENAME = spec.filename;
    // `index` counts values across all subtables, and OFFSET is the index just before a subtable's
    // first entry: with two subtables of two values each, the offsets are 0 and 2, the entries sit
    // at 1 to 4, and TOTNUMVAL is 4.
    int index = 0;
    for (const auto& sub : spec.subtables) {
        INFORECORD& info = t->INFOLIST[sub.period];
        info.OFFSET = static_cast<std::int16_t>(index);
        info.NUMVAL = static_cast<std::int16_t>(sub.values.size());
        info.NUMSEX = sub.numsex;
        info.EPOCH = sub.epoch;
        info.STEP = sub.step;
        info.EPOCH_GIVEN = sub.epoch_given;
        for (const auto& v : sub.values) {
            ++index;
            t->MS[static_cast<std::size_t>(index)] = table_value(v);
        }
    }
    t->TOTNUMVAL = static_cast<std::int16_t>(index);
    if (!spec.epoch_value.empty()) t->MS[0] = table_value(spec.epoch_value);
    // CR is copied only after MS[0] is set, so CR differs from MS only at the listed corrections.
    t->CR = t->MS;
    for (const auto& [i, v] : spec.corrections)
        t->CR[static_cast<std::size_t>(i)] = table_value(v);
    t->SAVED = spec.saved;
    return t;
}

TABLE* add_table(const TableSpec& spec) {
    return INSERTTABLE(make_table(spec));
}

void add_tables(int n) {
    for (int i = 1; i <= n; ++i)
        add_table({.name = "T" + std::to_string(i)});
}

std::vector<int> table_numbers() {
    std::vector<int> out;
    for (const TABLE* t = FIRSTTABLE.get(); t != nullptr; t = t->NEXT.get())
        out.push_back(t->NO);
    return out;
}

}  // namespace zorvat::testing
