// Compiled with the include path of the core layer alone: the console is not there, so
// this must not compile.
#include "data/sxg.h"
#include "dialogue/console.h"
