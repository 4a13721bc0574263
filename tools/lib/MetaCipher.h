#pragma once
// Writes the enciphered ".meta" twins of packaged files (see data/MetaTwinFile.h).
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

std::vector<unsigned char> encipherMeta(const std::vector<unsigned char>& plain, const std::string& key);

// Writes `plain` + ".meta" from `plain`. False with a reason on any I/O error.
bool writeMetaTwin(const std::filesystem::path& plain, const std::string& key, std::string& error);

// Paths listed in `listFile` (one per line, relative to `dataDir`; '#' starts a comment) get a
// twin and lose their plain copy, so the packaged data holds only the twin. A path that is
// absolute, leaves the folder or names no file fails the whole list.
bool writeMetaTwinsFromList(const std::filesystem::path& listFile, const std::filesystem::path& dataDir,
                            const std::string& key, std::string& error);

}  // namespace tools
