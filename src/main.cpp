#include "numbers/extended.h"
#include "platform/system.h"
#include "run/run_conversion.h"
#include "screen/console_screen.h"
#include "screen/console_output.h"

int main() {
  vexar::checkExtendedArithmetic();
  vexar::platform::System system = vexar::platform::openSystem();
  vexar::ConsoleOutput output(*system.console);
  vexar::ConsoleScreen screen(output.screenWidth(), &output);
  const int status = vexar::runConversion(*system.files, *system.keyboard, screen);
  output.finish();
  return status;
}
