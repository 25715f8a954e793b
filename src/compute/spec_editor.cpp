/*
 * Gives the information editor and the new-subtable questions bodies that draw and store nothing.
 * EDITINFO leaves EXITCODE at CTRLCCODE, every question leaves ESCCODE, and ENTERNUMSEX returns
 * -1, its Esc answer. A caller that checks EXITCODE after each question therefore stops at the
 * first one.
 */
#include "compute/spec_editor.h"

#include "dialogue/dialogue_state.h"

namespace zorvat {

// Not built yet: every question answers as Esc would.
void WRITE_INFO(const TABLE*, PERIOD, std::int16_t) {}
void INITIALIZEXY(const TABLE*, PERIOD, bool) {}
void EDITINFO(TABLE*, PERIOD, std::int16_t&) {
    EXITCODE = CTRLCCODE;
}
void EDITINFOLINE(TABLE*, PERIOD, std::int16_t, bool&, INFOBLOCKS&) {
    EXITCODE = ESCCODE;
}
void ENTEREPOCH(PERIOD) {
    EXITCODE = ESCCODE;
}
void ENTERINCREMENT(const TABLE*, PERIOD) {
    EXITCODE = ESCCODE;
}
void ENTERNUMVAL(const TABLE*, PERIOD, std::int16_t&) {
    EXITCODE = ESCCODE;
}
void CHECKZEROVALUE(const TABLE*, PERIOD) {
    EXITCODE = ESCCODE;
}
std::int16_t ENTERNUMSEX() {
    return -1;
}
void ENTEREPOCHVALUE(const TABLE*, PERIOD) {
    EXITCODE = ESCCODE;
}
void ENTERLASTVALUE(const TABLE*, PERIOD, std::int16_t) {
    EXITCODE = ESCCODE;
}

}  // namespace zorvat
