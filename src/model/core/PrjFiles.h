// The project's files as one value: its source and the companions named
// after it. Every layer that needs one of them reads it here instead of
// forming a name of its own.
#pragma once

#include <string>

namespace orv {

struct FileTags;

// Empty members: a project without a source has no files.
struct PrjFiles {
    std::string source;
    std::string backup;
    std::string image;
    std::string driver;
    std::string function;
    std::string recipe;
    std::string trace;

    bool operator==(const PrjFiles&) const = default;
};

// Each companion lies beside the source and bears its stem with the file
// type's tag as extension, or is the file there whose name differs from that
// only in case: projects written on case-blind systems keep their names.
PrjFiles MakePrjFiles(const std::string& source, const FileTags& tags);
// The name the rule gives a companion, without folder or case lookup: the
// name the panel and the compile report show, whatever the disk holds.
std::string CompanionName(const std::string& source, const std::string& tag);
// The source file name of a project read back, from the name the panel
// holds. The panel keeps 12 characters of the name, which a longer one loses
// inside or before its extension ("anlage118.or"): a name that ends in the
// source tag stays as it is, any other becomes its stem and the tag in lower
// case, where the stem leaves out a cut start of the tag after the last dot.
std::string ReadBackSourceName(const std::string& panelName, const std::string& sourceTag);

// The guards of the rule. A source and its companions are different files,
// and each source has companions of its own, only while every source's name
// ends in the source tag and no two sources of a directory differ in case
// alone (the companions are found without regard to case).

// The source a name the user gives a project stands for: the name itself
// when it ends in the source tag (any case), otherwise the name with the tag
// appended in lower case ("abc.BIN" -> "abc.BIN.orv", "demo043.orvX" ->
// "demo043.orvX.orv").
std::string SourceFileFor(const std::string& given, const std::string& sourceTag);
// The file beside the source whose name differs from the source's in case
// alone ("X.ORV" beside "X.orv"): the two would share every companion.
// Empty when there is none.
std::string SourceSharingCompanions(const std::string& source);
// The file's extension is one of the companions' tags (any case): the file
// is never a project's source.
bool HasCompanionTag(const std::string& path, const FileTags& tags);

} // namespace orv
