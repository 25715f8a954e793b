// Compiled with the include path of the core layer alone: the core's headers are there.
#include "calendar/calendar.h"
#include "data/zij_reader.h"
