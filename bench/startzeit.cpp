// Time from the start of the program to its first picture on the screen: starts
// the binary on the current X display and polls one pixel of the curve that
// the first picture draws (the red rectangle pulse, window at the place the
// centring gives on a 1280 x 1024 screen).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: startzeit BINARY [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "startzeit: cannot open display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(d);
  const int x = 128 + 100, y = 128 + 12;
  std::vector<double> ms;
  for (int r = 0; r < runs; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      execl(argv[1], argv[1], static_cast<char*>(nullptr));
      _exit(127);
    }
    bool gesehen = false;
    while (!gesehen) {
      XImage* img = XGetImage(d, root, x, y, 1, 1, AllPlanes, ZPixmap);
      if (img) {
        gesehen = (XGetPixel(img, 0, 0) & 0xFFFFFF) == 0xFF0000;
        XDestroyImage(img);
      }
      if (std::chrono::steady_clock::now() - t0 > std::chrono::seconds(10)) break;
      if (!gesehen) std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const double t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (!gesehen) {
      std::fprintf(stderr, "startzeit: no picture after 10 s\n");
      return 1;
    }
    ms.push_back(t);
    std::printf("run %d: %.1f ms\n", r + 1, t);
    // Let the screen clear before the next start.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  std::sort(ms.begin(), ms.end());
  std::printf("median start to first picture: %.1f ms\n", ms[ms.size() / 2]);
  XCloseDisplay(d);
  return 0;
}
