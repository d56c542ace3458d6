#pragma once
// SIGXFSZ would end the program when a file outgrows the size limit
// (ulimit -f); while writing, the limit shall show as the error EFBIG instead.
#include <csignal>

namespace wb {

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

}  // namespace wb
