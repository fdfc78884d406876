// Builds the start-selection database whole, then puts it in place.
#include "tools/cfggen/StartSelBuild.h"

#include "tools/cfggen/WholeFile.h"
#include "workspace/startsel/SelDb.h"

#include <cstdio>
#include <filesystem>

namespace orv {

// Creates dir, builds the database in a temporary file beside startsel.db, calls written, then
// renames the file over the target; if the script fails, the temporary file is removed and its
// path is put in front of the error.
bool BuildStartSelDb(const std::string& sql, const std::string& dir, std::string& error,
                     const std::function<void()>& written)
{
    // If the directory cannot be made, TempBeside fails to create its file and reports the error.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string target = (std::filesystem::path(dir) / "startsel.db").string();
    const std::string temp = TempBeside(target, error);
    if (temp.empty())
        return false;
    {
        // The database object lives only in this block, so it is destroyed before written runs and
        // before the rename.
        CSelDb db;
        if (!db.Create(temp) || !db.ExecScript(sql, &error)) {
            error = temp + ": " + error;
            std::remove(temp.c_str());
            return false;
        }
    }
    if (written)
        written();
    return ReplaceWith(temp, target, error);
}

} // namespace orv
