/* The floor of a vexar run: only the system calls that the file rules force,
 * with fixed bytes instead of computed ones. It opens the three images and
 * the plan as vexar does, reads the plan in 128-byte blocks, splits it at CR
 * and CR LF, and for every channel line after the four header lines prints
 * three short lines through stdio and makes sixteen one-byte writes; then
 * the two three-byte trailers and the 255 tone-slot appends (one byte, or a
 * cut of the file at its position). No numbers are converted: a benchmark
 * compares vexar's time with this one's.
 *
 * Build: cc -O2 -o syscall_floor bench/syscall_floor.c; run it where
 * Vexar.Chn is. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { kBlockSize = 128, kLongestLine = 32750, kHeaderLines = 4, kSlots = 256 };

static int openImage(const char *name) {
  int descriptor = open(name, O_RDWR | O_CLOEXEC);
  if (descriptor < 0 && errno == ENOENT) {
    descriptor = open(name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  }
  if (descriptor < 0) {
    perror(name);
    exit(1);
  }
  return descriptor;
}

static void writeByteAt(int descriptor, off_t *position, unsigned char byte) {
  if (pwrite(descriptor, &byte, 1, *position) != 1) {
    perror("pwrite");
    exit(1);
  }
  ++*position;
}

struct Plan {
  int descriptor;
  unsigned char block[kBlockSize];
  ssize_t start, end;
};

/* The next byte without taking it, or -1 at the end of the file. */
static int peekByte(struct Plan *plan) {
  if (plan->start == plan->end) {
    plan->start = 0;
    plan->end = read(plan->descriptor, plan->block, kBlockSize);
    if (plan->end <= 0) {
      plan->end = 0;
      return -1;
    }
  }
  return plan->block[plan->start];
}

/* The next line into line (its length returned), or -1 at the end of the plan. */
static int readLine(struct Plan *plan, char *line) {
  int length = 0;
  for (;;) {
    const int next = peekByte(plan);
    if (next < 0 || next == 0x1A) return length > 0 ? length : -1;
    ++plan->start;
    if (next == '\r') {
      if (peekByte(plan) == '\n') ++plan->start;
      return length;
    }
    if (length < kLongestLine) line[length++] = (char)next;
  }
}

/* A tone field holds a tone when it is not blank. */
static int hasTone(const char *line, int length, int column) {
  for (int i = column - 1; i < column + 4 && i < length; ++i) {
    if (line[i] != ' ') return 1;
  }
  return 0;
}

int main(void) {
  static char line[kLongestLine + 1];
  static char screen[64 * 1024];
  setvbuf(stdout, screen, _IOFBF, sizeof screen);

  const int receive = openImage("VexarRx.Bin");
  const int transmit = openImage("VexarTx.Bin");
  const int tones = openImage("VexarPL.Bin");
  struct Plan plan = {open("Vexar.Chn", O_RDONLY | O_CLOEXEC), {0}, 0, 0};
  if (plan.descriptor < 0) {
    perror("Vexar.Chn");
    return 1;
  }

  for (int i = 0; i < kHeaderLines; ++i) readLine(&plan, line);
  off_t receivePosition = 0, transmitPosition = 0, tonePosition = 0;
  unsigned char filled[kSlots] = {0};
  int length;
  while ((length = readLine(&plan, line)) >= 0) {
    line[length] = '\0';
    printf(" %.3s           %.8s      %.8s      %.5s \n", length > 21 ? line + 21 : "", line,
           length > 10 ? line + 10 : "", length > 36 ? line + 36 : "");
    fputs(" 60            156           58 \n", stdout);
    for (int i = 0; i < 8; ++i) writeByteAt(receive, &receivePosition, 0x0A);
    fputs(" 60            183           10 \n", stdout);
    for (int i = 0; i < 8; ++i) writeByteAt(transmit, &transmitPosition, 0x0A);
    const int channel = length > 21 ? atoi(line + 21) & 0x7F : 0;
    filled[channel] = (unsigned char)hasTone(line, length, 50);
    filled[128 + channel] = (unsigned char)hasTone(line, length, 61);
  }

  static const unsigned char kTrailer[3] = {0x00, 0xFF, 0xFF};
  if (pwrite(receive, kTrailer, 3, receivePosition) != 3 ||
      pwrite(transmit, kTrailer, 3, transmitPosition) != 3) {
    perror("pwrite");
    return 1;
  }
  for (int slot = 1; slot < kSlots; ++slot) {
    if (filled[slot]) {
      writeByteAt(tones, &tonePosition, 0x2C);
    } else if (ftruncate(tones, tonePosition) != 0) {
      perror("ftruncate");
      return 1;
    }
  }
  puts("Completed - Hit Any Key to Continue");
  fflush(stdout);
  close(plan.descriptor);
  close(tones);
  close(transmit);
  close(receive);
  return 0;
}
