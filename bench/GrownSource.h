// A project source of a given length with the real mix of a 706 project:
// the round-trip golden's own records, its variables and texts repeated
// under new names and numbers.
#pragma once

#include <string>

namespace orv {

// rt706.orv grown to lines lines: copies of its variables (with their state
// texts) follow its variables, copies of its operator, message and history
// texts follow those, each copy naming the copied variables. Empty when the
// golden cannot be read or is longer than lines already.
std::string GrownRt706(int lines);

} // namespace orv
