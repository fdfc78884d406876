// Builds the shipped configuration from the SQL in the repository:
// cfggen SCHEMA.sql CONTENT.sql PROGDIR [OUTDIR...]; each directory gets
// "startsel.db", the program directory also CFG/ORV/ made from it.
#include "tools/cfggen/ShippedFiles.h"
#include "tools/cfggen/StartSelBuild.h"
#include "workspace/startsel/SelDb.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace orv;

namespace {

bool ReadText(const char* path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::stringstream buf;
    buf << in.rdbuf();
    text = buf.str();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: cfggen SCHEMA.sql CONTENT.sql OUTDIR...\n");
        return 2;
    }
    std::string schema;
    std::string content;
    if (!ReadText(argv[1], schema) || !ReadText(argv[2], content)) {
        std::fprintf(stderr, "cfggen: cannot read the SQL\n");
        return 1;
    }
    // One transaction: the file is written once, the same way each run.
    const std::string sql = "BEGIN;\n" + schema + content + "COMMIT;\n";
    std::string error;
    for (int i = 3; i < argc; ++i) {
        if (!orv::BuildStartSelDb(sql, argv[i], error)) {
            std::fprintf(stderr, "cfggen: %s\n", error.c_str());
            return 1;
        }
    }
    orv::CSelDb db;
    const std::string dir = std::string(argv[3]) + "/";
    if (!db.Open(dir + "startsel.db"))
        return 1;
    if (!orv::WriteShippedFiles(db, dir, error)) {
        std::fprintf(stderr, "cfggen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
