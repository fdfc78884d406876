// Writes the driver file in memory and replaces it whole, so a failure leaves
// the file as it was.
#include "image/drv/DrvWriter.h"

#include "image/codec/BeReader.h"
#include "image/codec/CheckWord.h"
#include "image/drv/DrvChain.h"
#include "image/drv/DrvLayout.h"
#include "image/drv/DrvXref.h"
#include "image/codec/FileFields.h"
#include "image/codec/ImageBuffer.h"
#include "image/codec/ReadWhole.h"
#include "model/core/CatalogueIds.h"
#include "model/project/DrvCfg.h"
#include "model/core/MessageBoxes.h"
#include "model/project/PrjBundle.h"
#include "model/project/PrjData.h"
#include "model/project/PrjVar.h"
#include "model/project/PrjVarList.h"
#include "platform/FileReplace.h"

#include <algorithm>

namespace orv {

namespace {

// The module name passed to ReadWholeInput with the read of the driver file.
constexpr const char* kDrvWriterModule = "Drvorv";

} // namespace

// With no project data the device type stays 706. With no driver configuration Ready() is false,
// so every later step does nothing and CheckError returns true. A failed read sets error 5, which
// stops every later step through Ready().
CDrvWriter::CDrvWriter(const std::string& path, PrjBundle& bundle, DrvFamily family) : m_family(family), m_path(path)
{
    m_cfg = bundle.drvCfg;
    if (bundle.prjData)
        m_devType = bundle.prjData->GetDevType();
    if (!ReadWholeInput(path, m_bytes, kDrvWriterModule))
        Fail();
}

// The check word is stamped before writing. A failure of either step, or of the replacement, sets
// error 5.
void CDrvWriter::Save(bool checkWord)
{
    if (!Ready())
        return;
    ImageBuffer file(m_bytes);
    // Replaced whole: a failure leaves the file as it was.
    if ((checkWord && !StampCheckWord(file)) || !orv::WriteFileReplacing(m_path, file.Bytes()))
        Fail();
}

// Only error 5 is shown and cleared. Any other code stays set, so it can still be read through
// GetError.
bool CDrvWriter::CheckError()
{
    if (!m_error.Failed())
        return true;
    if (m_error.Code() == kErrFile) {
        ShowMessage(msg::kTreiberdateiKonnteNichtGeaendertWerden);
        m_error.Clear();
    }
    return false;
}

// The entry starts at offset 0. The 706 family counts its length word in 2-byte units, so a length
// of 100 gives 200 bytes; the 043 family counts bytes.
DrvEntry CDrvWriter::Entry()
{
    BeReader file(m_bytes);
    const uint16_t length = file.U16(drvlayout::kLength);
    const int32_t bytes = m_family == DrvFamily::F706 ? 2 * int32_t{length} : int32_t{length};
    return DrvEntry(m_bytes, m_family, 0, bytes, m_devType);
}

// The name is the copy name of the configuration's driver path, padded to the file-name field
// width with pad.
void CDrvWriter::WriteCopyName(int32_t offset, char pad)
{
    if (!Ready())
        return;
    if (Entry().PutBlock(offset, PadField(CopyNameOf(m_cfg->GetDrvPath()), kFileNameField, pad)) != StepResult::Done)
        Fail();
}

// Each chain element is matched by name to a parameter of the same type; elements without such a
// parameter are passed over. A number is written only inside its [lower, upper] bounds, e.g.
// bounds 1..10 leave a value of 12 unwritten. A choice is written only up to its highest value. A
// failed read or write clears ok, and a cleared ok fails the writer once the walk returns.
void CDrvWriter::WriteParams()
{
    if (!Ready())
        return;
    const CPrjVarList* vars = m_cfg->GetParList6();
    if (!vars)
        return;
    const DrvEntry entry = Entry();
    bool ok = true;
    const StepResult walked = WalkDrvChain(entry, [&](const DrvElement& element) {
        const CPrjVar* var = vars->FindByName(element.name);
        if (!var || var->GetType() != element.type)
            return true;
        const uint32_t value = static_cast<uint32_t>(var->GetExtWord1());
        bool fits = false;
        if (element.type == DrvElement::kNumber) {
            DrvNumber n;
            ok = ReadDrvNumber(entry, element, n) == StepResult::Done;
            fits = n.lower <= value && value <= n.upper;
        } else if (element.type == DrvElement::kChoice) {
            uint16_t highest = 0;
            ok = ReadDrvHighest(entry, element, highest) == StepResult::Done;
            fits = value <= highest;
        }
        if (ok && fits)
            ok = WriteDrvSetting(entry, element, value) == StepResult::Done;
        return ok;
    });
    if (walked != StepResult::Done || !ok)
        Fail();
}

void CDrvWriter::WriteTables(int32_t x)
{
    if (Ready() && WriteXref(Entry(), x, *m_cfg) != StepResult::Done)
        Fail();
}

CDrvWriter706::CDrvWriter706(const std::string& path, PrjBundle& bundle) : CDrvWriter(path, bundle, DrvFamily::F706) {}

// The copy name is padded with zero bytes here. NotMine from LocateXref means the entry has no
// block, so the tables are skipped without an error; only Failed sets one.
void CDrvWriter706::Update()
{
    if (!Ready())
        return;
    WriteCopyName(drvlayout::k706.copyNameAt, '\0');
    WriteParams();
    if (Ready() && Cfg().GetFlag(CDrvCfg::kFlagXref)) {
        int32_t x = 0;
        const StepResult located = LocateXref(Entry(), x);
        if (located == StepResult::Failed)
            Fail();
        else if (located == StepResult::Done)
            WriteTables(x);
    }
    Save(true);
}

CDrvWriter043::CDrvWriter043(const std::string& path, PrjBundle& bundle, LocalClock clock)
    : CDrvWriter(path, bundle, DrvFamily::F043), m_clock(std::move(clock))
{}

// The change time and date are stamped only when the configuration counts changes. Without a
// clock, a zeroed std::tm is encoded. The copy name is padded with blanks. The tables also need a
// parameter list, and any locate result other than Done fails the update. The file is saved
// without a check word.
void CDrvWriter043::Update()
{
    if (!Ready())
        return;
    if (Cfg().GetModCount() != 0) {
        const std::tm now = m_clock ? m_clock() : std::tm{};
        const DrvEntry entry = Entry();
        if (entry.PutWord(drvlayout::k043ChangeTime, EncodeDosTime(now)) != StepResult::Done ||
            entry.PutWord(drvlayout::k043ChangeDate, EncodeDosDate(now)) != StepResult::Done)
            Fail();
    }
    WriteCopyName(drvlayout::k043.copyNameAt, ' ');
    WriteParams();
    if (Ready() && Cfg().GetParList6() && Cfg().GetFlag(CDrvCfg::kFlagXref)) {
        int32_t x = 0;
        if (LocateXref(Entry(), x) != StepResult::Done)
            Fail();
        else
            WriteTables(x);
    }
    Save(false);
}

} // namespace orv
