// Temporary file beside the target, then one rename: the target is always
// either the old file or the new one.
#include "tools/cfggen/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

std::string TempBeside(const std::string& target, std::string& error)
{
    std::string name = target + ".XXXXXX";
    std::vector<char> pattern(name.begin(), name.end());
    pattern.push_back('\0');
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error = "cannot create a file beside " + target + ": " + std::strerror(errno);
        return {};
    }
    // As a file the build makes: readable by all, as the old one was.
    ::fchmod(fd, 0644);
    ::close(fd);
    return pattern.data();
}

bool ReplaceWith(const std::string& temp, const std::string& target, std::string& error)
{
    if (std::rename(temp.c_str(), target.c_str()) == 0)
        return true;
    error = "cannot replace " + target + ": " + std::strerror(errno);
    std::remove(temp.c_str());
    return false;
}

bool WriteWhole(const std::string& path, const std::string& bytes, std::string& error)
{
    const std::string temp = TempBeside(path, error);
    if (temp.empty())
        return false;
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    const bool written = out != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (out != nullptr && std::fclose(out) != 0)
        error = "cannot write " + path;
    if (!written || !error.empty()) {
        error = "cannot write " + path;
        std::remove(temp.c_str());
        return false;
    }
    return ReplaceWith(temp, path, error);
}

} // namespace orv
