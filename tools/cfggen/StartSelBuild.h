// The start-selection database the generator builds from the SQL.
#pragma once

#include <functional>
#include <string>

namespace orv {

// Builds "startsel.db" in dir from sql: into a file of this run's own, which
// replaces the old database only once complete. `written` runs between the
// two, where a test stops the generator. False, with the reason in error.
bool BuildStartSelDb(const std::string& sql, const std::string& dir, std::string& error,
                     const std::function<void()>& written = {});

} // namespace orv
