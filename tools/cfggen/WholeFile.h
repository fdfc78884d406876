// Files the generator writes whole, so that no reader, concurrent edit or
// second build ever meets a part of one.
#pragma once

#include <string>

namespace orv {

// A fresh empty file beside target, named for this run alone, so that two
// builds writing the same target never share it; empty, with the reason in
// error, when none could be made.
std::string TempBeside(const std::string& target, std::string& error);

// Renames the finished temporary file over target, or removes it on failure.
bool ReplaceWith(const std::string& temp, const std::string& target, std::string& error);

// Writes bytes to a temporary file and renames it over path.
bool WriteWhole(const std::string& path, const std::string& bytes, std::string& error);

} // namespace orv
