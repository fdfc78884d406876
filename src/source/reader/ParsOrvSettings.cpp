// The setting statements of the project source parser: cycle time, block
// positions, size and mode options, printer parameters and user characters.
#include "source/reader/ParsOrv.h"

#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/project/CharDef.h"
#include "model/project/CharSet.h"
#include "model/core/CheckedFormat.h"
#include "model/project/Fon.h"
#include "model/core/FrameState.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVar.h"
#include "model/project/PrjVarList.h"
#include "model/core/StartSelInfo.h"
#include "source/reader/SrcKeywords.h"

#include <memory>
#include <string>

namespace orv {

namespace {

// On panels with high user codes the user characters start at this code.
constexpr uint16_t kFirst706UserChar = 128;

} // namespace

StepResult CParsOrv::ReadSetting(uint16_t& value, const SrcRange& range, uint16_t xerror)
{
    // The range printed in the error text is the same range that is accepted.
    return ReadSetting(value, range, range, xerror);
}

// xerror 0 selects the generic range message, which shows the shown range rather than the accepted
// one. DoPosDateTime uses this to print kPosDateTimeShown.
StepResult CParsOrv::ReadSetting(uint16_t& value, const SrcRange& range, const SrcRange& shown, uint16_t xerror)
{
    if (!ExpectComma())
        return StepResult::Failed;
    if (GetNum16(value, range.lo, range.hi) == StepResult::Done)
        return StepResult::Done;
    if (xerror != 0)
        return XError(xerror);
    return TextError(CheckedFormat(resErrorText(xerr::kWertebereichErwartet), shown.lo, shown.hi));
}

// The words are tried in the order given, and index becomes the position of the first word that
// matches. For example, "US" in {"EU", "US", "MIL"} gives 1.
StepResult CParsOrv::ReadChoice(std::initializer_list<std::string_view> words, uint8_t& index, uint16_t xerror)
{
    if (!ExpectComma())
        return StepResult::Failed;
    uint8_t i = 0;
    for (const std::string_view word : words) {
        if (ExpectWord(word)) {
            index = i;
            return StepResult::Done;
        }
        ++i;
    }
    return XError(xerror);
}

StepResult CParsOrv::DoCycleTime()
{
    if (!ExpectKeyword("CYCLE_TIME"))
        return StepResult::NotMine;
    // The flag is set only after the value has been read and stored, so a failed first CYCLE_TIME
    // does not block a later one.
    if (m_cycleTimeSeen)
        return XError(xerr::kEineRollierzeitWurdeBereitsAngegeben_577);
    uint16_t value = 0;
    ORV_TRY(ReadSetting(value, kCycleTimeRange, xerr::kWertFuerDieRollierzeit1_578));
    ResetContext();
    m_prj->SetCycleTime(value);
    m_cycleTimeSeen = true;
    return StepResult::Done;
}

StepResult CParsOrv::DoPosPrnStatus()
{
    if (!ExpectKeyword("POS_PRN_STATUS"))
        return StepResult::NotMine;
    uint16_t value = 0;
    ORV_TRY(ReadSetting(value, kPosPrnStatusRange, xerr::kLageDesDruckerwortstatusErwartet30));
    ResetContext();
    m_prj->SetPrnStatusPos(value);
    return StepResult::Done;
}

// The internal variable that tells the panel where the block lies moves to
// the word, and the interface variables of the block are placed there.
void CParsOrv::PlaceBlock(uint16_t first, const char* varName, bool dateTime)
{
    // When the internal variable is absent its address is left alone, but the interface variables
    // are still rebuilt below.
    if (CPrjVar* var = m_prj->GetVarList()->FindByName(std::string_view(varName)))
        var->SetAdr(static_cast<int16_t>(first));
    // The interface variable group the block belongs to, by its catalogue name.
    const CPrjVar* group =
        m_prj->GetKomVarList()->FindByName(ResourceTXT(dateTime ? res::kDatum : res::kRezeptnummerIST));
    // The group's current address is 0 when the group is not found. It is passed along with the
    // new word to the call that rebuilds the block.
    const auto oldFirst = static_cast<uint16_t>(group != nullptr ? group->GetAdr() : 0);
    if (dateTime)
        m_prj->MakeDateTimeVars(first, oldFirst);
    else
        m_prj->MakeRcpNumVars(first, oldFirst);
}

StepResult CParsOrv::DoPosDateTime()
{
    if (!ExpectKeyword("POS_DATE_TIME"))
        return StepResult::NotMine;
    uint16_t value = 0;
    ORV_TRY(ReadSetting(value, kPosDateTimeRange, kPosDateTimeShown, 0));
    ResetContext();
    // The date and time block moves the internal variable named "[Z24]".
    PlaceBlock(value, "[Z24]", true);
    return StepResult::Done;
}

StepResult CParsOrv::DoPosRecBlock()
{
    if (!ExpectKeyword("POS_REC_BLOCK"))
        return StepResult::NotMine;
    uint16_t value = 0;
    ORV_TRY(ReadSetting(value, kPosRecBlockRange, 0));
    ResetContext();
    // The recipe number block moves the internal variable named "[Z25]".
    PlaceBlock(value, "[Z25]", false);
    return StepResult::Done;
}

StepResult CParsOrv::DoDataSize()
{
    if (!ExpectKeyword("DATASIZE"))
        return StepResult::NotMine;
    uint16_t value = 0;
    // kFlagRange with xerror 0 reports a bad value through the generic range text.
    ORV_TRY(ReadSetting(value, kFlagRange, 0));
    m_prj->SetDataSize(value);
    return StepResult::Done;
}

StepResult CParsOrv::DoRecipeSize()
{
    if (!ExpectKeyword("RECIPESIZE"))
        return StepResult::NotMine;
    uint16_t value = 0;
    ORV_TRY(ReadSetting(value, kFlagRange, 0));
    m_prj->SetRcpSize(value);
    return StepResult::Done;
}

StepResult CParsOrv::DoDMode()
{
    if (!ExpectKeyword("DMODE"))
        return StepResult::NotMine;
    // A nonzero id from DModeRefusal refuses the statement on the selected panel before anything
    // is read.
    if (const uint16_t refused = DModeRefusal(Cur()))
        return XError(refused);
    uint8_t mode = 0;
    // The stored mode is the index of the word: EU is 0, US is 1 and MIL is 2.
    ORV_TRY(ReadChoice({"EU", "US", "MIL"}, mode, xerr::kDatumsformatAngabeEUUSOder_586));
    ResetContext();
    m_prj->SetDateMode(mode);
    return StepResult::Done;
}

StepResult CParsOrv::DoMsgMode()
{
    if (!ExpectKeyword("MSGMODE"))
        return StepResult::NotMine;
    uint16_t value = 0;
    ORV_TRY(ReadSetting(value, kFlagRange, xerr::kMeldeanlaufverhalten0Oder1Erwartet));
    m_prj->SetMsgMode(value);
    return StepResult::Done;
}

StepResult CParsOrv::DoPrMode()
{
    if (!ExpectKeyword("PRMODE"))
        return StepResult::NotMine;
    if (const uint16_t refused = PrModeRefusal(Cur()))
        return XError(refused);
    uint8_t ifc = 0;
    uint8_t baud = 0;
    uint8_t parity = 0;
    uint8_t dataBits = 0;
    uint8_t stopBits = 0;
    // All five fields must come in this order. Each ReadChoice has already reported its own error,
    // so only Failed is passed on. The stored values are indexes, so "9600" is stored as 3.
    if (ReadChoice({"RS232", "TTY"}, ifc, xerr::kDruckerSchnittstellenBetriebsartRS232) != StepResult::Done ||
        ReadChoice({"1200", "2400", "4800", "9600", "19200"}, baud, xerr::kDruckerBaudrate120024004800_594) !=
            StepResult::Done ||
        ReadChoice({"NONE", "EVEN", "ODD"}, parity, xerr::kDruckerParitaetNONEEVENOder_595) != StepResult::Done ||
        ReadChoice({"7", "8"}, dataBits, xerr::kDruckerDatenbits7Oder8_596) != StepResult::Done ||
        ReadChoice({"1", "2"}, stopBits, xerr::kDruckerStopbits1Oder2_597) != StepResult::Done)
        return StepResult::Failed;
    // Panels without the line fields print with fixed ones; anything after
    // the stop bits is not read there.
    uint8_t handshake = 1;
    // These defaults are the indexes of XON and 32TO1, with a timeout of 1.
    uint8_t direction = 1;
    uint16_t timeout = 1;
    if (PrModeHasLineFields(Cur())) {
        if (ReadChoice({"NO_HANDSHAKE", "XON", "RTS"}, handshake, xerr::kDruckerHandshakeNOHANDSHAKEXON) !=
                StepResult::Done ||
            ReadChoice({"1TO32", "32TO1"}, direction, xerr::kDruckrichtung1TO32Oder32TO1Erwartet) != StepResult::Done ||
            ReadSetting(timeout, {0, 255}, xerr::kDruckerTimeout0255Erwartet) != StepResult::Done)
            return StepResult::Failed;
    }
    // Nothing is stored until every field has been read, so a failed line leaves the earlier
    // printer settings unchanged.
    m_prj->SetPrnIfc(ifc);
    m_prj->SetPrnBaud(baud);
    m_prj->SetPrnParity(parity);
    m_prj->SetPrnDataBits(dataBits);
    m_prj->SetPrnStopBits(stopBits);
    m_prj->SetPrnHandshake(handshake);
    m_prj->SetPrnDirection(direction);
    m_prj->SetPrnTimeout(timeout);
    return StepResult::Done;
}

StepResult CParsOrv::DoPrChar()
{
    if (!ExpectKeyword("PRCHAR"))
        return StepResult::NotMine;
    // On panels that take no printer characters, the rest of the line is consumed and the
    // statement is accepted without effect.
    if (!TakesPrinterChars(Cur())) {
        Consume(Rest().size());
        return StepResult::Done;
    }
    uint16_t num = 0;
    // Reads the comma after the keyword and a substitution slot from 0 to 7. A second comma and a
    // '$' then come before the hex byte.
    ORV_TRY(ReadSetting(num, {0, 7}, xerr::kZeichennummer07Erwartet_601));
    if (!ExpectComma())
        return StepResult::Failed;
    if (!ExpectChar('$'))
        return SignError('$');
    uint8_t c = 0;
    // The byte must lie between 01 and FF, so 00 is refused.
    if (GetHexByte(c, 1, 255) != StepResult::Done)
        return XError(xerr::kHexWert01FFDes_602);
    m_prj->SetPrnSubst(num, c);
    return StepResult::Done;
}

StepResult CParsOrv::DoPrInit()
{
    if (!ExpectKeyword("PRINIT"))
        return StepResult::NotMine;
    if (!TakesPrinterChars(Cur())) {
        Consume(Rest().size());
        return StepResult::Done;
    }
    if (!ExpectComma())
        return StepResult::Failed;
    std::string hex;
    // The limit passed to ReadHexQuoted is half of kPrnInitMax.
    ORV_TRY(ReadHexQuoted(hex, CPrjData::kPrnInitMax / 2));
    m_prj->SetPrnInit(hex);
    return StepResult::Done;
}

StepResult CParsOrv::DoChar()
{
    if (!ExpectKeyword(kw::kChar))
        return StepResult::NotMine;
    if (!ExpectComma())
        return StepResult::Failed;
    // A panel row flagged with highUserChars takes codes 128 to 255.
    const bool highCodes = Cur().Row() && Cur().Row()->highUserChars;
    uint16_t code = 0;
    bool converted = false;
    if (highCodes) {
        // Codes 0..7 of the other panels become the first user codes.
        if (GetNum16(code, 0, 255) != StepResult::Done || (code > 7 && code < kFirst706UserChar))
            return XError(xerr::kZeichennummer128255Erwartet);
        if (code <= 7) {
            code = static_cast<uint16_t>(code + kFirst706UserChar);
            converted = true;
        }
    } else {
        if (GetNum16(code, 0, 7) != StepResult::Done)
            return XError(xerr::kZeichennummer07Erwartet_601);
        // A repeated code is refused only on the other panels. On high-code panels an earlier
        // definition is replaced at the step below.
        if (m_prj->GetCharDefColl()->FindByCode(code) != nullptr)
            return XError(xerr::kEineDefinitionFuerDiesesZeichen_604);
    }
    CCharDef::Rows rows{};
    // Each row is read after its own comma as a 5-bit pattern from 0 to 31, and the row count
    // comes from CharDefRows for the selected panel.
    for (int r = 0; r < CharDefRows(Cur()); ++r) {
        uint16_t bits = 0;
        ORV_TRY(ReadSetting(bits, {0, 31}, xerr::kMatrixwert031FuerEine_605));
        rows[static_cast<size_t>(r)] = static_cast<uint8_t>(bits);
    }
    // The conversion is noted only after every row has been read, so a line that fails notes
    // nothing.
    if (converted)
        NoteCharsConverted();
    CCharDefColl* defs = m_prj->GetCharDefColl();
    if (CCharDef* old = defs->FindByCode(code))
        m_prj->DelCharDef(old);
    defs->Adopt(std::make_unique<CCharDef>(static_cast<uint8_t>(code), rows));
    // The character set is updated only when one is present.
    if (m_charSet != nullptr)
        m_charSet->SetUserChar(code, rows);
    // Runs after every CHAR statement, once the new glyph is in place.
    RestoreFontGlyphs();
    return StepResult::Done;
}

// The font of the selected panel's family puts its default glyphs back into
// the user-definable places.
void CParsOrv::RestoreFontGlyphs()
{
    const CFrameState* frame = GetMainFrame();
    // Without a frame, a character set or a start selection, nothing is restored.
    if (frame == nullptr || m_charSet == nullptr || frame->GetStartSel() == nullptr)
        return;
    const CStartSelInfo& sel = *frame->GetStartSel();
    // A family with no font loaded leaves the character set as it is.
    if (CFon* fon = frame->GetFon(sel.GetFontFamily()))
        fon->RestoreDefChars(*m_charSet, sel.GetFntNam());
}

} // namespace orv
