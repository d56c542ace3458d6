#include "datei/schreiben.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>

namespace wb::datei {

namespace {

// SIGXFSZ would end the program when the file outgrows the size limit
// (ulimit -f); while writing, the limit shows as the error EFBIG instead.
class OhneSigxfsz {
 public:
  OhneSigxfsz() {
    struct sigaction neu {};
    neu.sa_handler = SIG_IGN;
    sigemptyset(&neu.sa_mask);
    ::sigaction(SIGXFSZ, &neu, &alt_);
  }
  ~OhneSigxfsz() { ::sigaction(SIGXFSZ, &alt_, nullptr); }
  OhneSigxfsz(const OhneSigxfsz&) = delete;
  OhneSigxfsz& operator=(const OhneSigxfsz&) = delete;

 private:
  struct sigaction alt_ {};
};

Ergebnis systemfehler(int fehler) { return {Grund::Systemfehler, fehler}; }

// The signals that interrupt a program from outside: Ctrl+C, kill, a closed
// terminal.
constexpr int ABBRUCH[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary file being written, for the handler of those signals. It is
// set and cleared only while they are blocked, so the handler never sees a
// name half written nor removes a name that is not yet ours.
char offene_temp[PATH_MAX + 64];
volatile std::sig_atomic_t temp_offen = 0;

extern "C" void abbrechen(int signal) {
  if (temp_offen) ::unlink(offene_temp);
  // SA_RESETHAND has put back the default action; the signal, blocked in
  // here, ends the program once the handler returns.
  ::raise(signal);
}

// Holds the interrupting signals back while it lives.
class OhneAbbruch {
 public:
  OhneAbbruch() {
    sigset_t s;
    sigemptyset(&s);
    for (const int n : ABBRUCH) sigaddset(&s, n);
    ::pthread_sigmask(SIG_BLOCK, &s, &alt_);
  }
  ~OhneAbbruch() { ::pthread_sigmask(SIG_SETMASK, &alt_, nullptr); }
  OhneAbbruch(const OhneAbbruch&) = delete;
  OhneAbbruch& operator=(const OhneAbbruch&) = delete;

 private:
  sigset_t alt_{};
};

std::string verzeichnis(const std::string& pfad) {
  const auto schraeg = pfad.find_last_of('/');
  if (schraeg == std::string::npos) return ".";
  if (schraeg == 0) return "/";
  return pfad.substr(0, schraeg);
}

// A name nobody else is likely to pick; O_EXCL settles any clash.
std::string temp_name(const std::string& dir) {
  static std::atomic<std::uint64_t> zaehler{0};
  std::uint64_t z = (static_cast<std::uint64_t>(::getpid()) << 32) ^ zaehler.fetch_add(1) ^
                    static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // splitmix64's finaliser: neighbouring inputs give unrelated names
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  z ^= z >> 31;
  std::string name = dir + "/.wellenbild-";
  for (int i = 0; i < 16; ++i) name += "0123456789abcdef"[(z >> (4 * i)) & 0xF];
  return name + ".tmp";
}

// A fresh file in `dir`, created exclusively: nothing that exists is opened,
// a dangling link included. Returns the descriptor, or -1 with errno set.
int temp_anlegen(const std::string& dir, std::string& temp) {
  for (int versuch = 0; versuch < 100; ++versuch) {
    temp = temp_name(dir);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The temporary file beside the target while it is written: removed again
// unless it was put in place, also when the maker throws, and on an
// interrupting signal (Abbruch_raeumt_auf).
class Temp {
 public:
  explicit Temp(const std::string& dir) {
    const OhneAbbruch ohne;
    fd = temp_anlegen(dir, name);
    if (fd < 0) {
      fehler = errno;
      return;
    }
    if (name.size() < sizeof offene_temp) {
      std::memcpy(offene_temp, name.c_str(), name.size() + 1);
      temp_offen = 1;
    }
  }
  ~Temp() {
    if (fd >= 0) ::close(fd);
    if (fehler != 0 || eingesetzt_) return;
    const OhneAbbruch ohne;
    ::unlink(name.c_str());
    temp_offen = 0;
  }
  Temp(const Temp&) = delete;
  Temp& operator=(const Temp&) = delete;

  // Puts the closed file in place by `einsetzen`, or removes it when that
  // fails. The signals wait meanwhile: the handler never removes the file
  // once it carries the target's name.
  template <class Einsetzen>
  Ergebnis einsetzen(Einsetzen einsetzen) {
    const OhneAbbruch ohne;
    const Ergebnis e = einsetzen();
    if (!e.gelungen()) ::unlink(name.c_str());
    temp_offen = 0;
    eingesetzt_ = true;
    return e;
  }

  std::string name;
  int fd = -1;
  int fehler = 0;  // errno of a failed creation

 private:
  bool eingesetzt_ = false;
};

int alles_schreiben(int fd, std::span<const unsigned char> inhalt, const Systemaufrufe& sys) {
  while (!inhalt.empty()) {
    const ssize_t n = sys.write(fd, inhalt.data(), inhalt.size());
    if (n > 0)
      inhalt = inhalt.subspan(static_cast<std::size_t>(n));
    else if (n == 0)
      return EIO;  // no progress and no reason: trying again would loop forever
    else if (errno != EINTR)
      return errno;
  }
  return 0;
}

// On disk before the rename, so that a crash leaves the old file or the new;
// a full disk may only show here. A file system that cannot sync says EINVAL
// or EROFS: nothing is lost by that.
int sichern(int fd, const Systemaufrufe& sys) {
  if (sys.fsync(fd) == 0) return 0;
  const int e = errno;
  return e == EINVAL || e == EROFS ? 0 : e;
}

// Puts the finished `temp` under `pfad` without replacing anything.
Ergebnis neu_einsetzen(const std::string& temp, const std::string& pfad, const Systemaufrufe& sys) {
  if (sys.renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, pfad.c_str(), RENAME_NOREPLACE) == 0) return {};
  int e = errno;
  if (e == EINVAL || e == ENOSYS || e == ENOTSUP) {
    // A file system without no-replace renames: a new hard link never
    // replaces anything either.
    if (::link(temp.c_str(), pfad.c_str()) == 0) {
      ::unlink(temp.c_str());
      return {};
    }
    e = errno;
  }
  if (e != EEXIST) return systemfehler(e);
  // Something has the name, and it stays, whatever it is and whoever may
  // read it: only the reason differs.
  struct stat st {};
  if (::lstat(pfad.c_str(), &st) != 0) return {Grund::Vorhanden};  // gone again meanwhile
  if (S_ISLNK(st.st_mode)) return {Grund::Symbolischer_Link};
  if (!S_ISREG(st.st_mode)) return {Grund::Keine_Datei};
  return {Grund::Vorhanden};
}

Ergebnis ersetzend_einsetzen(const std::string& temp, const std::string& pfad) {
  // The name may have changed while we wrote.
  if (const Ergebnis e = Ziel_pruefen(pfad); !e.gelungen()) return e;
  if (::rename(temp.c_str(), pfad.c_str()) != 0) return systemfehler(errno);
  return {};
}

}  // namespace

Ergebnis Ziel_pruefen(const std::string& pfad) {
  struct stat st {};
  if (::lstat(pfad.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) return {Grund::Symbolischer_Link};
    if (!S_ISREG(st.st_mode)) return {Grund::Keine_Datei};
    // The rename would replace it anyway; a file we may not write stays.
    // AT_EACCESS: the write is done with the effective ids and capabilities,
    // so the check uses them too.
    if (::faccessat(AT_FDCWD, pfad.c_str(), W_OK, AT_EACCESS) != 0) return systemfehler(errno);
    return {};
  }
  if (errno != ENOENT) return systemfehler(errno);
  if (::faccessat(AT_FDCWD, verzeichnis(pfad).c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return systemfehler(errno);
  return {};
}

Ergebnis schreiben(const std::string& pfad, const Erzeuger& erzeugen, Modus modus, const Systemaufrufe& sys) {
  struct stat alt {};
  bool ersetzt = false;
  if (modus == Modus::Ersetzen) {
    if (const Ergebnis e = Ziel_pruefen(pfad); !e.gelungen()) return e;
    ersetzt = ::lstat(pfad.c_str(), &alt) == 0 && S_ISREG(alt.st_mode);
  }
  const OhneSigxfsz ohne_signal;
  Temp temp(verzeichnis(pfad));
  if (temp.fd < 0) return systemfehler(temp.fehler);

  int fehler = 0;
  if (ersetzt) {
    // A replaced file keeps its owner and group where we may give them (as
    // root; the group alone as one of its members), else it is ours.
    [[maybe_unused]] const bool besitz = ::fchown(temp.fd, alt.st_uid, alt.st_gid) == 0 ||
                                         ::fchown(temp.fd, static_cast<uid_t>(-1), alt.st_gid) == 0;
    // And its permissions (a private 600 stays 600), after the owner, whose
    // change may clear bits.
    if (::fchmod(temp.fd, alt.st_mode & 07777 & ~(S_ISUID | S_ISGID)) != 0) fehler = errno;
  }
  if (fehler == 0) {
    int schreibfehler = 0;
    const Senke senke = [&](std::span<const unsigned char> teil) {
      if (schreibfehler == 0) schreibfehler = alles_schreiben(temp.fd, teil, sys);
      return schreibfehler == 0;
    };
    const int erzeugt = erzeugen(senke);
    fehler = schreibfehler != 0 ? schreibfehler : erzeugt;
  }
  if (fehler == 0) fehler = sichern(temp.fd, sys);
  const int fd = temp.fd;
  temp.fd = -1;
  if (sys.close(fd) != 0 && fehler == 0) fehler = errno;

  if (fehler != 0) return systemfehler(fehler);
  return temp.einsetzen([&] {
    return modus == Modus::Ersetzen ? ersetzend_einsetzen(temp.name, pfad)
                                    : neu_einsetzen(temp.name, pfad, sys);
  });
}

Ergebnis schreiben(const std::string& pfad, std::span<const unsigned char> inhalt, Modus modus,
                   const Systemaufrufe& sys) {
  return schreiben(
      pfad,
      [inhalt](const Senke& senke) {
        senke(inhalt);
        return 0;
      },
      modus, sys);
}

void Abbruch_raeumt_auf() {
  struct sigaction neu {};
  neu.sa_handler = abbrechen;
  neu.sa_flags = SA_RESETHAND;
  sigemptyset(&neu.sa_mask);
  for (const int n : ABBRUCH) sigaddset(&neu.sa_mask, n);
  for (const int n : ABBRUCH) {
    // A signal the program was told to ignore (nohup, a background job)
    // stays ignored.
    struct sigaction alt {};
    if (::sigaction(n, nullptr, &alt) == 0 && alt.sa_handler == SIG_DFL) ::sigaction(n, &neu, nullptr);
  }
}

}  // namespace wb::datei
