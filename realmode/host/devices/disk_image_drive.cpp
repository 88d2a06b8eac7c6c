#include "realmode/host/devices/disk_image_drive.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "realmode/host/text/message_text.h"
#include "realmode/host/text/translate.h"

namespace {
// Errors that mean there is no medium to read, as opposed to a medium that fails.
bool meansNoMedium(int error) { return error == ENOMEDIUM || error == ENXIO || error == ENODEV; }

// Regular files, block devices and character devices hold sectors; directories, FIFOs and
// sockets do not.
bool holdsSectors(mode_t mode) { return S_ISREG(mode) || S_ISBLK(mode) || S_ISCHR(mode); }

// Opened again as its driver expects: Linux's floppy driver takes O_NONBLOCK as "do not check
// the medium", and then reads nothing. Its check at the first open after a diskette change can
// fail once (QEMU's drive does this), so an empty drive is the one refused at every attempt.
int openBlockDevice(const std::string& path, std::string& reason) {
  constexpr int attempts = 3;
  int fd = -1;
  for (int attempt = 0; attempt < attempts && fd < 0; ++attempt) {
    fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && !meansNoMedium(errno)) {
      reason = strerror(errno);
      return -1;
    }
  }
  if (fd < 0) reason = _("the drive holds no diskette");
  return fd;
}

DiskResult failure(uint8_t status) { return DiskResult{true, status}; }
constexpr DiskResult success{false, 0};

// A count of sectors below ten in words ("two"), else in digits.
std::string sectorCountText(int64_t count) {
  static const char* const words[] = {"",         "",        N_("two"),   N_("three"), N_("four"),
                                      N_("five"), N_("six"), N_("seven"), N_("eight"), N_("nine")};
  return count >= 2 && count < 10 ? _(words[count]) : std::to_string(count);
}
}  // namespace

DiskImageDrive::DiskImageDrive(std::string path, std::function<void(const std::string&)> report)
    : path_(std::move(path)), report_(std::move(report)) {}

DiskImageDrive::~DiskImageDrive() {
  if (fd_ >= 0) close(fd_);
}

// The standard diskette formats by size; any other medium is read as a 1.44 MB diskette.
DiskImageDrive::Geometry DiskImageDrive::geometryFor(int64_t mediumBytes) {
  static constexpr Geometry formats[] = {
      {160 * 1024, 1, 8}, {180 * 1024, 1, 9},   {320 * 1024, 2, 8},   {360 * 1024, 2, 9},
      {720 * 1024, 2, 9}, {1200 * 1024, 2, 15}, {1440 * 1024, 2, 18}, {2880 * 1024, 2, 36},
  };
  for (const Geometry& format : formats) {
    if (format.bytes == mediumBytes) return format;
  }
  return Geometry{mediumBytes, 2, 18};
}

bool DiskImageDrive::open() {
  if (fd_ >= 0) return true;
  // Without waiting first, so that a FIFO named as the drive cannot hang the open.
  int fd = ::open(path_.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  std::string reason = strerror(errno);
  struct stat info {};
  if (fd >= 0 && fstat(fd, &info) == 0 && !holdsSectors(info.st_mode)) {
    reason = S_ISDIR(info.st_mode) ? strerror(EISDIR) : _("not a diskette image or device");
    close(fd);
    fd = -1;
  }
  if (fd >= 0 && S_ISBLK(info.st_mode)) {
    close(fd);
    fd = openBlockDevice(path_, reason);
  }
  if (fd < 0) {
    reportOnce(reason);
    return false;
  }
  imageFile_ = S_ISREG(info.st_mode);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // A block device tells its size only by seeking; a character device has none (0).
  off_t end = lseek(fd, 0, SEEK_END);
  geometry_ = geometryFor(end > 0 ? end : 0);
  fd_ = fd;
  return true;
}

void DiskImageDrive::reportOnce(const std::string& reason) {
  if (!reported_ && report_)
    report_(formatted(_("drive A: %s: %s"), path_.c_str(), reason.c_str()));
  reported_ = true;
}

// The medium ends before the last sector asked for: sector not found, as a BIOS says, and the
// sizes that tell why.
DiskResult DiskImageDrive::tooShort(int64_t sectorsFromStart) {
  const long long size = geometry_.bytes, needed = sectorsFromStart * sectorBytes;
  if (sectorsFromStart == 1)
    reportOnce(formatted(imageFile_
                             ? _("image is %lld bytes; a diskette's first sector needs %lld")
                             : _("medium is %lld bytes; a diskette's first sector needs %lld"),
                         size, needed));
  else
    // TRANSLATORS: the size, the number of sectors (a word such as "two"), the bytes they need.
    reportOnce(formatted(imageFile_
                             ? _("image is %lld bytes; a diskette's first %s sectors need %lld")
                             : _("medium is %lld bytes; a diskette's first %s sectors need %lld"),
                         size, sectorCountText(sectorsFromStart).c_str(), needed));
  return failure(diskette::sectorNotFound);
}

DiskResult DiskImageDrive::reset() { return open() ? success : failure(diskette::timeout); }

DiskResult DiskImageDrive::read(uint8_t cylinder, uint8_t head, uint8_t firstSector,
                                uint8_t sectorCount, uint8_t* buffer) {
  if (!open()) return failure(diskette::timeout);
  if (sectorCount == 0) return failure(diskette::invalidFunction);
  if (head >= geometry_.heads || firstSector == 0 ||
      firstSector + sectorCount - 1 > geometry_.sectorsPerTrack)
    return failure(diskette::sectorNotFound);

  int64_t firstBlock =
      (int64_t{cylinder} * geometry_.heads + head) * geometry_.sectorsPerTrack + firstSector - 1;
  size_t wanted = size_t{sectorCount} * sectorBytes;
  off_t at = static_cast<off_t>(firstBlock * sectorBytes);
  size_t done = 0;
  while (done < wanted) {
    ssize_t n = pread(fd_, buffer + done, wanted - done, at + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failure(meansNoMedium(errno) ? diskette::timeout : diskette::crcError);
    if (n == 0) return tooShort(firstBlock + sectorCount);
    done += static_cast<size_t>(n);
  }
  return success;
}
