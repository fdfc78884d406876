// The one naming rule of the project's companion files.
#include "model/core/PrjFiles.h"

#include "model/core/WorkspaceState.h"
#include "platform/FileLookup.h"

#include <cctype>
#include <filesystem>
#include <string_view>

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

std::string ReadBackSourceName(const std::string& panelName, const std::string& sourceTag)
{
    const std::string_view name = panelName;
    const std::string_view tag = sourceTag;
    if (name.size() > tag.size() && name[name.size() - tag.size() - 1] == '.' &&
        EqualNoCase(name.substr(name.size() - tag.size()), tag))
        return panelName;
    std::string_view stem = name;
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        const std::string_view cut = name.substr(dot + 1);
        if (cut.size() < tag.size() && EqualNoCase(cut, tag.substr(0, cut.size())))
            stem = name.substr(0, dot);
    }
    std::string source(stem);
    source += '.';
    for (const char c : tag)
        source += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return source;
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
