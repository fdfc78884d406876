// The rows of the panel table; the one unit allowed to spell panel codes, so
// every other layer asks it.
#include "model/project/PanelTable.h"

#include "model/core/CatalogueIds.h"

namespace orv {

namespace {

// Menu option masks: the 043 and 118 family rows share the first one, and the 706 family rows take
// the second.
constexpr uint16_t kMenus043_118 = 0x30FF;
constexpr uint16_t kMenus706 = 0x303F;

// The firmware levels each panel has firmware of. The 118, 163 and 167 rows share the last list,
// while 755 and the 706 family give none and so get an empty span.
constexpr uint16_t kFirmware014[] = {0, 203};
constexpr uint16_t kFirmware036[] = {0};
constexpr uint16_t kFirmware043[] = {0, 202, 204, 205, 206};
constexpr uint16_t kFirmware047[] = {0, 202, 204, 405, 406, 407, 427};
constexpr uint16_t kFirmware118[] = {201};

// In the order a configured panel id is tried; 755 comes before 706 and
// after its base 47. The rows keep their fields in groups by hand.
// clang-format off
constexpr std::array<PanelRow, 11> kRows = {{
    {.code = 14, .family = Family::F043, .variant = 0, .base = 14,
     .configId = "ORV014", .sourceKeyword = "ORV014_PARAMETER", .simSection = "SIMULATION_ORV014", .name = "ORV 014",
     .columns = 20, .rows = 4, .softkeyRows = 2, .functionKeys = 8,
     .charGroup = CharGroup::Alt, .fktGroup = FktGroup::P014, .drvLibRow = 0,
     .linkId = "OG014", .simDriver = SimDriver::Mini,
     .dataBanks = 2, .simTerminal = true,
     .printer = false, .servo = false, .ownHelp = false, .charRows = 8, .highUserChars = false,
     .varsPerRow = 4, .maxSoftkeyText = 127, .sysHistText = 0, .menuOptions = kMenus043_118,
     .msgItemLow = 15, .msgItemHigh = 15, .firstFreeItem = 30, .textCharFlags = 0x0002,
     .fwLevels = {203, 203, 0, 0, 0, 0, 0}, .firmwares = kFirmware014},
    {.code = 36, .family = Family::F043, .variant = 0, .base = 36,
     .configId = "ORVlight", .sourceKeyword = "ORV036_PARAMETER", .simSection = "SIMULATION_ORVlight", .name = "ORVlight",
     .columns = 40, .rows = 2, .softkeyRows = 1, .functionKeys = 8,
     .charGroup = CharGroup::Alt, .fktGroup = FktGroup::P043, .drvLibRow = 0,
     .linkId = "OG036", .simDriver = SimDriver::Mini,
     .dataBanks = 2, .moduleRule = ModuleRule::Bit7, .moduleId = "ORV523",
     .printer = false, .servo = false, .ownHelp = false, .charRows = 8, .highUserChars = false,
     .varsPerRow = 4, .maxSoftkeyText = 127, .sysHistText = 0, .menuOptions = kMenus043_118,
     .msgItemLow = 15, .msgItemHigh = 15, .firstFreeItem = 30, .textCharFlags = 0x0004,
     .firmwares = kFirmware036},
    {.code = 43, .family = Family::F043, .variant = 0, .base = 43,
     .configId = "ORV043", .sourceKeyword = "ORV043_PARAMETER", .simSection = "SIMULATION_ORV043", .name = "ORV 043",
     .columns = 40, .rows = 2, .softkeyRows = 1, .functionKeys = 8,
     .charGroup = CharGroup::Alt, .fktGroup = FktGroup::P043, .drvLibRow = 0,
     .linkId = "OG043", .simDriver = SimDriver::Mini,
     .dataBanks = 2, .moduleRule = ModuleRule::Bit7, .moduleId = "ORV534", .simTerminal = true,
     .printer = false, .servo = false, .ownHelp = false, .charRows = 8, .highUserChars = false,
     .varsPerRow = 4, .maxSoftkeyText = 127, .sysHistText = 0, .menuOptions = kMenus043_118,
     .msgItemLow = 15, .msgItemHigh = 15, .firstFreeItem = 30, .textCharFlags = 0x0004,
     .fwLevels = {206, 206, 0, 0, 202, 205, 204}, .firmwares = kFirmware043},
    {.code = 47, .family = Family::F043, .variant = 0, .base = 47,
     .configId = "ORV047", .sourceKeyword = "ORV047_PARAMETER", .simSection = "SIMULATION_ORV047", .name = "ORV 047",
     .columns = 40, .rows = 4, .softkeyRows = 2, .functionKeys = 16,
     .charGroup = CharGroup::Alt, .fktGroup = FktGroup::P047, .drvLibRow = 0,
     .linkId = "OG047", .simDriver = SimDriver::Mini,
     .dataBanks = 2, .recordSets = 4, .moduleRule = ModuleRule::Bit0, .moduleId = "ORV537", .simTerminal = true,
     .printerSubst = true,
     .printer = true, .servo = true, .ownHelp = false, .charRows = 8, .highUserChars = false,
     .varsPerRow = 4, .maxSoftkeyText = 127, .sysHistText = 0, .menuOptions = kMenus043_118,
     .msgItemLow = 15, .msgItemHigh = 15, .firstFreeItem = 30, .textCharFlags = 0x0008,
     .fwLevels = {407, 407, 405, 407, 202, 406, 204}, .firmwares = kFirmware047},
    // The variant draws with the INT font; its image takes one firmware
    // level for every feature, which the compiler knows.
    {.code = 755, .family = Family::F043, .variant = 1, .base = 47,
     .configId = "ORV0755", .sourceKeyword = "ORV755_PARAMETER", .simSection = "SIMULATION_ORV047", .name = "ORV 047.2",
     .columns = 40, .rows = 4, .softkeyRows = 2, .functionKeys = 16,
     .charGroup = CharGroup::Int, .fktGroup = FktGroup::P047, .drvLibRow = 0,
     .simDriver = SimDriver::Midi,
     .dataBanks = 2, .moduleId = "ORV537",
     .printerSubst = true,
     .printer = true, .servo = false, .ownHelp = false, .charRows = 8, .highUserChars = false,
     .varsPerRow = 4, .maxSoftkeyText = 127, .sysHistText = 0, .menuOptions = kMenus043_118,
     .msgItemLow = 15, .msgItemHigh = 15, .firstFreeItem = 30, .textCharFlags = 0},
    {.code = 706, .family = Family::F706, .variant = 0, .base = 706,
     .configId = "ORV706", .sourceKeyword = "ORV706_PARAMETER", .simSection = "SIMULATION_ORV706", .name = "ORV 706",
     .columns = 40, .rows = 2, .softkeyRows = 0, .functionKeys = 20,
     .charGroup = CharGroup::F706, .fktGroup = FktGroup::P706, .drvLibRow = 1,
     .frmFile = "ORV706.FRM", .drvBase = 0x5E000,
     .histTexts = true, .timeSwitches = true,
     .clockLowAdr = false, .msgTextOptions = true,
     .printer = true, .servo = false, .ownHelp = true, .charRows = 7, .highUserChars = true,
     .varsPerRow = 8, .maxSoftkeyText = 255, .sysHistText = 1023, .menuOptions = kMenus706,
     .msgItemLow = 41, .msgItemHigh = 41, .firstFreeItem = 49, .textCharFlags = 0,
     .blankRunMax = 15, .systemWord = 6},
    {.code = 473, .family = Family::F706, .variant = 0, .base = 473,
     .configId = "ORV473", .sourceKeyword = "ORV473_PARAMETER", .simSection = "SIMULATION_ORV473", .name = "ORV 473",
     .columns = 40, .rows = 2, .softkeyRows = 0, .functionKeys = 16,
     .charGroup = CharGroup::Alt, .fktGroup = FktGroup::None, .drvLibRow = 2,
     .frmFile = "ORV473.FRM", .drvBase = 0x5B000,
     .simDriver = SimDriver::Pe473,
     .fieldbus = true,
     .printerStatus = true,
     .printer = true, .servo = false, .ownHelp = false, .charRows = 8, .highUserChars = false,
     .varsPerRow = 8, .maxSoftkeyText = 255, .sysHistText = 0, .menuOptions = kMenus706,
     .msgItemLow = 15, .msgItemHigh = 22, .firstFreeItem = 49, .textCharFlags = 0x0040,
     .blankRunMax = 7, .systemWord = 8},
    // 477 shares the firmware form file of 473.
    {.code = 477, .family = Family::F706, .variant = 0, .base = 477,
     .configId = "ORV477", .sourceKeyword = "ORV477_PARAMETER", .simSection = "SIMULATION_ORV477", .name = "ORV 477",
     .columns = 40, .rows = 4, .softkeyRows = 0, .functionKeys = 16,
     .charGroup = CharGroup::Int, .fktGroup = FktGroup::None, .drvLibRow = 3,
     .frmFile = "ORV473.FRM", .drvBase = 0x5B000,
     .fieldbus = true,
     .printerStatus = true,
     .printer = true, .servo = false, .ownHelp = false, .charRows = 8, .highUserChars = false,
     .varsPerRow = 8, .maxSoftkeyText = 255, .sysHistText = 0, .menuOptions = kMenus706,
     .msgItemLow = 15, .msgItemHigh = 22, .firstFreeItem = 49, .textCharFlags = 0x0080,
     .blankRunMax = 7, .systemWord = 8},
    // The plus model of 14: its name is a catalogue text.
    {.code = 118, .family = Family::F118, .variant = 0, .base = 118,
     .configId = "ORV118", .sourceKeyword = "ORV118_PARAMETER", .simSection = "SIMULATION_ORV118", .name = "ORV 014plus",
     .nameText = 27,
     .columns = 20, .rows = 4, .softkeyRows = 2, .functionKeys = 8,
     .charGroup = CharGroup::Int, .fktGroup = FktGroup::P014, .drvLibRow = 4,
     .frmFile = "ORV118.FRM",
     .linkId = "OG118", .simDriver = SimDriver::Mini,
     .dataBanks = 2, .moduleId = "ORV537", .plusName = "ORV 014plus",
     .printerSubst = true,
     .printer = true, .servo = false, .ownHelp = false, .charRows = 8, .highUserChars = false,
     .varsPerRow = 4, .maxSoftkeyText = 127, .sysHistText = 0, .menuOptions = kMenus043_118,
     .msgItemLow = 15, .msgItemHigh = 22, .firstFreeItem = 36, .textCharFlags = 0x0100,
     .firmwares = kFirmware118},
    {.code = 163, .family = Family::F118, .variant = 0, .base = 163,
     .configId = "ORV163", .sourceKeyword = "ORV163_PARAMETER", .simSection = "SIMULATION_ORV163", .name = "ORV 163",
     .columns = 40, .rows = 2, .softkeyRows = 1, .functionKeys = 8,
     .charGroup = CharGroup::Int, .fktGroup = FktGroup::P043, .drvLibRow = 4,
     .frmFile = "ORV163.FRM",
     .linkId = "OG163", .simDriver = SimDriver::Mini,
     .dataBanks = 2, .moduleId = "ORV537", .plusName = "ORV 043plus",
     .printerSubst = true,
     .printer = true, .servo = false, .ownHelp = false, .charRows = 8, .highUserChars = false,
     .varsPerRow = 4, .maxSoftkeyText = 127, .sysHistText = 0, .menuOptions = kMenus043_118,
     .msgItemLow = 15, .msgItemHigh = 22, .firstFreeItem = 36, .textCharFlags = 0x0200,
     .firmwares = kFirmware118},
    {.code = 167, .family = Family::F118, .variant = 0, .base = 167,
     .configId = "ORV167", .sourceKeyword = "ORV167_PARAMETER", .simSection = "SIMULATION_ORV167", .name = "ORV 167",
     .columns = 40, .rows = 4, .softkeyRows = 2, .functionKeys = 16,
     .charGroup = CharGroup::Int, .fktGroup = FktGroup::P047, .drvLibRow = 4,
     .frmFile = "ORV167.FRM",
     .linkId = "OG167", .simDriver = SimDriver::Mini,
     .dataBanks = 6, .moduleId = "ORV537", .plusName = "ORV 047plus", .largeRecipeMemory = true,
     .printerSubst = true,
     .printer = true, .servo = true, .ownHelp = false, .charRows = 8, .highUserChars = false,
     .varsPerRow = 4, .maxSoftkeyText = 127, .sysHistText = 0, .menuOptions = kMenus043_118,
     .msgItemLow = 15, .msgItemHigh = 22, .firstFreeItem = 36, .textCharFlags = 0x0400,
     .firmwares = kFirmware118},
}};
// clang-format on

constexpr uint32_t kStudioReadBack = msg::kUmRueckzulesenBitteORVstudioVerwenden;
// Message ids for panels this program does not program. Each such firmware id row takes a
// read-back and a transfer message that name the same tool: the studio pair for the OG7xx and EG
// ids, the TEQ pair for the TG ids.
constexpr uint32_t kStudioTransfer = msg::kZurProgrammierungBitteORVstudioVerwenden;
constexpr uint32_t kTeqReadBack = msg::kUmRueckzulesenBitteAufTEQ;
constexpr uint32_t kTeqTransfer = msg::kZurProgrammierungBitteTEQPROVerwenden;

// The read-back and the transfer spell the names apart ("ORV724" and
// "ORV 724"); what the user reads stays as each direction has it.
constexpr FirmwareIdRow kFirmwareIds[] = {
    {"OG014", 14, ReadBackKind::F043, "ORV 014", "ORV014"},
    {.id = "OG036",
     .code = 36,
     .readBack = ReadBackKind::F043,
     .readBackName = "ORVlight",
     .transferName = "ORVlight",
     .refusedName = "ORV523"},
    {.id = "OG043",
     .code = 43,
     .readBack = ReadBackKind::F043,
     .readBackName = "ORV 043",
     .transferName = "ORV 043",
     .refusedName = "ORV534"},
    {.id = "OG047",
     .code = 47,
     .readBack = ReadBackKind::F043,
     .readBackName = "ORV 047",
     .transferName = "ORV 047",
     .variantName = "ORV 047.2",
     .refusedName = "ORV537"},
    {"OG706", 706, ReadBackKind::F706, "ORV 706", "ORV 706"},
    {"OG742", 706, ReadBackKind::F706, nullptr, nullptr},
    {"OG473", 473, ReadBackKind::F706, "ORV 473", "ORV 473"},
    {"OG477", 477, ReadBackKind::F706, "ORV 477", "ORV 477"},
    {"OG118", 118, ReadBackKind::F118, nullptr, nullptr, res::kORV014plus_27},
    {"OG163", 163, ReadBackKind::F118, "ORV 163", "ORV 043plus"},
    {"OG167", 167, ReadBackKind::F118, "ORV 167", "ORV 047plus"},
    {"OG724", 0, ReadBackKind::None, "ORV724", "ORV 724", 0, nullptr, kStudioReadBack, kStudioTransfer},
    {"OG753", 0, ReadBackKind::None, "ORV753", "ORV 753", 0, nullptr, kStudioReadBack, kStudioTransfer},
    {"OG75C", 0, ReadBackKind::None, "ORV753c", "ORV 753c", 0, nullptr, kStudioReadBack, kStudioTransfer},
    {"EG753", 0, ReadBackKind::None, "ORV753e", "ORV 753e", 0, nullptr, kStudioReadBack, kStudioTransfer},
    {"TG210", 0, ReadBackKind::None, "TEQ210", "TEQ 210", 0, nullptr, kTeqReadBack, kTeqTransfer},
    {"TG310", 0, ReadBackKind::None, "TEQ310", "TEQ 310", 0, nullptr, kTeqReadBack, kTeqTransfer},
    {"TG330", 0, ReadBackKind::None, "TEQ330", "TEQ 330", 0, nullptr, kTeqReadBack, kTeqTransfer},
};

// The row of each code, -1 for a code of no panel: a compile asks for its
// panel by the thousand, and an index costs no scan. The first row of a code
// wins, as a scan in the rows' order would answer.
constexpr uint16_t kHighestCode = [] {
    // The largest code in the rows sizes the index at compile time. With these rows it is 755, so
    // the index has 756 slots, and a new row with a higher code grows it by itself.
    uint16_t highest = 0;
    for (const PanelRow& row : kRows)
        highest = row.code > highest ? row.code : highest;
    return highest;
}();

// A row's place is stored as int8_t so that -1 can mark a code of no panel, which limits the table
// to 127 rows.
static_assert(kRows.size() <= 127, "a row's place must fit the index's signed bytes");
constexpr std::array<int8_t, kHighestCode + 1> kRowOfCode = [] {
    std::array<int8_t, kHighestCode + 1> rowOf{};
    // Every code between the panels, such as 15..35, starts out with no row.
    rowOf.fill(-1);
    // The rows are walked from last to first, so an earlier row writes last and keeps the slot
    // when two rows share a code.
    for (size_t i = kRows.size(); i-- > 0;)
        rowOf[kRows[i].code] = static_cast<int8_t>(i);
    return rowOf;
}();

} // namespace

std::span<const PanelRow> PanelRows()
{
    // The span views the constant table, which lives as long as the program.
    return kRows;
}

const PanelRow* FindPanel(uint16_t code)
{
    // A lookup costs one bounds check and one index read. Codes past the highest one, 756..65535
    // here, fall outside the index and give null, as does a slot still at -1.
    if (code >= kRowOfCode.size() || kRowOfCode[code] < 0)
        return nullptr;
    return &kRows[static_cast<size_t>(kRowOfCode[code])];
}

const PanelRow* FindPanelById(int32_t id)
{
    // The range is checked before the cast because the cast would wrap: 65583 would become 47 and
    // find the 047 row.
    return id >= 0 && id <= 0xFFFF ? FindPanel(static_cast<uint16_t>(id)) : nullptr;
}

HeldPanel HeldPanelOf(uint16_t fileCode)
{
    // For 755 the row's base and variant give {47, true}, and for 47 they give {47, false}. A code
    // of no panel, such as 999, comes back as {999, false}.
    const PanelRow* row = FindPanel(fileCode);
    if (!row)
        return {fileCode, false};
    return {row->base, row->variant != 0};
}

uint16_t FileCodeOf(uint16_t code, bool variant)
{
    // Without the variant flag the project's code is already the file's code.
    if (!variant)
        return code;
    // This scans for a variant row whose base is the code, taking the first in table order: 47
    // with the flag gives 755.
    for (const PanelRow& row : kRows)
        if (row.base == code && row.variant != 0)
            return row.code;
    // A code with no variant row, such as 43, stays as it is even when the flag is set.
    return code;
}

bool HasVariant(uint16_t code)
{
    // This is true only when some variant row has the code as its base. It is true for 47 and
    // false for 755 itself, since no row has base 755.
    return FileCodeOf(code, true) != code;
}

DrvFamily DrvFamilyOf(Family family)
{
    // The 118 family has no format of its own and falls to the 043 entry format together with the
    // 043 family.
    return family == Family::F706 ? DrvFamily::F706 : DrvFamily::F043;
}

const FirmwareIdRow* FindFirmwareId(std::string_view answer)
{
    // substr never throws here. An answer shorter than five characters is compared whole and
    // matches no row, since every id in the table has five characters.
    const std::string_view id = answer.substr(0, 5);
    // The first match in table order wins. Several ids can lead to one panel type: "OG742" is
    // programmed as the 706.
    for (const FirmwareIdRow& row : kFirmwareIds)
        if (id == row.id)
            return &row;
    return nullptr;
}

PanelMemory PanelMemoryOf(const PanelRow& row, bool smallData, bool recipeSized)
{
    // Sizes in bytes. The 043 family's figures depend only on the family, and 706's likewise,
    // while the 118 family's also depend on the two flags and on the row's recipe memory.
    constexpr uint32_t kMem32k = 32766;
    constexpr uint32_t kMem64k = 65535;
    constexpr uint32_t kMem128k = 131070;
    constexpr uint32_t kRcp4k = 4096;
    constexpr uint32_t kRcp4kSmall = 4094;
    constexpr uint32_t kRcp8k = 8190;
    constexpr uint32_t kRcp10k = 10238;
    switch (row.family) {
    case Family::F043:
        // Both flags are ignored here: every 043 family panel gets 32766 data and 4096 recipe
        // bytes.
        return {kMem32k, kRcp4k};
    case Family::F118:
        // Without a recipe size, the data is 32766 for the small format and 65535 otherwise. The
        // recipe part is 32766 with the larger recipe memory and 8190 otherwise. A 163 not in the
        // small format gets {65535, 8190}, a 167 gets {65535, 32766}.
        if (!recipeSized)
            return {smallData ? kMem32k : kMem64k, row.largeRecipeMemory ? kMem32k : kRcp8k};
        // With a recipe size, the small data format gives {32766, 4094} whatever the row's recipe
        // memory.
        if (smallData)
            return {kMem32k, kRcp4kSmall};
        // With a recipe size and normal data, a 167 gets {65535, 10238}, and a 118 or 163 gets
        // {65535, 8190}.
        return {kMem64k, row.largeRecipeMemory ? kRcp10k : kRcp8k};
    case Family::F706:
        // The flags are ignored for the 706 family: 131070 data and 4096 recipe bytes.
        return {kMem128k, kRcp4k};
    }
    // Reached only for a Family value outside the three enumerators, which gives no memory at all.
    return {0, 0};
}

} // namespace orv
