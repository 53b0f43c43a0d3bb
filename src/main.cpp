#include "cli/command_line.h"
#include "numbers/extended.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  vexar::checkExtendedArithmetic();
  return vexar::cli::runCommandLine(vexar::platform::commandLineArguments(argc, argv));
}
