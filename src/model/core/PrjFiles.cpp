// The one naming rule of the project's companion files.
#include "model/core/PrjFiles.h"

#include "model/core/WorkspaceState.h"
#include "platform/FileLookup.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace orv {

namespace {

std::string CompanionOf(const std::filesystem::path& src, const std::string& tag)
{
    // The directory keeps its trailing '/', or is empty for a bare name, so dir + name forms the
    // fallback path.
    const std::string dir = src.has_parent_path() ? src.parent_path().string() + "/" : std::string();
    const std::string name = CompanionName(src.string(), tag);
    // The lookup ignores case, so with tag "bak" the source "proj/a.src" can resolve to an
    // existing "proj/A.BAK"; without a match the name is returned as built.
    if (auto found = orv::FindPathNoCase(dir.empty() ? std::string("./") : dir, name))
        return *found;
    return dir + name;
}

// The extension of a path's file name without its dot; empty without one.
std::string TagOf(const std::string& path)
{
    const std::string ext = std::filesystem::path(path).filename().extension().string();
    return ext.empty() ? ext : ext.substr(1);
}

} // namespace

std::string CompanionName(const std::string& source, const std::string& tag)
{
    // stem drops only the last extension and the directory: "dir/a.b.src" with tag "bak" gives
    // "a.b.bak".
    return std::filesystem::path(source).stem().string() + "." + tag;
}

std::string ReadBackSourceName(const std::string& panelName, const std::string& sourceTag)
{
    const std::string_view name = panelName;
    const std::string_view tag = sourceTag;
    // A name already ending in '.' plus the tag, in any case, is kept as it is: "x.src" with tag
    // "SRC".
    if (name.size() > tag.size() && name[name.size() - tag.size() - 1] == '.' &&
        EqualNoCase(name.substr(name.size() - tag.size()), tag))
        return panelName;
    std::string_view stem = name;
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        const std::string_view cut = name.substr(dot + 1);
        // An extension that is a shorter prefix of the tag counts as a cut-off tag and is dropped:
        // "x.sr" becomes "x.src", while "x.abc" becomes "x.abc.src".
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
    // An empty source leaves every name as PrjFiles defaults it.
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

std::string SourceFileFor(const std::string& given, const std::string& sourceTag)
{
    // Only a matching extension is left alone; any other stays and the tag is appended after it,
    // so "a.txt" with "SRC" gives "a.txt.src".
    if (EqualNoCase(TagOf(given), sourceTag))
        return given;
    std::string source = given + '.';
    for (const char c : sourceTag)
        source += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return source;
}

std::string SourceSharingCompanions(const std::string& source)
{
    const std::filesystem::path src(source);
    const std::string name = src.filename().string();
    const std::filesystem::path dir = src.has_parent_path() ? src.parent_path() : std::filesystem::path(".");
    // The first in byte order, as the case-blind lookup finds it.
    std::string other;
    std::error_code ec;
    // An unreadable directory or an iteration error ends the scan and returns what was found so
    // far, possibly nothing.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        // Skips the source itself, names that differ other than by case, and names after the
        // current pick in byte order; with "A.SRC" and "a.SRC" beside "a.src", "A.SRC" is kept
        // since 'A' sorts before 'a'.
        if (entry == name || !EqualNoCase(entry, name) || (!other.empty() && other < entry))
            continue;
        std::error_code fileEc;
        if (it->is_regular_file(fileEc))
            other = entry;
    }
    return other.empty() ? other : (dir / other).string();
}

bool HasCompanionTag(const std::string& path, const FileTags& tags)
{
    const std::string tag = TagOf(path);
    const std::array<const std::string*, 8> companions{&tags.backup,   &tags.oldSyntax, &tags.compile, &tags.driver,
                                                       &tags.function, &tags.printer,   &tags.debug,   &tags.recipe};
    for (const std::string* companion : companions)
        if (!tag.empty() && EqualNoCase(tag, *companion))
            return true;
    return false;
}

} // namespace orv
