// Commands that are not built yet return to the prompt at once. Each moves to its own
// unit when it is built.
#include "commands/commands.h"

namespace zorvat {

void LEAST_NUMBER_OF_ERRORS() {}
void OPTIMUM_EPOCH_VALUE() {}
void SPECIAL_FUNCTION() {}
void SQUEEZE_PARAMETER() {}

}  // namespace zorvat
