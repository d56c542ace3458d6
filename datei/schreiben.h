#pragma once
// Writing a file so that its name holds either what it held before or the
// whole new file: the bytes go to a fresh file beside the target (same
// directory, so the rename is atomic) and are renamed into place. No symbolic
// link is ever written through. On any failure nothing is left behind.
//
// Reasons are codes; each front end words them itself.
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "datei/senke.h"

namespace wb::datei {

enum class Modus {
  // An existing regular file is replaced whole and keeps its permission bits
  // (without setuid/setgid), and its owner and group where the process may
  // give them. A link, a non-regular file, or a file we may not write is
  // refused.
  Ersetzen,
  // Nothing that exists under the name is ever replaced: a file, readable or
  // not, a link, dangling or not, anything else. The new file gets the mode
  // of a new file.
  Nie_ersetzen,
};

enum class Grund {
  Keiner,             // written
  Symbolischer_Link,  // the name is a symbolic link (dangling or not)
  Keine_Datei,        // the name exists and is not a regular file
  Vorhanden,          // Nie_ersetzen: a file has the name
  Systemfehler,       // the system refused: see `fehler`
};

struct Ergebnis {
  Grund grund = Grund::Keiner;
  int fehler = 0;  // the errno value, for Grund::Systemfehler
  bool gelungen() const { return grund == Grund::Keiner; }
};

// The system calls that can fail in ways a test cannot provoke: a test hands
// in its own. close() is never retried (Linux releases the descriptor anyway).
struct Systemaufrufe {
  ssize_t (*write)(int, const void*, std::size_t) = ::write;
  int (*fsync)(int) = ::fsync;
  int (*close)(int) = ::close;
  // Called with RENAME_NOREPLACE only; without support on the file system
  // (EINVAL, ENOSYS, ENOTSUP) a hard link takes its place.
  int (*renameat2)(int, const char*, int, const char*, unsigned) = ::renameat2;
};

// Whether Modus::Ersetzen may write `pfad`, checked before the content is
// made: the reason a write would be refused now, or Grund::Keiner. Refuses a
// link, a non-regular file, a file we may not write, and a new name in a
// directory we may not write.
Ergebnis Ziel_pruefen(const std::string& pfad);

// Writes what `erzeugen` makes while it is written under `pfad`; a failure of
// the maker is reported as Grund::Systemfehler with its value, and an
// exception it throws goes on after the temporary file is removed. Otherwise
// as below.
Ergebnis schreiben(const std::string& pfad, const Erzeuger& erzeugen, Modus modus,
                   const Systemaufrufe& sys = {});

// Writes `inhalt` under `pfad`. Write errors, short writes, EINTR and a write
// that returns 0 (EIO) are handled; a file size limit (ulimit -f) shows as
// EFBIG instead of the signal SIGXFSZ (ignored by the whole process meanwhile,
// then given back); fsync's EINVAL and EROFS (a file system
// that cannot sync) are no failure, every other fsync error and every close
// error is.
Ergebnis schreiben(const std::string& pfad, std::span<const unsigned char> inhalt, Modus modus,
                   const Systemaufrufe& sys = {});

inline Ergebnis schreiben(const std::string& pfad, std::string_view inhalt, Modus modus,
                          const Systemaufrufe& sys = {}) {
  return schreiben(pfad, {reinterpret_cast<const unsigned char*>(inhalt.data()), inhalt.size()}, modus, sys);
}

// For a program without handlers of its own for SIGINT, SIGTERM and SIGHUP
// (Ctrl+C, kill, a closed terminal): each still ends the program as before,
// but first removes the temporary file that is being written, so that an
// interrupted write leaves nothing behind.
void Abbruch_raeumt_auf();

}  // namespace wb::datei
