// Runs in the guest machine: reads one I/O address through /dev/port (888 is the data register
// of the port at 378h) every 200 us for SECONDS, and prints the first value and each change as
// "TIME VALUE", the time in seconds of the guest's monotonic clock, the value in hexadecimal.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {
double monotonicSeconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: port_sampler ADDRESS SECONDS\n");
    return 2;
  }
  off_t address = std::atol(argv[1]);
  double end = monotonicSeconds() + std::atof(argv[2]);
  int port = open("/dev/port", O_RDONLY);
  if (port < 0) {
    std::perror("/dev/port");
    return 1;
  }
  int last = -1;
  const timespec pause{0, 200 * 1000};
  for (double now = monotonicSeconds(); now < end; now = monotonicSeconds()) {
    unsigned char value;
    if (pread(port, &value, 1, address) != 1) {
      std::perror("/dev/port");
      return 1;
    }
    if (value != last) {
      std::printf("%.6f %02x\n", now, value);
      std::fflush(stdout);
      last = value;
    }
    nanosleep(&pause, nullptr);
  }
  return 0;
}
