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

} // namespace orv
