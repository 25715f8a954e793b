// RC: a table recomputed from a mean motion parameter, shown beside the table with the
// differences.
#include <cstdint>
#include <string>

#include "commands/commands.h"
#include "compute/recompute.h"
#include "compute/viewer.h"
#include "data/data_state.h"
#include "data/sxg_dialogue.h"
#include "data/sxg_editor.h"
#include "data/sxg_text.h"
#include "data/table_dialogues.h"
#include "dialogue/console.h"
#include "dialogue/dialogue_state.h"

namespace zorvat {
namespace {

// The parameter as typed last is the newest entry; one already there moves to the front and
// a full list drops its oldest.
void remember_parameter(const SXG& parameter) {
    const STRING60 S = SXGTOSTRCOMPR(parameter, 10).str();
    std::size_t I = NUMDEFPAR;
    for (std::size_t i = 1; i < NUMDEFPAR; ++i) {
        if (DEFPAR[i].empty() || DEFPAR[i] == S) {
            I = i;
            break;
        }
    }
    for (std::size_t i = I; i > 1; --i)
        DEFPAR[i] = DEFPAR[i - 1];
    DEFPAR[1] = S;
}

// Up walks from the newest entry to the oldest and back to an empty field, Down the other
// way. False on Escape.
bool read_parameter_with_history(SXG& parameter) {
    const int x = WHEREX(), y = WHEREY();
    std::size_t DEFNO = 0;
    std::string DEF;
    while (true) {
        READSXG(DEF, parameter, true, false);
        if (EXITCODE == RETURNCODE) return true;
        if (EXITCODE == ESCCODE) return false;
        if (EXITCODE == UPCODE) {
            ++DEFNO;
            if (DEFNO > NUMDEFPAR || DEFPAR[DEFNO].empty()) DEFNO = 0;
        } else if (EXITCODE == DOWNCODE) {
            if (DEFNO == 0) {
                while (DEFNO < NUMDEFPAR && !DEFPAR[DEFNO + 1].empty())
                    ++DEFNO;
            } else {
                --DEFNO;
            }
        }
        DEF = DEFNO == 0 ? std::string() : DEFPAR[DEFNO];
        GOTOXY(x, y);
    }
}

}  // namespace

void RECOMPUTE() {
    bool mc = false;
    const TABLE* t = SELECTTABLE("Recomputation of", mc);
    if (t == nullptr) return;
    write_text("Which mean motion parameter?  ");
    SXG parameter;
    const bool entered = read_parameter_with_history(parameter);
    write_line();
    if (!entered) return;
    remember_parameter(parameter);
    ENTERROUNDINGTYPE();
    if (EXITCODE != RETURNCODE) return;
    const Recomputation RECOMP = PERFORM_RECOMPUTATION(*t, parameter);
    if (RECOMP.refusal == RecomputationRefusal::disagrees) {
        write_text("The parameter is not in agreement with the ");
        write_line("recorded daily mean motion.");
    } else if (RECOMP.refusal == RecomputationRefusal::no_memory) {
        write_line("Insufficient heap memory.");
    }
    if (!RECOMP.table) {
        write_line("The recomputation is not possible.");
        return;
    }
    PRINT(2, t, RECOMP.table.get(), nullptr, false, false, false, true);
}

}  // namespace zorvat
