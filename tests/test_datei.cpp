// datei/: the safe writer in both modes, each test in a fresh directory, with
// stand-ins for the system calls whose failures a test cannot provoke; and the
// BMP encoding of a plain pixel buffer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "datei/bmp.h"
#include "datei/png.h"
#include "datei/schreiben.h"
#include "ohne_sonderrechte.h"

// Another decoder than the encoder's library, for the PNG's pixels.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace wb::datei {
bool operator==(const Ergebnis& a, const Ergebnis& b) { return a.grund == b.grund && a.fehler == b.fehler; }
void PrintTo(const Ergebnis& e, std::ostream* os) {
  *os << "{grund " << static_cast<int>(e.grund) << ", " << (e.fehler ? std::strerror(e.fehler) : "0") << "}";
}
}  // namespace wb::datei

namespace {

namespace fs = std::filesystem;
using wb::datei::Ergebnis;
using wb::datei::Grund;
using wb::datei::Modus;
using wb::datei::Systemaufrufe;

constexpr Ergebnis GELUNGEN{};
Ergebnis systemfehler(int e) { return {Grund::Systemfehler, e}; }

using wb_test::OhneSonderrechte;

mode_t neue_rechte() {
  const mode_t maske = ::umask(0);
  ::umask(maske);
  return 0666 & ~maske;
}

// Content that shows a lost or doubled piece: no two neighbouring bytes repeat.
std::string inhalt(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return s;
}

// A fresh directory per test; all it holds goes with it.
class Schreiben : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string muster = (fs::temp_directory_path() / "wb-datei-XXXXXX").string();
    ASSERT_NE(::mkdtemp(muster.data()), nullptr) << std::strerror(errno);
    dir = muster;
  }
  void TearDown() override {
    ::chmod(dir.c_str(), 0700);  // a test may have taken the right to write
    fs::remove_all(dir);
  }

  std::string pfad(const std::string& name) const { return (dir / name).string(); }

  void anlegen(const std::string& name, const std::string& text, mode_t rechte = 0644) const {
    std::ofstream(pfad(name), std::ios::binary) << text;
    ASSERT_EQ(::chmod(pfad(name).c_str(), rechte), 0);
  }

  // What the directory holds: every entry with its kind, permission bits and
  // content or link target. Equal before and after: nothing was changed, left
  // behind or created through a link.
  std::map<std::string, std::string> bestand() const {
    std::map<std::string, std::string> b;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
      const std::string p = e.path().string();
      struct stat st {};
      if (::lstat(p.c_str(), &st) != 0) {
        b[e.path().filename().string()] = "?";
        continue;
      }
      std::ostringstream s;
      s << std::oct << (st.st_mode & 07777) << ' ';
      if (S_ISLNK(st.st_mode)) {
        s << "link -> " << fs::read_symlink(e.path()).string();
      } else if (S_ISREG(st.st_mode)) {
        std::ifstream f(p, std::ios::binary);
        std::ostringstream text;
        text << f.rdbuf();
        s << "file " << kurz(text.str());
      } else {
        s << "other " << (st.st_mode & S_IFMT);
      }
      b[e.path().filename().string()] = s.str();
    }
    return b;
  }
  static std::string datei(mode_t rechte, const std::string& text) {
    std::ostringstream s;
    s << std::oct << rechte << " file " << kurz(text);
    return s.str();
  }
  // Short content as it is, long content by its length and an FNV-1a sum.
  static std::string kurz(const std::string& text) {
    if (text.size() <= 16) return text;
    std::uint64_t h = 0xcbf29ce484222325u;
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    std::ostringstream s;
    s << text.size() << " bytes, sum " << std::hex << h;
    return s.str();
  }

  fs::path dir;
};

TEST_F(Schreiben, ReplaceModeReplacesTheWholeFileAndKeepsItsPermissions) {
  struct Fall {
    const char* was;
    bool vorhanden;
    mode_t alt;
    mode_t erwartet;
  };
  const Fall faelle[] = {
      {"private", true, 0600, 0600},
      {"group may read", true, 0640, 0640},
      {"executable", true, 0755, 0755},
      {"setuid is dropped", true, 04755, 0755},
      {"setgid is dropped", true, 02750, 0750},
      {"a new file", false, 0, neue_rechte()},
  };
  const std::string neu = inhalt(3000);
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.was);
    fs::remove_all(pfad("bild.png"));
    // Longer than the new content: nothing of it may remain at the end.
    if (c.vorhanden) anlegen("bild.png", inhalt(5000) + "alt", c.alt);
    EXPECT_EQ(wb::datei::schreiben(pfad("bild.png"), neu, Modus::Ersetzen), GELUNGEN);
    EXPECT_EQ(bestand(), (std::map<std::string, std::string>{{"bild.png", datei(c.erwartet, neu)}}));
  }
}

// The same refusals from the check before drawing and from the writer.
TEST_F(Schreiben, ReplaceModeRefusesLinksOtherEntriesAndWhatWeMayNotWrite) {
  struct Fall {
    const char* was;
    std::function<void()> vorher;
    const char* name;
    Ergebnis erwartet;
    bool ohne_sonderrechte = false;
  };
  const Fall faelle[] = {
      {"a symbolic link to a file",
       [&] {
         anlegen("anderswo", "fremd");
         ASSERT_EQ(::symlink("anderswo", pfad("bild.png").c_str()), 0);
       },
       "bild.png",
       {Grund::Symbolischer_Link}},
      {"a dangling symbolic link",
       [&] { ASSERT_EQ(::symlink("fehlt", pfad("bild.png").c_str()), 0); },
       "bild.png",
       {Grund::Symbolischer_Link}},
      {"a directory",
       [&] { ASSERT_EQ(::mkdir(pfad("bild.png").c_str(), 0755), 0); },
       "bild.png",
       {Grund::Keine_Datei}},
      {"a FIFO",
       [&] { ASSERT_EQ(::mkfifo(pfad("bild.png").c_str(), 0644), 0); },
       "bild.png",
       {Grund::Keine_Datei}},
      {"a missing directory", [] {}, "fehlt/bild.png", systemfehler(ENOENT)},
      {"a file we may not write", [&] { anlegen("bild.png", "alt", 0444); }, "bild.png", systemfehler(EACCES),
       true},
      {"a new name in a directory we may not write", [&] { ASSERT_EQ(::chmod(dir.c_str(), 0555), 0); },
       "bild.png", systemfehler(EACCES), true},
  };
  std::string uebersprungen;
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.was);
    ::chmod(dir.c_str(), 0700);
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    c.vorher();
    const auto vorher = bestand();
    const OhneSonderrechte ohne;
    if (c.ohne_sonderrechte && !ohne.wirksam()) {
      uebersprungen += std::string("; ") + c.was;
      continue;
    }
    EXPECT_EQ(wb::datei::Ziel_pruefen(pfad(c.name)), c.erwartet);
    EXPECT_EQ(wb::datei::schreiben(pfad(c.name), std::string_view("neu"), Modus::Ersetzen), c.erwartet);
    EXPECT_EQ(bestand(), vorher);
  }
  if (!uebersprungen.empty()) GTEST_SKIP() << "root keeps its rights here, not checked" << uebersprungen;
}

// Root replacing another user's file (a teacher's script over a student's
// picture): the file stays the student's, with its group and mode.
TEST_F(Schreiben, ReplaceModeKeepsTheOwnerAndGroupWhereItMay) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  constexpr uid_t NOBODY = 65534;
  constexpr gid_t NOGROUP = 65534;
  anlegen("bild.png", "alt", 0640);
  ASSERT_EQ(::chown(pfad("bild.png").c_str(), NOBODY, NOGROUP), 0);
  const std::string neu = inhalt(2000);
  EXPECT_EQ(wb::datei::schreiben(pfad("bild.png"), neu, Modus::Ersetzen), GELUNGEN);
  struct stat st {};
  ASSERT_EQ(::lstat(pfad("bild.png").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, NOBODY);
  EXPECT_EQ(st.st_gid, NOGROUP);
  EXPECT_EQ(bestand(), (std::map<std::string, std::string>{{"bild.png", datei(0640, neu)}}));
}

// Where the file being written lies, looked up from inside its first write:
// the name of the entry in `temp_ordner` that is that file, or why none.
std::string temp_ordner, temp_gefunden;
ssize_t write_mit_blick(int fd, const void* p, std::size_t n) {
  struct stat offen {};
  ::fstat(fd, &offen);
  temp_gefunden = "no entry in " + temp_ordner;
  for (const fs::directory_entry& e : fs::directory_iterator(temp_ordner)) {
    struct stat st {};
    if (::lstat(e.path().c_str(), &st) == 0 && st.st_ino == offen.st_ino && st.st_dev == offen.st_dev)
      temp_gefunden = e.path().filename().string();
  }
  return ::write(fd, p, n);
}

// The rename is atomic, and possible at all, only within one file system: the
// temporary file is made in the target's own folder, however the target is
// named, also when the working directory or /tmp lie elsewhere.
TEST_F(Schreiben, TheTemporaryFileIsMadeBesideTheTarget) {
  struct Zurueck {
    fs::path alt = fs::current_path();
    ~Zurueck() { fs::current_path(alt); }
  } zurueck;
  fs::current_path(dir);
  ASSERT_EQ(::mkdir(pfad("unter").c_str(), 0755), 0);
  // On another file system where the machine has one (/dev/shm is a tmpfs).
  std::string anderswo = "/dev/shm/wb-datei-XXXXXX";
  const bool shm = ::mkdtemp(anderswo.data()) != nullptr;
  struct Fall {
    const char* was;
    std::string pfad, ordner;
  };
  std::vector<Fall> faelle = {
      {"a bare name in the working directory", "bild.png", dir.string()},
      {"a relative path", "unter/bild.png", pfad("unter")},
      {"an absolute path", pfad("unter/bild.png"), pfad("unter")},
  };
  if (shm) faelle.push_back({"on another file system", anderswo + "/bild.png", anderswo});
  for (const Modus modus : {Modus::Ersetzen, Modus::Nie_ersetzen}) {
    for (const Fall& c : faelle) {
      SCOPED_TRACE(std::string(c.was) + (modus == Modus::Ersetzen ? ", replacing" : ", never replacing"));
      fs::remove(c.pfad);
      temp_ordner = c.ordner;
      temp_gefunden.clear();
      EXPECT_EQ(wb::datei::schreiben(c.pfad, std::string_view("neu"), modus, {.write = write_mit_blick}),
                GELUNGEN);
      EXPECT_TRUE(temp_gefunden.starts_with(".wellenbild-") && temp_gefunden.ends_with(".tmp"))
          << temp_gefunden;
      std::size_t eintraege = 0;
      for ([[maybe_unused]] const fs::directory_entry& e : fs::directory_iterator(c.ordner)) ++eintraege;
      EXPECT_EQ(eintraege, c.ordner == dir.string() ? 2u : 1u) << "the file, and no temporary left";
    }
  }
  if (shm) fs::remove_all(anderswo);
  if (!shm) GTEST_SKIP() << "no /dev/shm here: another file system not tried";
}

TEST_F(Schreiben, TheCheckBeforeDrawingLetsAFileOrANewNameThrough) {
  EXPECT_EQ(wb::datei::Ziel_pruefen(pfad("neu.png")), GELUNGEN);
  anlegen("alt.png", "alt", 0600);
  EXPECT_EQ(wb::datei::Ziel_pruefen(pfad("alt.png")), GELUNGEN);
  EXPECT_EQ(bestand(), (std::map<std::string, std::string>{{"alt.png", datei(0600, "alt")}}));
}

// A file system without no-replace renames: the writer falls back to link().
int renameat2_ohne(int, const char*, int, const char*, unsigned) {
  errno = EINVAL;
  return -1;
}

TEST_F(Schreiben, NeverReplaceModeKeepsEveryEntry) {
  struct Fall {
    const char* was;
    std::function<void()> vorher;
    Ergebnis erwartet;  // GELUNGEN: the new file alone under the name
    bool ohne_sonderrechte = false;
  };
  const Fall faelle[] = {
      {"nothing there", [] {}, GELUNGEN},
      {"a readable file", [&] { anlegen("BILD01.BMP", "alt"); }, {Grund::Vorhanden}},
      {"a readable file we may not write", [&] { anlegen("BILD01.BMP", "alt", 0444); }, {Grund::Vorhanden}},
      {"a symbolic link to a readable file",
       [&] {
         anlegen("anderswo", "fremd");
         ASSERT_EQ(::symlink("anderswo", pfad("BILD01.BMP").c_str()), 0);
       },
       {Grund::Symbolischer_Link}},
      {"a dangling symbolic link",
       [&] { ASSERT_EQ(::symlink("fehlt", pfad("BILD01.BMP").c_str()), 0); },
       {Grund::Symbolischer_Link}},
      {"a directory", [&] { ASSERT_EQ(::mkdir(pfad("BILD01.BMP").c_str(), 0755), 0); }, {Grund::Keine_Datei}},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(pfad("BILD01.BMP").c_str(), 0644), 0); }, {Grund::Keine_Datei}},
      // Unreadable to us, but someone's file all the same.
      {"a file we may only write", [&] { anlegen("BILD01.BMP", "alt", 0200); }, {Grund::Vorhanden}, true},
      {"a file nobody may read or write", [&] { anlegen("BILD01.BMP", "alt", 0); }, {Grund::Vorhanden}, true},
      {"a new name in a directory we may not write", [&] { ASSERT_EQ(::chmod(dir.c_str(), 0555), 0); },
       systemfehler(EACCES), true},
  };
  const struct {
    const char* was;
    Systemaufrufe sys;
  } umbenennen[] = {{"renameat2", {}}, {"link", {.renameat2 = renameat2_ohne}}};
  const std::string neu = inhalt(3000);
  std::string uebersprungen;
  for (const auto& u : umbenennen) {
    for (const Fall& c : faelle) {
      SCOPED_TRACE(std::string(c.was) + ", by " + u.was);
      ::chmod(dir.c_str(), 0700);
      for (const fs::directory_entry& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
      c.vorher();
      auto erwartet = bestand();
      if (c.erwartet == GELUNGEN) erwartet["BILD01.BMP"] = datei(neue_rechte(), neu);
      Ergebnis e;
      {
        const OhneSonderrechte ohne;
        if (c.ohne_sonderrechte && !ohne.wirksam()) {
          uebersprungen += std::string("; ") + c.was;
          continue;
        }
        e = wb::datei::schreiben(pfad("BILD01.BMP"), neu, Modus::Nie_ersetzen, u.sys);
      }
      EXPECT_EQ(e, c.erwartet);
      EXPECT_EQ(bestand(), erwartet);
    }
  }
  if (!uebersprungen.empty()) GTEST_SKIP() << "root keeps its rights here, not checked" << uebersprungen;
}

// Stand-ins for the system calls, each failing in one way.
template <int E>
int fsync_mit(int) {
  errno = E;
  return -1;
}
template <int E>
int close_mit(int fd) {
  ::close(fd);  // Linux releases the descriptor even when close fails
  errno = E;
  return -1;
}
template <int E>
ssize_t write_mit(int, const void*, std::size_t) {
  errno = E;
  return -1;
}
int write_aufrufe = 0;
// Writes nothing and gives no reason. Retried for ever, it reports EDOM after
// a while, so that the test fails instead of hanging.
ssize_t write_null(int, const void*, std::size_t) {
  if (++write_aufrufe <= 100) return 0;
  errno = EDOM;
  return -1;
}
// Interrupted before any byte, then a few bytes, then half of the rest.
ssize_t write_stockend(int fd, const void* p, std::size_t n) {
  switch (write_aufrufe++ % 3) {
    case 0:
      errno = EINTR;
      return -1;
    case 1:
      return ::write(fd, p, n < 7 ? n : 7);
    default:
      return ::write(fd, p, (n + 1) / 2);
  }
}

TEST_F(Schreiben, EveryFailureOfWriteFsyncAndCloseIsReportedAndLeavesNothing) {
  struct Fall {
    const char* was;
    Systemaufrufe sys;
    Ergebnis erwartet;  // GELUNGEN: the whole file under the name
  };
  const Fall faelle[] = {
      {"fsync: EIO", {.fsync = fsync_mit<EIO>}, systemfehler(EIO)},
      {"fsync: ENOSPC", {.fsync = fsync_mit<ENOSPC>}, systemfehler(ENOSPC)},
      {"fsync: EDQUOT", {.fsync = fsync_mit<EDQUOT>}, systemfehler(EDQUOT)},
      // A file system that cannot sync: nothing is lost by that.
      {"fsync: EINVAL", {.fsync = fsync_mit<EINVAL>}, GELUNGEN},
      {"fsync: EROFS", {.fsync = fsync_mit<EROFS>}, GELUNGEN},
      {"close: EIO", {.close = close_mit<EIO>}, systemfehler(EIO)},
      {"write: ENOSPC", {.write = write_mit<ENOSPC>}, systemfehler(ENOSPC)},
      {"write returns 0", {.write = write_null}, systemfehler(EIO)},
      {"write interrupted and short", {.write = write_stockend}, GELUNGEN},
  };
  const std::string neu = inhalt(10000);
  for (const Modus modus : {Modus::Ersetzen, Modus::Nie_ersetzen}) {
    for (const Fall& c : faelle) {
      SCOPED_TRACE(std::string(c.was) + (modus == Modus::Ersetzen ? ", replacing" : ", never replacing"));
      for (const fs::directory_entry& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
      if (modus == Modus::Ersetzen) anlegen("bild.bmp", "alt", 0600);
      auto erwartet = bestand();
      if (c.erwartet == GELUNGEN)
        erwartet["bild.bmp"] = datei(modus == Modus::Ersetzen ? 0600 : neue_rechte(), neu);
      write_aufrufe = 0;
      EXPECT_EQ(wb::datei::schreiben(pfad("bild.bmp"), neu, modus, c.sys), c.erwartet);
      EXPECT_EQ(bestand(), erwartet);
    }
  }
}

TEST_F(Schreiben, AMakerWritesPieceByPieceAndItsFailureOrExceptionLeavesNothing) {
  const std::string a = inhalt(5000), b = "zwei", c = inhalt(70000);
  const auto stuecke = [&](const wb::datei::Senke& senke) {
    for (const std::string* t : {&a, &b, &c})
      if (!senke({reinterpret_cast<const unsigned char*>(t->data()), t->size()})) return EIO;
    return 0;
  };
  for (const Modus modus : {Modus::Ersetzen, Modus::Nie_ersetzen}) {
    SCOPED_TRACE(modus == Modus::Ersetzen ? "replacing" : "never replacing");
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    if (modus == Modus::Ersetzen) anlegen("bild.bmp", "alt", 0600);
    const auto vorher = bestand();

    EXPECT_EQ(wb::datei::schreiben(
                  pfad("bild.bmp"), [](const wb::datei::Senke&) { return ENOMEM; }, modus),
              systemfehler(ENOMEM));
    EXPECT_EQ(bestand(), vorher);
    EXPECT_THROW(wb::datei::schreiben(
                     pfad("bild.bmp"),
                     [&](const wb::datei::Senke& senke) -> int {
                       senke({reinterpret_cast<const unsigned char*>(a.data()), a.size()});
                       throw std::bad_alloc();
                     },
                     modus),
                 std::bad_alloc);
    EXPECT_EQ(bestand(), vorher);
    // A refused piece: the writer's reason, whatever the maker says then.
    EXPECT_EQ(wb::datei::schreiben(pfad("bild.bmp"), stuecke, modus, {.write = write_mit<ENOSPC>}),
              systemfehler(ENOSPC));
    EXPECT_EQ(bestand(), vorher);

    if (modus == Modus::Ersetzen) {
      EXPECT_EQ(wb::datei::schreiben(pfad("bild.bmp"), stuecke, modus), GELUNGEN);
      EXPECT_EQ(bestand(), (std::map<std::string, std::string>{{"bild.bmp", datei(0600, a + b + c)}}));
    }
  }
}

// In a child that ends by the signal: the signal comes while the maker is
// half way through, as Ctrl+C, kill or a closed terminal would.
TEST_F(Schreiben, AnInterruptedWriteEndsByItsSignalAndLeavesNothing) {
  const std::string teil = inhalt(4000);
  struct Fall {
    int signal;
    bool ignoriert;  // told to ignore it before: the write goes on
  };
  const Fall faelle[] = {{SIGINT, false}, {SIGTERM, false}, {SIGHUP, false}, {SIGHUP, true}};
  for (const Modus modus : {Modus::Ersetzen, Modus::Nie_ersetzen}) {
    for (const Fall& c : faelle) {
      SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.ignoriert ? " (ignored)" : "") +
                   (modus == Modus::Ersetzen ? ", replacing" : ", never replacing"));
      for (const fs::directory_entry& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
      if (modus == Modus::Ersetzen) anlegen("bild.bmp", "alt", 0600);
      auto erwartet = bestand();
      if (c.ignoriert)
        erwartet["bild.bmp"] = datei(modus == Modus::Ersetzen ? 0600 : neue_rechte(), teil + teil);
      const pid_t kind = ::fork();
      ASSERT_GE(kind, 0);
      if (kind == 0) {
        if (c.ignoriert) ::signal(c.signal, SIG_IGN);
        wb::datei::Abbruch_raeumt_auf();
        const Ergebnis e = wb::datei::schreiben(
            pfad("bild.bmp"),
            [&](const wb::datei::Senke& senke) {
              senke({reinterpret_cast<const unsigned char*>(teil.data()), teil.size()});
              ::kill(::getpid(), c.signal);
              senke({reinterpret_cast<const unsigned char*>(teil.data()), teil.size()});
              return 0;
            },
            modus);
        ::_exit(e == GELUNGEN ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(kind, &status, 0), kind);
      if (c.ignoriert) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
      } else {
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);
      }
      EXPECT_EQ(bestand(), erwartet);
    }
  }
}

// In a child: the limit stays there, and a writer that lets SIGXFSZ through
// ends the child, not the test.
TEST_F(Schreiben, AFileSizeLimitIsReportedAsEfbigAndLeavesNothing) {
  const std::string neu = inhalt(10000);
  for (const Modus modus : {Modus::Ersetzen, Modus::Nie_ersetzen}) {
    SCOPED_TRACE(modus == Modus::Ersetzen ? "replacing" : "never replacing");
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    if (modus == Modus::Ersetzen) anlegen("bild.bmp", "alt", 0600);
    const auto vorher = bestand();
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      rlimit grenze{};
      ::getrlimit(RLIMIT_FSIZE, &grenze);
      grenze.rlim_cur = 1000;
      if (::setrlimit(RLIMIT_FSIZE, &grenze) != 0) ::_exit(10);
      const Ergebnis e = wb::datei::schreiben(pfad("bild.bmp"), neu, modus);
      struct sigaction jetzt {};
      ::sigaction(SIGXFSZ, nullptr, &jetzt);
      ::_exit((e == systemfehler(EFBIG) ? 0 : 1) | (jetzt.sa_handler == SIG_DFL ? 0 : 2));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "not reported as EFBIG";
    EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "SIGXFSZ's handling was not given back";
    EXPECT_NE(WEXITSTATUS(status), 10) << "no limit could be set";
    EXPECT_EQ(bestand(), vorher);
  }
}

// ---------------------------------------------------------------------------

std::uint32_t u32(const std::vector<unsigned char>& d, std::size_t i) {
  return d[i] | d[i + 1] << 8 | d[i + 2] << 16 | static_cast<std::uint32_t>(d[i + 3]) << 24;
}
unsigned u16(const std::vector<unsigned char>& d, std::size_t i) { return d[i] | d[i + 1] << 8; }

TEST(BMP_Pixel, HeadersAndBottomUpRowsPaddedToFourBytes) {
  // 3 x 2 in rows of 5 words: the two words past each row are not part of the
  // picture. The top byte is not read either.
  const std::uint32_t pixel[] = {
      0xFF010203, 0x00040506, 0xFF070809, 0xFFEEEEEE, 0xFFDDDDDD,  // top row
      0xFF0A0B0C, 0x7F0D0E0F, 0xFF101112, 0xFFCCCCCC, 0xFFBBBBBB,  // bottom row
  };
  struct Fall {
    int bits;
    std::vector<unsigned char> pixel;  // bottom row first, B G R (0)
  };
  const Fall faelle[] = {
      // a row of 9 bytes padded to 12
      {24, {12, 11, 10, 15, 14, 13, 18, 17, 16, 0, 0, 0, 3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0}},
      {32, {12, 11, 10, 0, 15, 14, 13, 0, 18, 17, 16, 0, 3, 2, 1, 0, 6, 5, 4, 0, 9, 8, 7, 0}},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.bits);
    const std::vector<unsigned char> d = wb::datei::BMP_Datei(pixel, 3, 2, 5, c.bits);
    ASSERT_EQ(d.size(), 54 + c.pixel.size());
    EXPECT_EQ(d[0], 'B');
    EXPECT_EQ(d[1], 'M');
    EXPECT_EQ(u32(d, 2), d.size());  // file size
    EXPECT_EQ(u32(d, 6), 0u);        // reserved
    EXPECT_EQ(u32(d, 10), 54u);      // offset of the pixels
    EXPECT_EQ(u32(d, 14), 40u);      // BITMAPINFOHEADER
    EXPECT_EQ(u32(d, 18), 3u);       // width
    EXPECT_EQ(u32(d, 22), 2u);       // height, positive: bottom-up
    EXPECT_EQ(u16(d, 26), 1u);       // planes
    EXPECT_EQ(u16(d, 28), static_cast<unsigned>(c.bits));
    EXPECT_EQ(u32(d, 30), 0u);  // BI_RGB, uncompressed
    EXPECT_EQ(u32(d, 34), c.pixel.size());
    for (std::size_t i = 38; i < 54; ++i) EXPECT_EQ(d[i], 0) << "byte " << i;  // resolution, palette
    EXPECT_EQ(std::vector<unsigned char>(d.begin() + 54, d.end()), c.pixel);
  }
}

TEST(BMP_Pixel, NothingForAPictureTheFormatCannotHoldOrBadArguments) {
  // Four words only: a picture that is refused must not be read (the address
  // sanitizer would see it).
  const std::vector<std::uint32_t> pixel(4, 0xFF000000);
  struct Fall {
    const char* was;
    int breite, hoehe;
    std::ptrdiff_t schritt;
    int bits;
  };
  const Fall faelle[] = {
      {"40000 x 40000 at 24 bits: 4.8 GB", 40000, 40000, 40000, 24},
      {"a row of 8.6 GB", INT_MAX, 1, INT_MAX, 32},
      {"8.6 GB of 4-byte rows", 1, INT_MAX, 1, 24},
      {"no width", 0, 2, 2, 24},
      {"no height", 2, 0, 2, 24},
      {"a row longer than the step", 2, 2, 1, 24},
      {"16 bits", 2, 2, 2, 16},
  };
  for (const Fall& c : faelle)
    EXPECT_TRUE(wb::datei::BMP_Datei(pixel.data(), c.breite, c.hoehe, c.schritt, c.bits).empty()) << c.was;
  EXPECT_EQ(wb::datei::BMP_Datei(pixel.data(), 2, 2, 2, 24).size(), 54u + 16u);
}

// The sink as a whole file, counting its pieces; it refuses the piece after
// `bis` pieces (0: never).
struct Sammler {
  explicit Sammler(int bis_ = 0) : bis(bis_) {}
  std::vector<unsigned char> daten;
  int stuecke = 0, bis = 0;
  wb::datei::Senke senke() {
    return [this](std::span<const unsigned char> t) {
      if (bis > 0 && stuecke >= bis) return false;
      ++stuecke;
      daten.insert(daten.end(), t.begin(), t.end());
      return true;
    };
  }
};

TEST(BMP_Pixel, HandedOnAsTheHeadersThenOneRowAtATimeAndStopsAtARefusal) {
  const std::vector<std::uint32_t> pixel(7 * 5, 0xFF123456);
  Sammler ganz;
  EXPECT_EQ(wb::datei::BMP_schreiben(pixel.data(), 7, 5, 7, 24, ganz.senke()), 0);
  EXPECT_EQ(ganz.stuecke, 1 + 5);
  EXPECT_EQ(ganz.daten, wb::datei::BMP_Datei(pixel.data(), 7, 5, 7, 24));
  Sammler abgelehnt(2);
  EXPECT_EQ(wb::datei::BMP_schreiben(pixel.data(), 7, 5, 7, 24, abgelehnt.senke()), EIO);
  EXPECT_EQ(abgelehnt.stuecke, 2) << "asked on after a refusal";
  Sammler nie;
  EXPECT_EQ(wb::datei::BMP_schreiben(pixel.data(), 40000, 40000, 40000, 24, nie.senke()), EFBIG);
  EXPECT_EQ(wb::datei::BMP_schreiben(pixel.data(), 7, 5, 6, 24, nie.senke()), EINVAL);
  EXPECT_EQ(nie.stuecke, 0);
}

// A picture whose every pixel differs from its neighbours in each channel,
// with a top byte that is not part of the colour.
std::vector<std::uint32_t> bunt(int breite, int hoehe, std::ptrdiff_t schritt) {
  std::vector<std::uint32_t> p(static_cast<std::size_t>(schritt) * hoehe, 0x5A000000);
  for (int y = 0; y < hoehe; ++y)
    for (int x = 0; x < breite; ++x)
      p[static_cast<std::size_t>(y * schritt + x)] =
          static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) << 24 | ((x * 7 + y * 3) & 0xFF) << 16 |
          ((x * 5 + y * 13 + 1) & 0xFF) << 8 | ((x * 29 + y * 17 + 2) & 0xFF);
  return p;
}

TEST(PNG_Pixel, AnotherDecoderGetsEveryPixelBackAsEightBitRgb) {
  struct Fall {
    int breite, hoehe;
    std::ptrdiff_t schritt;
  };
  // One pixel; rows with words past their end; the window's size, many pieces.
  for (const Fall& c : {Fall{1, 1, 1}, Fall{37, 5, 41}, Fall{1017, 708, 1017}}) {
    SCOPED_TRACE(std::to_string(c.breite) + " x " + std::to_string(c.hoehe));
    const std::vector<std::uint32_t> pixel = bunt(c.breite, c.hoehe, c.schritt);
    Sammler png;
    ASSERT_EQ(wb::datei::PNG_schreiben(pixel.data(), c.breite, c.hoehe, c.schritt, png.senke()), 0);
    EXPECT_EQ(png.daten, wb::datei::PNG_Datei(pixel.data(), c.breite, c.hoehe, c.schritt));
    // The signature, then IHDR: 8 bits, colour type 2 (RGB, no alpha), not interlaced.
    ASSERT_GT(png.daten.size(), 33u);
    EXPECT_EQ(std::vector<unsigned char>(png.daten.begin(), png.daten.begin() + 8),
              (std::vector<unsigned char>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    EXPECT_EQ(png.daten[24], 8);
    EXPECT_EQ(png.daten[25], 2);
    EXPECT_EQ(png.daten[28], 0);
    int b = 0, h = 0, kanaele = 0;
    unsigned char* d =
        stbi_load_from_memory(png.daten.data(), static_cast<int>(png.daten.size()), &b, &h, &kanaele, 3);
    ASSERT_NE(d, nullptr) << stbi_failure_reason();
    const std::unique_ptr<unsigned char, void (*)(void*)> frei(d, stbi_image_free);
    EXPECT_EQ(b, c.breite);
    EXPECT_EQ(h, c.hoehe);
    EXPECT_EQ(kanaele, 3);
    long falsch = 0;
    for (int y = 0; y < c.hoehe; ++y)
      for (int x = 0; x < c.breite; ++x) {
        const std::uint32_t p = pixel[static_cast<std::size_t>(y * c.schritt + x)];
        const unsigned char* q = d + 3 * (static_cast<std::size_t>(y) * c.breite + x);
        falsch += q[0] != ((p >> 16) & 0xFF) || q[1] != ((p >> 8) & 0xFF) || q[2] != (p & 0xFF);
      }
    EXPECT_EQ(falsch, 0);
  }
}

TEST(PNG_Pixel, StopsAtARefusedPieceAndRefusesBadArgumentsUntouched) {
  const std::vector<std::uint32_t> pixel = bunt(300, 200, 300);
  Sammler abgelehnt(1);
  EXPECT_EQ(wb::datei::PNG_schreiben(pixel.data(), 300, 200, 300, abgelehnt.senke()), EIO);
  EXPECT_EQ(abgelehnt.stuecke, 1) << "asked on after a refusal";
  struct Fall {
    const char* was;
    const std::uint32_t* pixel;
    int breite, hoehe;
    std::ptrdiff_t schritt;
  };
  const Fall faelle[] = {
      {"no pixels", nullptr, 2, 2, 2},
      {"no width", pixel.data(), 0, 2, 2},
      {"no height", pixel.data(), 2, 0, 2},
      {"a row longer than the step", pixel.data(), 3, 2, 2},
      {"wider than PNG readers take", pixel.data(), 1000001, 1, 1000001},
  };
  for (const Fall& c : faelle) {
    Sammler nie;
    EXPECT_EQ(wb::datei::PNG_schreiben(c.pixel, c.breite, c.hoehe, c.schritt, nie.senke()), EINVAL) << c.was;
    EXPECT_EQ(nie.stuecke, 0) << c.was;
    EXPECT_TRUE(wb::datei::PNG_Datei(c.pixel, c.breite, c.hoehe, c.schritt).empty()) << c.was;
  }
}

}  // namespace
