#include "calendar/almanac.h"

#include <cassert>

#include "base/cp437.h"
#include "calendar/calendar.h"
#include "data/sxg_text.h"

namespace zorvat {

namespace {

// The sum of a position as it is built: undefined once a needed entry is missing.
struct PositionSum {
    const TABLE* table = nullptr;
    SXG sum = ZERO;
    bool undefined = false;
};

const INFORECORD& info(const PositionSum& p, PERIOD period) {
    return p.table->INFOLIST[period];
}

// Adds entry k of the subtable (1..NUMVAL); any other k leaves the position undefined.
void add_entry(PositionSum& p, PERIOD period, int k) {
    const INFORECORD& s = info(p, period);
    if (k < 1 || k > s.NUMVAL) {
        p.undefined = true;
        return;
    }
    ADD(p.sum, p.table->CR[static_cast<std::size_t>(s.OFFSET + k)], p.sum);
}

// The greedy step over a single-years subtable: the most of its entries that keeps the
// years at or above the bound.
void single_years(PositionSum& p, PERIOD period, int& year, int bound) {
    const INFORECORD& s = info(p, period);
    if (s.STEP <= 0) return;
    int i = 0;
    while (i < s.NUMVAL && year - (i + 1) * s.STEP >= bound)
        ++i;
    if (i > 0) {
        add_entry(p, period, i);
        year -= i * s.STEP;
    }
}

// The entry that holds the motion of one day: entry 2 of a days subtable with an epoch.
// A subtable of another step holds no single day.
bool one_day(const PositionSum& p, SXG& motion) {
    const INFORECORD& s = info(p, DAY);
    const int k = s.EPOCH_GIVEN ? 2 : 1;
    if (s.STEP != 1 || k > s.NUMVAL) return false;
    motion = p.table->CR[static_cast<std::size_t>(s.OFFSET + k)];
    return true;
}

// Years: the remaining years of the date after the whole years counted (its own year
// when the date lies in year 1 of the count).
void add_years(PositionSum& p, int& year) {
    const INFORECORD& col = info(p, COL);
    if (col.STEP == 1) {
        single_years(p, SI2, year, col.EPOCH);
        single_years(p, SI1, year, col.EPOCH);
        const int argi = year - col.EPOCH;
        if (argi == 0)
            ADD(p.sum, p.table->CR[0], p.sum);
        else
            add_entry(p, COL, argi);
        return;
    }
    if (col.STEP <= 0) {
        p.undefined = true;
        return;
    }
    if (col.EPOCH % 10 == 0) --year;  // such an epoch counts completed years
    if (year < col.EPOCH) {
        p.undefined = true;
        return;
    }
    const int argi = (year - col.EPOCH) / col.STEP;
    if (argi == 0)
        ADD(p.sum, p.table->CR[0], p.sum);
    else
        add_entry(p, COL, argi);
    year -= col.EPOCH + argi * col.STEP;
    const INFORECORD& ext = info(p, EXT);
    if (year > ext.NUMVAL) {
        single_years(p, SI2, year, 0);
        single_years(p, SI1, year, 0);
    }
    if (year > ext.NUMVAL)
        p.undefined = true;
    else if (year > 0)
        add_entry(p, EXT, year);
}

// Months: the completed months of the year, from the months subtable or, when it is too
// short, as days. B and J count February as 28 days in their months subtables: in a leap
// year one day is added when February is among the completed months.
void add_months(PositionSum& p, int month, bool leap, int& dayno) {
    const TABLE* t = p.table;
    const INFORECORD& mon = info(p, MON);
    if (!mon.EPOCH_GIVEN) --month;
    if (month <= 0) return;
    // Entry k of a months subtable with an epoch stands for k - 1 months.
    const int completed = mon.EPOCH_GIVEN ? month - 1 : month;
    if (completed > NUMMONTHS(t->ERA)) {
        p.undefined = true;
        return;
    }
    if (month <= mon.NUMVAL) {
        add_entry(p, MON, month);
        if (leap && (t->ERA == BY || t->ERA == JU)) {
            int extra = 0;
            for (int m = 1; m <= completed; ++m)
                extra += MONTHLENGTH(t->ERA, t->INTERCALATION, true, static_cast<std::int16_t>(m)) -
                         MONTHLENGTH(t->ERA, t->INTERCALATION, false, static_cast<std::int16_t>(m));
            SXG motion;
            if (extra > 0 && !one_day(p, motion)) p.undefined = true;
            for (int i = 0; i < extra && !p.undefined; ++i)
                ADD(p.sum, motion, p.sum);
        }
        return;
    }
    for (int m = 1; m <= completed; ++m)
        dayno += MONTHLENGTH(t->ERA, t->INTERCALATION, leap, static_cast<std::int16_t>(m));
}

void add_days(PositionSum& p, int dayno) {
    const INFORECORD& day = info(p, DAY);
    if (!day.EPOCH_GIVEN) --dayno;
    if (dayno <= 0) return;
    if (day.STEP != 1) {
        p.undefined = true;  // entry k stands for k x STEP days
        return;
    }
    add_entry(p, DAY, dayno);
}

void correct_longitude(PositionSum& p, SXG longdiff, bool western) {
    if (SXGEQUAL(longdiff, ZERO)) return;
    SXG motion;
    if (!one_day(p, motion)) {
        p.undefined = true;
        return;
    }
    SXG correction;
    REALTOSXG(SXGTOREAL(longdiff) * SXGTOREAL(motion) / 360, correction);
    if (western)
        ADD(p.sum, correction, p.sum);
    else
        SUBTRACT(p.sum, correction, p.sum);
}

bool is_nodes_table(const TABLE* t) {
    const std::string& name = t->NAME;
    if (name.find("nodes") != std::string::npos || name.find("ahu") != std::string::npos ||
        name.find("etu") != std::string::npos)
        return true;
    if (UNDEFINED(t->MPD)) return false;
    const long double d = SXGTOREAL(t->MPD) * 3600 - 191;
    return d > -1 && d < 1;
}

}  // namespace

void CALCULATE_POSITION(const TABLE* TP, std::int16_t DAYNO, std::int16_t MONTH, std::int16_t YEAR,
                        SXG LONGDIFF, bool WESTERN, SXG& SUM) {
    assert(TP != nullptr);
    PositionSum p{TP};
    if (TP->INFOLIST[COL].NUMVAL == 0) {
        SETUNDEFINED(SUM);
        return;
    }
    // Leap days inside the year go by the date's own year.
    const bool leap = INTERCALARYYEAR(TP, YEAR);
    int year = YEAR;
    int dayno = DAYNO;
    add_years(p, year);
    if (!p.undefined) add_months(p, MONTH, leap, dayno);
    if (!p.undefined) add_days(p, dayno);
    if (!p.undefined) correct_longitude(p, LONGDIFF, WESTERN);
    if (p.undefined || UNDEFINED(p.sum)) {
        SETUNDEFINED(SUM);
        return;
    }
    p.sum.DEGREES %= 360;
    if (is_nodes_table(TP)) {
        // The nodes move backwards.
        SUBTRACT(CIRKEL, p.sum, p.sum);
        if (SXGEQUAL(p.sum, CIRKEL)) p.sum = ZERO;
    }
    SUM = p.sum;
}

STRING60 MAKEDATESTRING(char ERA, const SET30& INTERCALATION, std::int16_t DAY, std::int16_t MONTH,
                        std::int16_t YEAR) {
    STRING60 name = MONTHNAME(ERA, INTERCALATION, MONTH, false);
    name.resize(ALMANAC_MONTH_WIDTH, ' ');
    return right_aligned(DAY, 2) + " " + name + " " + right_aligned(YEAR, 4) + " " +
           EPOCHNAME(ERA, INTERCALATION);
}

std::string almanac_date_field(std::string_view date_text) {
    std::string field(date_text.substr(0, ALMANAC_DATE_WIDTH));
    field.resize(ALMANAC_DATE_WIDTH, ' ');
    return field;
}

std::string positions_text(std::span<const TABLE* const> tables, std::span<const SXG> positions) {
    std::string text;
    for (std::size_t i = 0; i < tables.size() && i < positions.size(); ++i) {
        if (i > 0) text += "     ";
        text += SXGTOSTR(positions[i], tables[i]->INFOLIST[COL].NUMSEX).view();
    }
    return text;
}

bool valid_utf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        std::size_t len = 1;
        char32_t c = b;
        if (b >= 0x80) {
            if ((b & 0xE0) == 0xC0) {
                len = 2;
                c = b & 0x1Fu;
            } else if ((b & 0xF0) == 0xE0) {
                len = 3;
                c = b & 0x0Fu;
            } else if ((b & 0xF8) == 0xF0) {
                len = 4;
                c = b & 0x07u;
            } else {
                return false;
            }
            if (i + len > bytes.size()) return false;
            for (std::size_t k = 1; k < len; ++k) {
                const auto n = static_cast<unsigned char>(bytes[i + k]);
                if ((n & 0xC0) != 0x80) return false;
                c = (c << 6) | (n & 0x3Fu);
            }
            // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
            constexpr char32_t LEAST[] = {0, 0, 0x80, 0x800, 0x10000};
            if (c < LEAST[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        }
        i += len;
    }
    return true;
}

std::string date_line_text(std::string_view raw) {
    std::string text = valid_utf8(raw) ? utf8_to_cp437(raw) : std::string(raw);
    // A tab or another control character would move the cursor on the screen.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text;
}

bool blank_line(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

namespace {

// The decimal number in the columns, blanks around it allowed; -1 when there is none.
int column_number(std::string_view field) {
    const auto first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return -1;
    const auto last = field.find_last_not_of(' ');
    const std::string_view digits = field.substr(first, last - first + 1);
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

bool read_date_line(const TABLE* TP, std::string_view line, std::int16_t& DAY, std::int16_t& MONTH,
                    std::int16_t& YEAR) {
    assert(TP != nullptr);
    std::string field(line.substr(0, ALMANAC_DATE_WIDTH));
    field.resize(ALMANAC_DATE_WIDTH, ' ');
    const std::string_view f = field;
    const int day = column_number(f.substr(0, 2));
    const int year = column_number(f.substr(15, 4));
    const std::string_view name = f.substr(3, ALMANAC_MONTH_WIDTH);
    int month = 0;
    for (int m = 1; m <= NUMMONTHS(TP->ERA) && month == 0; ++m) {
        STRING60 known = MONTHNAME(TP->ERA, TP->INTERCALATION, static_cast<std::int16_t>(m), false);
        known.resize(ALMANAC_MONTH_WIDTH, ' ');
        if (known == name) month = m;
    }
    if (month == 0 || year < 1 || year > 9999 || day < 1) return false;
    const bool leap = INTERCALARYYEAR(TP, static_cast<std::int16_t>(year));
    if (day > MONTHLENGTH(TP->ERA, TP->INTERCALATION, leap, static_cast<std::int16_t>(month)))
        return false;
    DAY = static_cast<std::int16_t>(day);
    MONTH = static_cast<std::int16_t>(month);
    YEAR = static_cast<std::int16_t>(year);
    return true;
}

}  // namespace zorvat
