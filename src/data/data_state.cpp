#include "data/data_state.h"

#include "data/internal_zij.h"

namespace zorvat {

TABLELINK FIRSTTABLE;
TABLEPOINTER LASTTABLE = nullptr;
std::int16_t NUMTABLES = 0;
std::int16_t TABLENO = 0;
std::uint8_t DISPLAYMODE = DEGREES;
std::uint8_t ROUNDING = MODERN;
std::string PARAM;
PATHSTRARRAY DEFZIJ;
PATHSTRARRAY DEFDIR;
PATHSTRARRAY DEFFILE;
std::array<STRING60, NUMDEFPAR + 1> DEFPAR;

std::size_t move_to_front(PATHSTRARRAY& list, const std::string& name, std::size_t searched) {
    std::size_t from = searched + 1;
    for (std::size_t k = 1; k <= searched; ++k) {
        if (list[k] == name) {
            from = k;
            break;
        }
    }
    for (std::size_t k = from; k >= 2; --k)
        list[k] = list[k - 1];
    list[1] = name;
    return from;
}

void reset_data_state() {
    clear_internal_zij();
    DISPLAYMODE = DEGREES;
    ROUNDING = MODERN;
    PARAM.clear();
    DEFZIJ = {};
    DEFDIR = {};
    DEFFILE = {};
    DEFPAR = {};
}

}  // namespace zorvat
