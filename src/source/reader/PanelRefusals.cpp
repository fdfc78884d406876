// The refusals by panel code; the reader's one table that spells panel codes
// beside the panel table itself.
#include "source/reader/PanelRefusals.h"

#include "model/core/CatalogueIds.h"
#include "model/project/PanelTable.h"

namespace orv {

namespace {

// One refusal: the statement kind, the panel code it applies to, and the xerror it reports.
// Several rows may share a kind and a panel, so the table's order decides which one answers.
struct PanelRefusalRow {
    // Compared for equality with the kind PanelRefusal is asked about; rows of any other kind are
    // passed over without testing the panel.
    Refused what;
    // A panel code as FindPanel and PanelType::Is take it. For rows other than Header whose code
    // the panel table puts in the 118 family, it stands for every panel of that family.
    uint16_t panel;
    // The catalogue error number handed back to the caller. StepHeader passes it on to XError, so
    // it is the number the parse ends with.
    uint16_t xerror;
};

// Rows of a statement in the order they are tried: 755 before its base 47.
constexpr PanelRefusalRow kPanelRefusals[] = {
    {Refused::Header, 14, xerr::kSchluesselwortORV014PARAMETERErwartet},
    {Refused::Header, 36, xerr::kSchluesselwortAEOderORVlightPARAMETER_425},
    {Refused::Header, 43, xerr::kSchluesselwortAEOderORV043PARAMETER_426},
    {Refused::Header, 755, xerr::kSchluesselwortORV755PARAMETERErwartet},
    {Refused::Header, 47, xerr::kSchluesselwortORV047PARAMETERErwartet},
    {Refused::Header, 118, xerr::kSchluesselwortORV118PARAMETERErwartet},
    {Refused::Header, 163, xerr::kSchluesselwortORV163PARAMETERErwartet},
    {Refused::Header, 167, xerr::kSchluesselwortORV167PARAMETERErwartet},
    {Refused::Header, 473, xerr::kSchluesselwortORV473PARAMETERErwartet},
    {Refused::Header, 477, xerr::kSchluesselwortORV477PARAMETERErwartet},
    {Refused::Header, 706, xerr::kSchluesselwortORV706PARAMETERErwartet},

    {Refused::DefOpText, 14, xerr::kFuerORV014KeineDEFAULT_503},
    {Refused::DefOpText, 36, xerr::kFuerORVlightKeineDEFAULTTexte_504},
    {Refused::DefOpText, 43, xerr::kFuerORV043KeineDEFAULT_505},
    {Refused::DefOpText, 755, xerr::kFuerORV0472Keine_507},
    {Refused::DefOpText, 47, xerr::kFuerORV047KeineDEFAULT_506},
    {Refused::DefOpText, 118, xerr::kFuerORVplusKeineDEFAULTTexte},

    {Refused::DefText, 14, xerr::kFuerORV014KeineDEFAULT_503},
    {Refused::DefText, 36, xerr::kFuerORVlightKeineDEFAULTTexte_504},
    {Refused::DefText, 43, xerr::kFuerORV043KeineDEFAULT_505},
    {Refused::DefText, 47, xerr::kFuerORV047KeineDEFAULT_506},
    {Refused::DefText, 118, xerr::kFuerORVplusKeineDEFAULTTexte},

    {Refused::HistText, 14, xerr::kFuerORV014KeineHistorytexte},
    {Refused::HistText, 36, xerr::kFuerORVlightKeineHistorytexteMoeglich},
    {Refused::HistText, 43, xerr::kFuerORV043KeineHistorytexte},
    {Refused::HistText, 47, xerr::kFuerORV047KeineHistorytexte},
    {Refused::HistText, 118, xerr::kFuerKeineHistorytexteMoeglich},
    {Refused::HistText, 473, xerr::kFuerORV473KeineHistorytexte},
    {Refused::HistText, 477, xerr::kFuerORV473KeineHistorytexte},

    {Refused::PrnText, 14, xerr::kFuerORV014KeineDruckertexte_550},
    {Refused::PrnText, 36, xerr::kFuerORVlightKeineDruckertexteMoeglich_551},
    {Refused::PrnText, 43, xerr::kFuerORV043KeineDruckertexte_552},
    {Refused::PrnText, 47, xerr::kFuerORV047KeineDruckertexte_553},
    {Refused::PrnText, 118, xerr::kFuerORVKeineDruckertexteMoeglich},

    {Refused::HText, 14, xerr::kFuerORV014KeineHistorytexte},
    {Refused::HText, 36, xerr::kFuerORVlightKeineHistorytexteMoeglich},
    {Refused::HText, 43, xerr::kFuerORV043KeineHistorytexte},
    {Refused::HText, 755, xerr::kFuerORV0472Keine_543},
    {Refused::HText, 47, xerr::kFuerORV047KeineHistorytexte},
    {Refused::HText, 118, xerr::kFuerKeineHistorytexteMoeglich},
    {Refused::HText, 473, xerr::kFuerORV473KeineHistorytexte},
    {Refused::HText, 477, xerr::kFuerORV477KeineHistorytexte},

    {Refused::DMode, 14, xerr::kFuerORV014KeineDatumsformat_580},
    {Refused::DMode, 36, xerr::kFuerORVlightKeineDatumsformatAngabe_581},
    {Refused::DMode, 43, xerr::kFuerORV043KeineDatumsformat_582},
    {Refused::DMode, 47, xerr::kFuerORV047KeineDatumsformat_583},
    {Refused::DMode, 473, xerr::kFuerORV473ORV477},
    {Refused::DMode, 477, xerr::kFuerORV473ORV477},

    {Refused::PrMode, 14, xerr::kFuerORV014KeineDrucker_588},
    {Refused::PrMode, 36, xerr::kFuerORVlightKeineDrucker_589},
    {Refused::PrMode, 43, xerr::kFuerORV043KeineDrucker_590},
};

// The 118 family shares the refusals of a statement, so that its lead panel
// stands for all three; a missing header names each panel of it.
bool Matches(const PanelRefusalRow& row, const PanelType& panel)
{
    // FindPanel may give null for a code the panel table lacks. The row then falls back to the
    // exact Is test below instead of a family test.
    const PanelRow* facts = FindPanel(row.panel);
    // Header rows never take the family path. A header asked for on a family member other than 118
    // finds only its own row, or none, rather than 118's message.
    if (row.what != Refused::Header && facts && facts->family == Family::F118)
        return panel.InFamily(Family::F118);
    return panel.Is(row.panel);
}

} // namespace

// The search is linear and the first row matching both kind and panel wins. A panel matched by its
// own row and by its base's row therefore gets whichever stands earlier in the table.
uint16_t PanelRefusal(Refused what, const PanelType& panel)
{
    // The table is walked anew on every call; only rows of the asked kind reach Matches.
    for (const PanelRefusalRow& row : kPanelRefusals)
        if (row.what == what && Matches(row, panel))
            return row.xerror;
    // No row refuses this kind for this panel. Callers read 0 as acceptance: StepHeader, for one,
    // then takes the line as the header and moves on to BEGIN.
    return 0;
}

} // namespace orv
