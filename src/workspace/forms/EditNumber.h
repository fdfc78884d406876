// How the PLC dialogs read a number typed into an edit.
#pragma once

#include <optional>
#include <string_view>

namespace orv {

// The one reader of a number typed into a form: a decimal number with an
// optional sign, blanks around it allowed, read in full; nothing for an
// empty text, a lone sign, any other character or a value beyond eighteen
// digits, so that the caller's range check refuses it.
std::optional<long> ParseEditNumber(std::string_view text);

} // namespace orv
