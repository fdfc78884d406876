// File copy and touch for the model; a copy goes through a replacement file so
// a failure never leaves the target half written.
#include "model/core/FileUtils.h"

#include "model/core/Log.h"
#include "platform/FileReplace.h"

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

// Any character outside the accepted ranges yields 0, so a bad digit reads like '0'; lowerToo
// decides whether 'a'..'f' count.
int HexDigit(char c, bool lowerToo)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (lowerToo && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

} // namespace

bool IsFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

void DeleteLogged(const std::string& path)
{
    if (path.empty())
        return;
    LogLine(kLogDebug, "Delete %s", ShownPath(path).c_str());
    std::error_code ec;
    // A failed removal, a missing file included, is swallowed through ec; the log line above is
    // written either way.
    std::filesystem::remove(path, ec);
}

bool copyfile(const std::string& source, const std::string& target)
{
    // The target is replaced rather than removed first; its absence is still
    // noted where the removal used to fail.
    if (::access(target.c_str(), F_OK) != 0)
        LogLine(kLogDebug, "unlink in copyfile failed !");
    std::string bytes;
    if (!orv::ReadWholeFile(source, bytes))
        return false;
    return orv::WriteFileReplacing(target, bytes);
}

bool TouchFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A null times argument sets both the access and the modification time to the current time.
    const int rc = ::futimens(fd, nullptr);
    ::close(fd);
    return rc == 0;
}

int HexToInt(std::string_view text, int len)
{
    unsigned value = 0;
    for (int i = 0; i < len; ++i) {
        const char c = static_cast<size_t>(i) < text.size() ? text[static_cast<size_t>(i)] : '\0';
        // Each digit shifts the total by four bits: "1A" with len 2 gives 26, while with len 3 the
        // missing third digit counts as 0 and gives 0x1A0 = 416.
        value = (value << 4) + static_cast<unsigned>(HexDigit(c, true));
    }
    return static_cast<int>(value);
}

uint8_t HexByte(std::string_view text)
{
    const int high = text.size() > 0 ? HexDigit(text[0], false) : 0;
    // Upper case only here: "1a" gives 1 * 16 + 0 = 16.
    const int low = text.size() > 1 ? HexDigit(text[1], false) : 0;
    return static_cast<uint8_t>(high * 16 + low);
}

void ReduceFraction(uint32_t& numerator, uint32_t& denominator)
{
    if (numerator == 0 && denominator == 0)
        return;
    uint32_t a = numerator > denominator ? numerator : denominator;
    uint32_t b = numerator > denominator ? denominator : numerator;
    // Euclid on the larger and the smaller value: 6/4 runs 6 % 4 = 2, then 4 % 2 = 0, leaves a = 2
    // and gives 3/2. With one value 0 the loop never runs and a is the other value.
    while (b != 0) {
        const uint32_t r = a % b;
        a = b;
        b = r;
    }
    numerator /= a;
    denominator /= a;
}

} // namespace orv
