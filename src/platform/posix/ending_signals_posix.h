#pragma once

#include <signal.h>

namespace vexar::platform {

// The signals that end the process, after the terminal is put back and the
// copies of an atomic run are removed: every one whose usual effect is the
// end, but for a closed pipe and a file size limit, which are ignored
// (the screen is lost, the write fails with error 61), and the faults of the
// program itself (SIGSEGV and the like), after which nothing can be trusted.
inline constexpr int kEndingSignals[] = {SIGINT,  SIGQUIT, SIGTERM,   SIGHUP,  SIGUSR1,
                                         SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU};

// While one lives, the ending signals wait: a step that must not be cut in
// two by one of them runs inside it.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signalNumber : kEndingSignals) sigaddset(&held, signalNumber);
    ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  ~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace vexar::platform
