// The one naming rule of the project's companion files.
#include "model/core/PrjFiles.h"

#include "model/core/WorkspaceState.h"
#include "platform/FileLookup.h"

#include <filesystem>

namespace orv {

namespace {

std::string CompanionOf(const std::filesystem::path& src, const std::string& tag)
{
    const std::string dir = src.has_parent_path() ? src.parent_path().string() + "/" : std::string();
    const std::string name = CompanionName(src.string(), tag);
    if (auto found = orv::FindPathNoCase(dir.empty() ? std::string("./") : dir, name))
        return *found;
    return dir + name;
}

} // namespace

std::string CompanionName(const std::string& source, const std::string& tag)
{
    return std::filesystem::path(source).stem().string() + "." + tag;
}

PrjFiles MakePrjFiles(const std::string& source, const FileTags& tags)
{
    PrjFiles files;
    if (source.empty())
        return files;
    const std::filesystem::path src(source);
    files.source = source;
    files.backup = CompanionOf(src, tags.backup);
    files.image = CompanionOf(src, tags.compile);
    files.driver = CompanionOf(src, tags.driver);
    files.function = CompanionOf(src, tags.function);
    files.recipe = CompanionOf(src, tags.recipe);
    files.trace = CompanionOf(src, tags.debug);
    return files;
}

} // namespace orv
