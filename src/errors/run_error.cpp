#include "errors/run_error.h"

namespace vexar {

void raiseRunError(int number, ErrorPlace place) { throw RunError{number, place}; }

}  // namespace vexar
