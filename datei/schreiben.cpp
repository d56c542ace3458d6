#include "datei/schreiben.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>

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

// Puts the finished `temp` under `pfad` without replacing a readable entry.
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
  // Something has the name. Only a regular file (not a link) that cannot be
  // opened for reading is replaced: to a reader it is as good as absent.
  struct stat st {};
  if (::lstat(pfad.c_str(), &st) != 0) return {Grund::Vorhanden};  // gone again meanwhile
  if (S_ISLNK(st.st_mode)) return {Grund::Symbolischer_Link};
  if (!S_ISREG(st.st_mode)) return {Grund::Keine_Datei};
  const int fd = ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return {Grund::Vorhanden};
  }
  // rename() replaces the directory entry itself and follows no link.
  if (::rename(temp.c_str(), pfad.c_str()) != 0) return systemfehler(errno);
  return {};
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

Ergebnis schreiben(const std::string& pfad, std::span<const unsigned char> inhalt, Modus modus,
                   const Systemaufrufe& sys) {
  struct stat alt {};
  bool ersetzt = false;
  if (modus == Modus::Ersetzen) {
    if (const Ergebnis e = Ziel_pruefen(pfad); !e.gelungen()) return e;
    ersetzt = ::lstat(pfad.c_str(), &alt) == 0 && S_ISREG(alt.st_mode);
  }
  const OhneSigxfsz ohne_signal;
  std::string temp;
  const int fd = temp_anlegen(verzeichnis(pfad), temp);
  if (fd < 0) return systemfehler(errno);

  int fehler = 0;
  // A replaced file keeps its permissions (a private 600 stays 600).
  if (ersetzt && ::fchmod(fd, alt.st_mode & 07777 & ~(S_ISUID | S_ISGID)) != 0) fehler = errno;
  if (fehler == 0) fehler = alles_schreiben(fd, inhalt, sys);
  if (fehler == 0) fehler = sichern(fd, sys);
  if (sys.close(fd) != 0 && fehler == 0) fehler = errno;

  const Ergebnis e = fehler != 0                ? systemfehler(fehler)
                     : modus == Modus::Ersetzen ? ersetzend_einsetzen(temp, pfad)
                                                : neu_einsetzen(temp, pfad, sys);
  if (!e.gelungen()) ::unlink(temp.c_str());
  return e;
}

}  // namespace wb::datei
