#include "data/internal_zij.h"

#include <new>
#include <string>

#include "data/data_state.h"
#include "data/sxg.h"

namespace zorvat {

namespace {

// The extended value nearest to degrees;minutes,seconds,thirds: one rounding of an exact
// quotient.
constexpr long double sexagesimal(long long d, long long m, long long s = 0, long long t = 0) {
    return static_cast<long double>(((d * 60 + m) * 60 + s) * 60 + t) / 216000.0L;
}

}  // namespace

const std::array<long double, 15> MOTION_PER_DAY = {
    0.0L,
    sexagesimal(0, 59, 8),
    sexagesimal(13, 10, 35),
    sexagesimal(13, 3, 54),
    sexagesimal(24, 22, 53),
    sexagesimal(0, 3, 11),
    sexagesimal(0, 2, 1),
    sexagesimal(0, 57, 8),
    sexagesimal(0, 4, 59),
    sexagesimal(0, 54, 9),
    sexagesimal(0, 31, 27),
    sexagesimal(0, 27, 42),
    sexagesimal(0, 36, 59),
    sexagesimal(3, 6, 25),
    sexagesimal(0, 0, 0, 9),
};

std::unique_ptr<TABLE> new_table() {
    // Running out of memory is a refusal, not an exception. Every field has its start
    // value from the record itself: "TABLE()" would clear all 6.7 KB once more before,
    // which a zij of thousands of tables feels.
    return std::unique_ptr<TABLE>(new (std::nothrow) TABLE);
}

std::unique_ptr<TABLE> copy_table(const TABLE& source) {
    return std::unique_ptr<TABLE>(new (std::nothrow) TABLE(source));
}

TABLEPOINTER INSERTTABLE(std::unique_ptr<TABLE> NEW) {
    TABLE* t = NEW.get();
    t->NEXT.reset();
    if (!FIRSTTABLE) {
        FIRSTTABLE = std::move(NEW);
    } else {
        LASTTABLE->NEXT = std::move(NEW);
    }
    LASTTABLE = t;
    ++NUMTABLES;
    ++TABLENO;
    t->NO = TABLENO;
    return t;
}

TABLEPOINTER FINDTABLE(std::int16_t TN) {
    for (TABLE* t = FIRSTTABLE.get(); t != nullptr; t = t->NEXT.get())
        if (t->NO == TN) return t;
    return nullptr;
}

bool PRESENT(std::int16_t TN) {
    return FINDTABLE(TN) != nullptr;
}

TABLEPOINTER table_before(const TABLE* table) {
    TABLE* before = nullptr;
    for (TABLE* t = FIRSTTABLE.get(); t != nullptr; before = t, t = t->NEXT.get())
        if (t == table) return before;
    return nullptr;
}

PERIOD FINDP(char C) {
    switch (C) {
        case 'F':
            return FRA;
        case 'P':
            return PAR;
        case 'H':
            return HOU;
        case 'D':
            return DAY;
        case 'M':
            return MON;
        case 'Z':
            return ZOD;
        case 'E':
            return EXT;
        case 'S':
            return SI1;
        case 'T':
            return SI2;
        case 'C':
            return COL;
        default:
            return NP1;
    }
}

bool INFOEQUAL(const INFORECORD& A, const INFORECORD& B) {
    return A == B;
}

void SETMS(TABLE& TP, std::int16_t I, const SXG& value) {
    if (I >= 0 && I <= MAXNUMVAL) TP.MS[static_cast<std::size_t>(I)] = value;
}

void SETCR(TABLE& TP, std::int16_t I, const SXG& value) {
    if (I >= 0 && I <= MAXNUMVAL) TP.CR[static_cast<std::size_t>(I)] = value;
}

std::int32_t LENGTHTABLE(TABLE& TP) {
    TP.NUMCR = 0;
    TP.CRSET.reset();
    const int last = TP.TOTNUMVAL < 0 ? -1 : (TP.TOTNUMVAL > MAXNUMVAL ? MAXNUMVAL : TP.TOTNUMVAL);
    for (int i = 0; i <= last; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!SXGEQUAL(TP.MS[k], TP.CR[k])) {
            ++TP.NUMCR;
            TP.CRSET.set(k);
        }
    }
    return ((TP.TOTNUMVAL + TP.NUMCR + 32) / 16) * 229;
}

std::int32_t LENGTHZIJ() {
    std::int32_t total = 0;
    for (TABLE* t = FIRSTTABLE.get(); t != nullptr; t = t->NEXT.get())
        total += LENGTHTABLE(*t);
    return total;
}

bool table_numbers_left(int count) {
    return TABLENO + count <= MAXINT;
}

std::unique_ptr<TABLE> unlink_table(TABLE* table) {
    TABLE* before = table_before(table);
    if (before == nullptr && FIRSTTABLE.get() != table) return nullptr;  // not in the list
    TABLELINK& owner = before ? before->NEXT : FIRSTTABLE;
    std::unique_ptr<TABLE> taken = std::move(owner);
    owner = std::move(taken->NEXT);
    if (LASTTABLE == table) LASTTABLE = before;
    --NUMTABLES;
    return taken;
}

void delete_table(TABLE* table) {
    if (!unlink_table(table)) return;
    while (TABLENO > 0 && !PRESENT(TABLENO))
        --TABLENO;
}

void clear_internal_zij() {
    // Unlinked one by one so that a long zij does not recurse through the destructors.
    while (FIRSTTABLE)
        FIRSTTABLE = std::move(FIRSTTABLE->NEXT);
    LASTTABLE = nullptr;
    NUMTABLES = 0;
    TABLENO = 0;
}

}  // namespace zorvat
