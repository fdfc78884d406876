// Decodes a 118 family first image with its date/time and recipe blocks through
// the shared 043/118 family decoders.
#include "image/decompile/Deco118.h"
#include "image/drv/DrvLayout.h"
#include "image/codec/ImgLayout.h"

#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/core/Log.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVar.h"
#include "model/project/PrjVarList.h"

namespace orv {

namespace {

constexpr const char* kDeco118Module = "Deco_orv";

constexpr uint16_t kDrvNameSize = 12;
constexpr uint16_t kDrvVersionSize = 9;

// Date modes 1 (US) and 2 (MIL); 0 is the default.
constexpr uint16_t kDateModeMax = 2;
// The weekday names show two characters.
constexpr uint8_t kWeekdayWidth = 2;

} // namespace

// If the shared base construction has already failed, nothing is read. Otherwise Guarded wraps
// both stages, and the data set is decoded only when reading the driver's parameters left no
// error.
CDeco118::CDeco118(const DecompileFiles& files, PrjBundle& bundle, DecompileJob& job)
    : CDeco043_118(files, bundle, job, kDeco118Module, true)
{
    if (Failed())
        return;
    Guarded([this] {
        ReadDriver();
        if (!Failed())
            DecodeDataSet();
    });
}

void CDeco118::ReadDriver()
{
    DecoFile drv(DrvPath(), kDeco118Module);
    // The extra zero byte keeps the name terminated even when all twelve bytes are used, so the
    // blank cutting and the log line below stay inside the buffer.
    char name[kDrvNameSize + 1] = {};
    char version[kDrvVersionSize] = {};
    uint16_t parPtr = 0;
    if (!drv.IsOpen() || !drv.Read(drvlayout::k043.fileNameAt, name, kDrvNameSize) ||
        !drv.Read(drvlayout::k043.versionAt, version, kDrvVersionSize) || !drv.Word(drvlayout::k043ParPtr, parPtr)) {
        SetError(kErrDrv);
        return;
    }
    // Each blank becomes a terminator, so a blank-padded name such as "ABC" followed by nine
    // blanks logs as "ABC"; a blank inside the name also cuts it there.
    for (char& c : name)
        if (c == ' ')
            c = '\0';
    // Only version bytes 5 to 8 are shown, with a dot before the last one: if they are '0', '1',
    // '2' and '3', the log shows "012.3".
    const char shown[] = {version[5], version[6], version[7], '.', version[8], '\0'};
    LogLine(kLogInfo, "DECOMPILE -> %s %s", name, shown);
    // The word before the pointed-at place holds the block's offset; a
    // pointer below 2 points before the file.
    uint16_t block = 0;
    // Both a pointer below 2 and an unreadable word end the driver read with kErrDrv, and no
    // parameters are restored.
    if (parPtr < 2 || !drv.Word(parPtr - 2u, block)) {
        SetError(kErrDrv);
        return;
    }
    // A failure is kept in the error slot, which the caller reads.
    static_cast<void>(ReadDrvParams(drv.Reader(), block, kErrDrv));
}

// Without a project nothing is decoded and no error is set. Each step is paired with the message
// RunSteps gets for it; the header signature check and the search for the text area's end are
// listed before every section decoder.
void CDeco118::DecodeDataSet()
{
    if (!HasProject())
        return;
    RunSteps<CDeco118>({
        {&CDeco118::CheckSignatureStep, "Error decompileDatensatzKopf"},
        {&CDeco118::TextAreaEndStep, "Error ermittleMaxTextAdresse"},
        {&CDeco118::DecodePrinter, "decompileDruckerParameter"},
        {&CDeco118::DecodeDescription, "Error decompileBeschreibung"},
        {&CDeco118::DecodeVars, "Error decompileVariable ();"},
        {&CDeco118::DecodeSkActs, "Error decompileSoftkeyAktionen ();"},
        {&CDeco118::DecodeSkTexts, "Error decompileSoftkeytexte ();"},
        {&CDeco118::DecodeOpTexts, "Error decompileBedientexte ();"},
        {&CDeco118::DecodeMsgTexts, "Error decompileMeldetexte ();"},
        {&CDeco118::DecodeRcpTexts, "Error decompileRezepttexte ();"},
        {&CDeco118::DecodeHelpTexts, "Error decompileHilfstexte ();"},
        {&CDeco118::DecodeMenus, "Error decompileMenues ();"},
        {&CDeco118::DecodeChars, "Error decompileZeichenDefinition ();"},
        {&CDeco118::DecodeCycleTime, "Error decompileZeitVereinbarung ();"},
        {&CDeco118::DecodeClock, "Error decompileUhrzeitDatum ();"},
        {&CDeco118::DecodeRcpBlock, "Error decompileRezeptBlock ();"},
    });
}

// A missing variable is skipped without error. The group's old first address is read before the
// new variables are made, so MakeDateTimeVars or MakeRcpNumVars gets both the new and the old
// first word; with no interface list or no matching group, the old address passed is 0.
void CDeco118::PlaceBlock(const char* varName, uint16_t first, bool dateTime)
{
    if (CPrjVar* var = FindVar(varName))
        var->SetAdr(static_cast<int16_t>(first));
    // The interface variable group the block belongs to, by its catalogue name.
    const CPrjKomVarList* groups = m_prj->GetKomVarList();
    const CPrjVar* group =
        groups != nullptr ? groups->FindByName(ResourceTXT(dateTime ? res::kDatum : res::kRezeptnummerIST)) : nullptr;
    const auto oldFirst = static_cast<uint16_t>(group != nullptr ? group->GetAdr() : 0);
    if (dateTime)
        m_prj->MakeDateTimeVars(first, oldFirst);
    else
        m_prj->MakeRcpNumVars(first, oldFirst);
}

// A block pointer of 0 means the image has no date/time block; the weekday names are still read.
// Within a block, the first word is the first address of the date/time variables and the next word
// is the date mode.
StepResult CDeco118::DecodeClock()
{
    uint16_t block = 0;
    ORV_TRY(ReadWord(imglayout::kBDateBlock, block));
    if (block != 0) {
        uint16_t first = 0;
        uint16_t mode = 0;
        if (ReadWord(block, first) != StepResult::Done || ReadWord(block + 2u, mode) != StepResult::Done)
            return StepResult::Failed;
        PlaceBlock("[Z24]", first, true);
        // A mode above kDateModeMax, such as 3, leaves the project's current date mode unchanged.
        if (mode <= kDateModeMax)
            m_prj->SetDateMode(mode);
    }
    // The set weekday keeps its own maximum width and shows two
    // characters; the current weekday takes two as its maximum.
    struct Names {
        const char* var;
        uint32_t slots;
        bool keepsMaxWidth;
    };
    const Names lists[] = {{"[Z21]", imglayout::kBWeekdays1, true}, {"[Z22]", imglayout::kBWeekdays2, false}};
    // A weekday list whose variable the project lacks is skipped, and none of its names are read.
    for (const Names& list : lists) {
        CPrjVar* var = FindVar(list.var);
        if (var == nullptr)
            continue;
        // The width is read before any state text is stored; the set weekday writes this value
        // back after each name.
        const uint8_t maxWidth = var->GetMaxWidth();
        for (int i = 0; i < imglayout::kBWeekdays; ++i) {
            std::string text;
            // Each name lies kBWeekdaySlot bytes after the previous one: with a slot size s, the
            // third name (i = 2) is read at slots + 2s.
            ORV_TRY(ReadCounted(list.slots + imglayout::kBWeekdaySlot * static_cast<uint32_t>(i), text));
            var->SetStateTxt(i, text.c_str());
            Count(DecoKind::VarTexts);
            if (list.keepsMaxWidth) {
                var->SetMaxWidth(maxWidth);
                var->SetWidth(kWeekdayWidth);
            } else {
                var->SetMaxWidth(kWeekdayWidth);
            }
        }
    }
    return StepResult::Done;
}

// A pointer of 0 means there is no recipe block, which is no error. Otherwise only the block's
// first word, the first address of the recipe-number variables, is used.
StepResult CDeco118::DecodeRcpBlock()
{
    uint16_t block = 0;
    ORV_TRY(ReadWord(imglayout::kBRcpBlock, block));
    if (block == 0)
        return StepResult::Done;
    uint16_t first = 0;
    ORV_TRY(ReadWord(block, first));
    PlaceBlock("[Z25]", first, false);
    return StepResult::Done;
}

} // namespace orv
