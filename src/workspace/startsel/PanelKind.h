// The kind of a panel model, read from the start selection's device type once
// at the query boundary (SelQueries.h) so that no code compares the names.
#pragma once

namespace orv {

enum class PanelKind { Mini, Midi, Plus, Other };

} // namespace orv
