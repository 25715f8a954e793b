// The error-count graph of the least number of errors criterion: for one subtable at a time,
// the admissible interval of every value as a bar, then the number of errors as a step
// function of the parameter with the list of the parameter ranges close to the least count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/sxg.h"
#include "data/table.h"
#include "estimate/least_errors.h"

namespace zorvat {

// Opens the window at the size the screen allows; GRAPHMODE stays -1 when it cannot.
void BEGIN_GRAPHICS();
void END_GRAPHICS();
void GRAPHMYREADKEY(char& c, char& extended);
// A key of the window: its character, or the scan code of an extended key; Esc when the
// user asks to close the window.
char GRAPHWAITFORANYKEY();

void INITIALIZE_DISPLAY();
// COUNT -1 marks a line that closes a run.
void ADD_DISPLAYLINE(std::int16_t count, std::int16_t least, const std::string& text);
void FINISH_DISPLAY();
// The parameter per day (36 characters) and per base period, or only the parameter when the
// base is one day; PLACES + 2 sexagesimal places.
std::string PARAMETERSTRING(const TABLE& table, PERIOD P, SXG value, std::int16_t places);

// Where the graph's coordinates come from: the drawing area (W = MAX_X, H = MAX_Y and their
// halves), DELTAY, the number of values and the reals of the first and last bound.
struct GRAPHFRAME {
    int W = 0, H = 0, MX = 0, MY = 0, D = 0;
    int N = 0;
    long double first = 0, last = 0;
};

// The column of parameter v: the axis runs from column 30 to W - 10.
int FINDX(const GRAPHFRAME& f, long double v);
// Row m of `rows` rows: the last on MY.
int FINDYARG(const GRAPHFRAME& f, int rows, int m);
// The row of e errors: N on the top line, none on MY.
int FINDYERROR(const GRAPHFRAME& f, int e);

// The ticks of the parameter axis: multiples of STEP (5 units of the sexagesimal place
// PLACES, about a third of the range) after the first bound and before the last.
struct PARAMETERSCALE {
    int places = 0;
    long double step = 0;
    std::vector<long double> ticks;
    bool out_of_range = false;  // the first bound over the step did not fit: ticks from it
};
PARAMETERSCALE parameter_scale(long double first, long double last);

// The step function of the error counts, hanging from the top line, in the current colour;
// and the list of the stretches whose count is within five of the least, each run closed by
// its upper end (DISPLAY, MINLINE, LASTDISPLAYLINE).
void draw_error_steps(const GRAPHFRAME& f, const TABLE& table, PERIOD P, const BOUNDTABLE& bounds,
                      std::int16_t least, std::int16_t places);

// The graph of the LNE command from subtable P, until the user leaves it. False when the
// window could not be opened and the user then pressed Esc: the command ends.
bool PERFORM_LNE_GRAPH(const TABLE& table, PERIOD P, const LNESETTINGS& settings,
                       const std::string& rounding_word);

// The base name of the pictures Alt-W saves: the table's name, the period and the stage,
// and -2, -3 ... while a file of that name exists in DIR.
std::string graph_picture_base(const TABLE& table, PERIOD P, int stage, const std::string& dir);

}  // namespace zorvat
