// Commands that are not built yet return to the prompt at once. Each moves to its own
// unit when it is built.
#include "commands/commands.h"

namespace zorvat {

void CALCULATEALMANAC() {}

}  // namespace zorvat
