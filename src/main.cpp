/*
 * Runs the command line only once the extended arithmetic has passed its check.
 */
#include "cli/command_line.h"
#include "numbers/extended.h"

int main(int argc, char** argv) {
  vexar::checkExtendedArithmetic();
  return vexar::cli::runCommandLine(argc, argv);
}
