/*
 * Mounts a tiny tmpfs for each test and fills it on demand, so that writes run out of space.
 */
#include "support/small_disk.h"

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "support/run_program.h"

void SmallDisk::SetUp()
{
    disk_ = fresh_folder(folder_name_);
    if (mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs on " << disk_ << " (" << std::strerror(errno)
                     << "); the full-disk test needs root";
    mounted_ = true;
}

// Also runs after a skipped SetUp, when nothing was mounted.
void SmallDisk::TearDown()
{
    if (mounted_)
        umount(disk_.c_str());
}

void SmallDisk::fill_leaving(std::size_t bytes)
{
    struct statvfs space {};
    ASSERT_EQ(statvfs(disk_.c_str(), &space), 0);
    std::size_t free = space.f_bavail * space.f_frsize;
    std::ofstream filler(disk_ / "filler", std::ios::binary | std::ios::app);
    // With 40960 bytes free and 4096 to leave, 36864 are written; the comparison keeps the
    // unsigned subtraction from wrapping.
    filler << std::string(free > bytes ? free - bytes : 0, 'f') << std::flush;
    if (bytes == 0)
        filler << std::string(4096, 'f') << std::flush;
}

void SmallDisk::empty_filler() { std::filesystem::remove(disk_ / "filler"); }
