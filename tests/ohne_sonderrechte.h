#pragma once
// Tests of refused writes and reads run as root here: root writes into a
// write-protected directory and reads an unreadable file by its capabilities.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace wb_test {

// Lowers the rights by which root writes into a write-protected directory or
// reads an unreadable file, for this thread, while it lives. For another user
// it changes nothing.
class OhneSonderrechte {
 public:
  OhneSonderrechte() {
    kopf_.version = _LINUX_CAPABILITY_VERSION_3;
    kopf_.pid = 0;
    if (syscall(SYS_capget, &kopf_, alt_) != 0) return;
    __user_cap_data_struct neu[2] = {alt_[0], alt_[1]};
    neu[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    ok_ = syscall(SYS_capset, &kopf_, neu) == 0;
  }
  ~OhneSonderrechte() {
    if (ok_) syscall(SYS_capset, &kopf_, alt_);
  }
  OhneSonderrechte(const OhneSonderrechte&) = delete;
  OhneSonderrechte& operator=(const OhneSonderrechte&) = delete;
  // False when root keeps rights that the test relies on losing.
  bool wirksam() const { return ok_ || ::geteuid() != 0; }

 private:
  __user_cap_header_struct kopf_{};
  __user_cap_data_struct alt_[2]{};
  bool ok_ = false;
};

}  // namespace wb_test
