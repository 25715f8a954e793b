/*
 * Defines the shared subtable-computation state. reset_compute_state returns every part to empty:
 * null information, zero values, no edit running and all item positions zero.
 */
#include "compute/compute_state.h"

namespace zorvat {

INFORECORD NEWINFO;
SXG EPOCHVALUE;
SXG LASTVALUE;
SXGARRAY NEWMS{};
SXGARRAY NEWCR{};
SubtableEdit subtable_under_edit;
std::array<std::int8_t, 10> X{};
std::array<std::int8_t, 10> Y{};

void reset_compute_state() {
    NEWINFO = NULINFO;
    EPOCHVALUE = ZERO;
    LASTVALUE = ZERO;
    NEWMS.fill(ZERO);
    NEWCR.fill(ZERO);
    subtable_under_edit = SubtableEdit{};
    X.fill(0);
    Y.fill(0);
}

}  // namespace zorvat
