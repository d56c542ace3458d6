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
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "datei/bmp.h"
#include "datei/schreiben.h"
#include "ohne_sonderrechte.h"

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

TEST_F(Schreiben, NeverReplaceModeKeepsEveryReadableEntry) {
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
      // A reader finds nothing there: the name counts as free.
      {"a regular file nobody may read", [&] { anlegen("BILD01.BMP", "alt", 0200); }, GELUNGEN, true},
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

}  // namespace
