// vexar.js under Node.js meets its terminal, standard input, environment and
// disk as the POSIX port meets them natively. Emscripten's Node.js file
// system takes every standard stream for a terminal, changes no terminal
// mode, cannot poll a descriptor, reads a terminal or a FIFO opened by name
// at a position and flushes nothing to the disk, and Emscripten gives the
// program an environment of its own. Here the environment is the process's,
// a descriptor is a terminal when Node.js says so, the terminal's mode and
// size are read and set with stty, poll waits for input on a second,
// non-blocking opening of the same file, keeping what it takes for the next
// read, and fsync is Node.js's.

mergeInto(LibraryManager.library, {
  $nodeSystem__deps: ['$FS', '$ENV'],
  // The environment is read before main, the file system set up then.
  $nodeSystem__postset: 'nodeSystem.takeEnvironment();' +
                          'addOnPreMain(function() { nodeSystem.install(); });',
  $nodeSystem: {
    // Whether the stream is one of Node.js's own descriptors (not of a file
    // system in memory) and a terminal.
    isTerminal: function(stream) {
      return !stream.stream_ops && require('tty').isatty(stream.nfd);
    },

    // stty on the stream's terminal; its output, or null on a failure.
    stty: function(stream, words) {
      var result = require('child_process').spawnSync('stty', words, {
        stdio: [stream.nfd, 'pipe', 'pipe'],
        encoding: 'latin1'
      });
      return result.status === 0 ? result.stdout.trim() : null;
    },

    // struct termios of this C library: four flag words, c_line, then the
    // control characters; `stty -g` writes the four flags and those, in hex.
    controlCharacters: 32,
    readMode: function(stream, address) {
      var saved = nodeSystem.stty(stream, ['-g']);
      if (saved === null) return false;
      var words = saved.split(':').map(function(word) { return parseInt(word, 16); });
      if (words.length < 4 || words.some(isNaN)) return false;
      for (var i = 0; i < 4; ++i) HEAPU32[(address >> 2) + i] = words[i];
      HEAPU8[address + 16] = 0;
      for (var c = 0; c < nodeSystem.controlCharacters; ++c) {
        HEAPU8[address + 17 + c] = c + 4 < words.length ? words[c + 4] : 0;
      }
      return true;
    },
    writeMode: function(stream, address) {
      var words = [];
      for (var i = 0; i < 4; ++i) words.push(HEAPU32[(address >> 2) + i].toString(16));
      for (var c = 0; c < nodeSystem.controlCharacters; ++c) {
        words.push(HEAPU8[address + 17 + c].toString(16));
      }
      return nodeSystem.stty(stream, [words.join(':')]) !== null;
    },

    // The stream's second, non-blocking opening, made once; null where the
    // system has none (no /proc), and then poll finds input always ready.
    nonBlocking: function(stream) {
      if (stream.nonBlocking === undefined) {
        var fs = require('fs');
        try {
          stream.nonBlocking = fs.openSync('/proc/self/fd/' + stream.nfd,
              fs.constants.O_RDONLY | fs.constants.O_NONBLOCK | fs.constants.O_NOCTTY);
        } catch (e) {
          stream.nonBlocking = null;
        }
      }
      return stream.nonBlocking;
    },

    // Takes what can be read now into the stream's bytes kept for its next
    // read; whether input (or its end, or a failure) is there to be read.
    inputReady: function(stream) {
      if (stream.kept && (stream.kept.length > 0 || stream.keptEnd)) return true;
      var fs = require('fs');
      if (fs.fstatSync(stream.nfd).isFile()) return true;
      var descriptor = nodeSystem.nonBlocking(stream);
      if (descriptor === null) return true;
      var bytes = Buffer.alloc(1);
      try {
        var got = fs.readSync(descriptor, bytes, 0, 1, null);
        stream.kept = got > 0 ? bytes : Buffer.alloc(0);
        stream.keptEnd = got === 0;
        return true;
      } catch (e) {
        return e.code !== 'EAGAIN' && e.code !== 'EWOULDBLOCK';
      }
    },

    // Drops the input that has not been read yet.
    dropInput: function(stream) {
      stream.kept = null;
      stream.keptEnd = false;
      var descriptor = nodeSystem.nonBlocking(stream);
      if (descriptor === null) return;
      var bytes = Buffer.alloc(256);
      try {
        while (require('fs').readSync(descriptor, bytes, 0, bytes.length, null) > 0) {
        }
      } catch (e) {
      }
    },

    // The process's own environment, in place of the one Emscripten makes up
    // (whose names it drops where the process has none).
    takeEnvironment: function() {
      ['USER', 'LOGNAME', 'PATH', 'PWD', 'HOME', 'LANG', '_'].forEach(function(name) {
        ENV[name] = undefined;
      });
      Object.assign(ENV, process.env);
    },

    sleep: function(milliseconds) {
      Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, milliseconds);
    },

    install: function() {
      // isatty asks whether the stream is a character device, and every
      // character device is taken for a terminal.
      for (var fd = 0; fd < 3; ++fd) {
        if (FS.streams[fd]) FS.streams[fd].tty = nodeSystem.isTerminal(FS.streams[fd]);
      }
      var read = FS.read;
      FS.read = function(stream, buffer, offset, length, position) {
        if (stream.kept && (stream.kept.length > 0 || stream.keptEnd)) {
          var taken = Math.min(length, stream.kept.length);
          for (var i = 0; i < taken; ++i) buffer[offset + i] = stream.kept[i];
          stream.kept = stream.kept.subarray(taken);
          if (taken === 0) stream.keptEnd = false;
          return taken;
        }
        return read.apply(this, arguments);
      };
      // A terminal or a FIFO opened by name is read and written in order,
      // not at a position.
      var open = FS.open;
      FS.open = function() {
        var stream = open.apply(this, arguments);
        if (!stream.stream_ops) {
          stream.tty = nodeSystem.isTerminal(stream);
          if (!require('fs').fstatSync(stream.nfd).isFile()) stream.seekable = false;
        }
        return stream;
      };
    }
  },

  __syscall_ioctl__deps: ['$nodeSystem', '$SYSCALLS', '$FS'],
  __syscall_ioctl: function(fd, op, varargs) {
    SYSCALLS.varargs = varargs;
    try {
      var stream = SYSCALLS.getStreamFromFD(fd);
      if (stream.stream_ops) return -{{{ cDefine('EINVAL') }}};
      if (!nodeSystem.isTerminal(stream)) return -{{{ cDefine('ENOTTY') }}};
      var address = SYSCALLS.get();
      switch (op) {
        case {{{ cDefine('TCGETS') }}}:
          return nodeSystem.readMode(stream, address) ? 0 : -{{{ cDefine('EIO') }}};
        case {{{ cDefine('TCSETS') }}}:
        case {{{ cDefine('TCSETSW') }}}:
        case {{{ cDefine('TCSETSF') }}}:
          // stty cannot drop the input as it sets the mode; dropped after,
          // a key typed once the mode changed would be lost.
          if (op === {{{ cDefine('TCSETSF') }}}) nodeSystem.dropInput(stream);
          return nodeSystem.writeMode(stream, address) ? 0 : -{{{ cDefine('EIO') }}};
        case {{{ cDefine('TIOCGWINSZ') }}}: {
          var size = nodeSystem.stty(stream, ['size']);
          var rowsAndColumns = size === null ? [0, 0] : size.split(' ').map(Number);
          HEAPU16[address >> 1] = rowsAndColumns[0] || 0;
          HEAPU16[(address >> 1) + 1] = rowsAndColumns[1] || 0;
          HEAPU16[(address >> 1) + 2] = 0;
          HEAPU16[(address >> 1) + 3] = 0;
          return 0;
        }
        default:
          return -{{{ cDefine('EINVAL') }}};
      }
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return -e.errno;
    }
  },

  fd_sync__deps: ['$FS', '$SYSCALLS', '$ERRNO_CODES'],
  fd_sync__sig: 'ii',
  fd_sync: function(fd) {
    try {
      var stream = SYSCALLS.getStreamFromFD(fd);
      if (stream.stream_ops) return stream.stream_ops.fsync ? -stream.stream_ops.fsync(stream) : 0;
      require('fs').fsyncSync(stream.nfd);
      return 0;
    } catch (e) {
      if (e.code && e.code in ERRNO_CODES) return ERRNO_CODES[e.code];
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
  },

  __syscall_poll__deps: ['$nodeSystem', '$FS', '$SYSCALLS'],
  __syscall_poll: function(fds, nfds, timeout) {
    var deadline = timeout < 0 ? Infinity : Date.now() + timeout;
    for (;;) {
      var ready = 0;
      for (var i = 0; i < nfds; i++) {
        var pollfd = fds + {{{ C_STRUCTS.pollfd.__size__ }}} * i;
        var fd = {{{ makeGetValue('pollfd', C_STRUCTS.pollfd.fd, 'i32') }}};
        var events = {{{ makeGetValue('pollfd', C_STRUCTS.pollfd.events, 'i16') }}};
        var mask = {{{ cDefine('POLLNVAL') }}};
        var stream = FS.getStream(fd);
        if (stream && stream.stream_ops) {
          mask = stream.stream_ops.poll ? stream.stream_ops.poll(stream)
                                        : SYSCALLS.DEFAULT_POLLMASK;
        } else if (stream) {
          mask = {{{ cDefine('POLLOUT') }}};
          if ((events & {{{ cDefine('POLLIN') }}}) && nodeSystem.inputReady(stream)) {
            mask |= {{{ cDefine('POLLIN') }}};
          }
        }
        mask &= events | {{{ cDefine('POLLERR') }}} | {{{ cDefine('POLLHUP') }}};
        if (mask) ready++;
        {{{ makeSetValue('pollfd', C_STRUCTS.pollfd.revents, 'mask', 'i16') }}};
      }
      if (ready > 0 || Date.now() >= deadline) return ready;
      nodeSystem.sleep(Math.min(10, deadline - Date.now()));
    }
  }
});
