// Decides whether the program may start with its arguments and copies them
// before the toolkit takes its own options out.
#include "workspace/frame/CommandLine.h"

#include <sys/stat.h>

namespace orv {

namespace {

bool IsSet(const char* value)
{
    return value != nullptr && *value != '\0';
}

} // namespace

std::string MissingDisplayMessage(const std::vector<std::string>& args, const char* qpaPlatform, const char* display,
                                  const char* waylandDisplay)
{
    // A "-platform" anywhere in the arguments counts, even when it is another option's value.
    for (const std::string& arg : args)
        if (arg == "-platform" || arg == "--platform")
            return {};
    // One nonempty value among the three is enough.
    if (IsSet(qpaPlatform) || IsSet(display) || IsSet(waylandDisplay))
        return {};
    return "orvtool: no display to show its window on; run it under xvfb-run (xvfb-run -a orvtool) "
           "or without a window with QT_QPA_PLATFORM=offscreen";
}

std::string CommandLineRefusal(const std::vector<std::string>& args)
{
    // Only an absolute first argument is checked; no arguments or a relative path pass.
    if (args.empty() || args.front().empty() || args.front().front() != '/')
        return {};
    const std::string& path = args.front();
    struct stat st {};
    // Every stat failure reads as "not found". Files that are not directories pass.
    if (::stat(path.c_str(), &st) != 0)
        return "orvtool: " + path + ": Datei nicht gefunden";
    if (S_ISDIR(st.st_mode))
        return "orvtool: " + path + " ist ein Verzeichnis, keine Projektdatei";
    return {};
}

bool CommandLineAllowsStart(const std::vector<std::string>& args)
{
    return CommandLineRefusal(args).empty();
}

std::vector<std::string> CopyArguments(int argc, char** argv)
{
    std::vector<std::string> args;
    // Skips argv[0] and stops at the first null entry, even before argc; a null argv gives no
    // arguments.
    for (int i = 1; i < argc && argv != nullptr && argv[i] != nullptr; ++i)
        args.emplace_back(argv[i]);
    return args;
}

} // namespace orv
