#include "compute/viewer_text.h"

#include <algorithm>

#include "calendar/calendar.h"
#include "calendar/periods.h"
#include "data/data_state.h"
#include "data/sxg_text.h"

namespace zorvat {

void DETERMINE_RANGE(std::int16_t NUMTABS, const TABLE* TP1, const TABLE* TP2, const TABLE* TP3,
                     PERIOD P, std::int32_t& NV, std::int32_t& FA, std::int32_t& ST) {
    const INFORECORD& first = TP1->INFOLIST[P];
    FA = first.EPOCH;
    std::int32_t last = first.EPOCH + first.NUMVAL * first.STEP;
    ST = first.STEP > 0 ? first.STEP : 0;
    const TABLE* others[] = {TP2, TP3};
    for (int k = 0; k + 1 < NUMTABS && k < 2; ++k) {
        if (others[k] == nullptr) continue;
        const INFORECORD& info = others[k]->INFOLIST[P];
        last = std::max(last, info.EPOCH + info.NUMVAL * info.STEP);
        // The finer step wins when one divides the other.
        if (info.STEP > 0 && (ST == 0 || ST % info.STEP == 0)) ST = info.STEP;
        // The grid reaches back by whole steps to the earlier epoch.
        if (ST > 0 && info.EPOCH < FA) FA -= (FA - info.EPOCH + ST - 1) / ST * ST;
    }
    NV = ST > 0 ? (last - FA) / ST : 0;
}

namespace {

// The width SXGTOSTR gives a defined value of `places` places in the display mode.
int value_width(std::int16_t places) {
    const int n = std::clamp<int>(places, 0, 10);
    switch (DISPLAYMODE) {
        case SIGNS:
            return 5 + 3 * n;
        case DAYSHOURS:
            return 4 + 3 * n;
        default:
            return 3 + 3 * n;
    }
}

// A dash where the last digit of a value of `places` places would stand.
std::string dash(std::int16_t places) {
    return std::string(static_cast<std::size_t>(value_width(places) - 1), ' ') + "-";
}

}  // namespace

std::string VALUESTRING(const TABLE* TP, PERIOD P, std::int32_t ARG, bool MC, SXG& VALUE) {
    const INFORECORD& info = TP->INFOLIST[P];
    if (info.NUMVAL > 0 && info.STEP > 0) {
        const std::int32_t i = (ARG - info.EPOCH) / info.STEP;
        const int index = i == 0 ? 0 : info.OFFSET + i;
        if ((i >= 1 || (P == COL && i == 0)) && i <= info.NUMVAL &&
            info.EPOCH + i * info.STEP == ARG && index >= 0 && index <= MAXNUMVAL) {
            const auto k = static_cast<std::size_t>(index);
            VALUE = MC ? TP->MS[k] : TP->CR[k];
            return "     " + SXGTOSTR(VALUE, info.NUMSEX).str();
        }
    }
    SETUNDEFINED(VALUE);
    return "     " + dash(info.NUMSEX);
}

std::string ERRORSTRING(SXG VALUE1, SXG VALUE2, std::int16_t NUMSEX) {
    const SXG A = VALUE1;
    SXG B = VALUE2;
    ROUNDSXG(B, NUMSEX);
    std::string text(5, ' ');
    SXG D;
    char sign = '-';
    if (SXGLARGER(A, B)) {
        SUBTRACT(A, B, D);
        sign = '+';
    } else {
        SUBTRACT(B, A, D);
    }
    if (UNDEFINED(D)) return text + "     -";
    if (SXGEQUAL(D, ZERO)) return text;
    if (D.DEGREES >= 180) {  // the shorter way round the circle
        SUBTRACT(CIRKEL, D, D);
        sign = sign == '+' ? '-' : '+';
    }
    // Once past six digits the count only grows: the places are 0..59.
    constexpr long long SIX_DIGITS = 999999;
    long long count = D.DEGREES;
    for (int i = 1; i <= std::min<int>(NUMSEX, 10) && count <= SIX_DIGITS; ++i)
        count = count * 60 + D.DIGITS[static_cast<std::size_t>(i)];
    if (count > SIX_DIGITS) return text + "     *";
    std::string number = right_aligned(count, 6);
    const std::size_t first = number.find_first_not_of(' ');
    text += number;
    text[5 + first - 1] = sign;
    return text;
}

namespace {

// The text of one table's entry in the listing: its value or, when the table lacks it, a
// dash where the last digit would stand.
std::string listed_value(const LISTEDTABLE& t, PERIOD P, int entry) {
    const INFORECORD& info = t.TP->INFOLIST[P];
    const bool has =
        info.NUMVAL > 0 &&
        (entry == 0 ? P == COL : entry <= info.NUMVAL && info.OFFSET + entry <= MAXNUMVAL);
    if (!has) return "   " + dash(info.NUMVAL > 0 ? info.NUMSEX : 0);
    const auto k = static_cast<std::size_t>(entry == 0 ? 0 : info.OFFSET + entry);
    return "   " + SXGTOSTR(t.MC ? t.TP->MS[k] : t.TP->CR[k], info.NUMSEX).str();
}

}  // namespace

std::string tables_listing(const std::vector<LISTEDTABLE>& tables) {
    std::string out;
    if (tables.empty()) return out;
    for (std::size_t k = 0; k < tables.size(); ++k)
        out += "Table " + std::to_string(k + 1) + "  " + tables[k].TP->NAME + "\n";
    out += "\n";
    const TABLE& first = *tables[0].TP;
    for (int p = COL; p >= FRA; --p) {
        const auto P = static_cast<PERIOD>(p);
        const INFORECORD& info = first.INFOLIST[P];
        if (info.NUMVAL <= 0) continue;
        out += PERIODNAME(P) + "\n\n";
        auto row = [&](int entry) {
            out += ARG(first.ERA, first.INTERCALATION, P, info.EPOCH, info.STEP,
                       static_cast<std::int16_t>(entry), info.EPOCH_GIVEN);
            for (const LISTEDTABLE& t : tables)
                out += listed_value(t, P, entry);
            out += "\n";
        };
        if (P == COL) row(0);
        for (int j = 1; j <= info.NUMVAL; ++j)
            row(j);
        out += "\n";
    }
    return out;
}

}  // namespace zorvat
