// The statements a panel type refuses, each refusal naming the panel in its
// message: one table of them beside the panel table, so that no other file
// of the reader spells a panel code.
#pragma once

#include "model/project/PanelType.h"

#include <cstdint>

namespace orv {

// What a panel may refuse: the header line it expects, and the statements
// it does not take.
enum class Refused : uint8_t {
    Header,    // the line where the panel's header keyword is missing
    DefOpText, // DEF_OP_TEXT
    DefText,   // DEF_MSG_TEXT and DEF_REC_TEXT
    HistText,  // history texts
    PrnText,   // printer texts
    HText,     // HTEXT rows
    DMode,     // DMODE
    PrMode,    // PRMODE
};

// The xerror by which the panel refuses; 0 where it takes the statement.
uint16_t PanelRefusal(Refused what, const PanelType& panel);

} // namespace orv
