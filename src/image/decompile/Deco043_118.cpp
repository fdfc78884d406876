// Shared 043/118 family decoding of the signature, printer block, description, user
// characters and cycle time.
#include "image/decompile/Deco043_118.h"
#include "image/compile/CompParts.h"
#include "image/codec/ImgLayout.h"

#include "model/project/CharDef.h"
#include "model/core/Log.h"
#include "model/project/PrjData.h"

#include <array>

namespace orv {

CDeco043_118::CDeco043_118(const DecompileFiles& files, PrjBundle& bundle, DecompileJob& job, const char* module,
                           bool is118Family)
    : CDeco(files, bundle, job, module), m_is118Family(is118Family)
{
    // The steps start from no signature, the old format and an open text area end.
    ResetFrontEnd();
}

bool CDeco043_118::HasProject()
{
    // All three objects are needed; a missing one gives kErrRead.
    if (m_prj != nullptr && m_sps != nullptr && m_charSet != nullptr)
        return true;
    SetError(kErrRead);
    return false;
}

void CDeco043_118::StepFailed(const char* failure)
{
    // Every step's failure becomes kErrRead, whatever error the step itself left, with its text
    // logged at error level.
    SetError(kErrRead);
    LogLine(kLogErrors, "%s", failure);
}

StepResult CDeco043_118::CheckSignatureStep()
{
    ORV_TRY(CheckSignature());
    // Only the 118 family takes the dword variable setting from the mask.
    if (m_is118Family && BitTest(static_cast<int>(imglayout::kBFlagDWordVars)))
        m_prj->SetDWordVars(1);
    return StepResult::Done;
}

StepResult CDeco043_118::TextAreaEndStep()
{
    return FindTextAreaEnd(!m_is118Family);
}

StepResult CDeco043_118::DecodePrinter()
{
    uint16_t p = 0;
    ORV_TRY(ReadWord(imglayout::kHdrPrinter, p));
    // A printer pointer of 0 means no printer block, which succeeds.
    if (p == 0)
        return StepResult::Done;
    std::array<uint16_t, 8> w{};
    for (size_t i = 0; i < w.size(); ++i)
        ORV_TRY(ReadWord(p + 2u * static_cast<uint32_t>(i), w[i]));
    m_prj->SetPrnTimeout(w[0]);
    // Of each word after the timeout, only the low byte is kept.
    m_prj->SetPrnIfc(static_cast<uint8_t>(w[1]));
    m_prj->SetPrnHandshake(static_cast<uint8_t>(w[2]));
    m_prj->SetPrnDirection(static_cast<uint8_t>(w[3]));
    m_prj->SetPrnBaud(static_cast<uint8_t>(w[4]));
    m_prj->SetPrnDataBits(static_cast<uint8_t>(w[5]));
    m_prj->SetPrnStopBits(static_cast<uint8_t>(w[6]));
    m_prj->SetPrnParity(static_cast<uint8_t>(w[7]));
    uint8_t n = 0;
    ORV_TRY(ReadByte(p + 16u, n));
    // Clipping the count byte to kPrnInitMax keeps the read inside init; a count of 0 reads
    // nothing.
    if (n > imglayout::kPrnInitMax)
        n = imglayout::kPrnInitMax;
    char init[imglayout::kPrnInitMax];
    ORV_TRY(ReadBlock(p + 17u, init, n));
    m_prj->SetPrnInit(HexDigits(std::string_view(init, n)));
    for (int i = 0; i < 8; ++i) {
        uint8_t c = 0;
        // The eight substitution bytes follow the 16-byte init area, at p + 33.
        ORV_TRY(ReadByte(p + 33u + static_cast<uint32_t>(i), c));
        m_prj->SetPrnSubst(i, c);
    }
    return StepResult::Done;
}

StepResult CDeco043_118::DecodeDescription()
{
    uint16_t at = 0;
    ORV_TRY(ReadWord(imglayout::kHdrDescr, at));
    if (at == 0)
        return StepResult::Done;
    std::string text;
    ORV_TRY(ReadString(at, 1023, text));
    m_prj->SetDescr(text);
    return StepResult::Done;
}

StepResult CDeco043_118::DecodeChars()
{
    for (uint8_t code = 0; code <= imglayout::kAUserCharMax; ++code) {
        CCharDef::Rows rows{};
        ORV_TRY(ReadBlock(imglayout::UserCharRow(code, 0), rows.data(), CCharDef::kRows));
        bool empty = true;
        // An all-zero pattern counts as undefined and makes no definition.
        for (uint8_t r : rows)
            empty = empty && r == 0;
        if (empty)
            continue;
        auto def = std::make_unique<CCharDef>(code, rows);
        const int index = m_prj->InsCharDef(std::move(def));
        // A definition the collection refuses ends the step as a failure.
        ORV_TRY(Taken(m_prj->GetCharDefColl(), index));
    }
    return StepResult::Done;
}

StepResult CDeco043_118::DecodeCycleTime()
{
    uint8_t value = 0;
    ORV_TRY(ReadByte(imglayout::kHdrCycleTime, value));
    // The byte is stored as read.
    m_prj->SetCycleTime(value);
    return StepResult::Done;
}

} // namespace orv
