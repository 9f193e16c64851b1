// Folders of the kernel's pseudo file systems, where no file dialog should open.
#pragma once

#include <filesystem>

namespace zarvel {

/// Whether `path` (a file or a folder, made absolute and its links resolved as far as it
/// exists) lies in /proc, /sys or /dev: the kernel's files there are no place for a saved
/// file, and a file dialog that opens there can block on reading them (/proc/kmsg).
bool onPseudoFileSystem(const std::filesystem::path& path);

}  // namespace zarvel
