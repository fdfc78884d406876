// Writes the panel's setting lines, each only where the panel's reader takes it
// and within the range it accepts.
#include "source/writer/SrcPanel.h"

#include "model/project/PrjData.h"
#include "model/project/PrjVar.h"
#include "model/project/PrjVarList.h"
#include "model/project/PanelType.h"
#include "source/reader/SrcRules.h"
#include "source/writer/SrcSink.h"

#include <string>
#include <string_view>

namespace orv {

namespace {

// Both bounds are inclusive.
bool InRange(unsigned value, const SrcRange& range)
{
    return value >= range.lo && value <= range.hi;
}

// An index beyond the table gives an empty field rather than a read past the array.
template <size_t N>
const char* Pick(const char* const (&names)[N], unsigned v)
{
    return v < N ? names[v] : "";
}

// These tables are indexed by the stored setting; for example, baud 3 gives "9600" and parity 1
// gives "EVEN".
const char* const kIfc[] = {"RS232", "TTY"};
const char* const kBaud[] = {"1200", "2400", "4800", "9600", "19200"};
const char* const kParity[] = {"NONE", "EVEN", "ODD"};
const char* const kDataBits[] = {"7", "8"};
const char* const kStopBits[] = {"1", "2"};
const char* const kHandshake[] = {"NO_HANDSHAKE", "XON", "RTS"};
const char* const kDirection[] = {"1TO32", "32TO1"};
// A missing variable or address 0 writes nothing. Any other address, cut to 16 bits, is written
// when in range and logged otherwise.
void WritePosLine(CSrcSink& sink, const CPrjData& prj, const char* varName, const char* keyword, const SrcRange& range)
{
    const CPrjVar* var = prj.GetVarList() ? prj.GetVarList()->FindByName(std::string_view(varName)) : nullptr;
    if (!var || var->GetAdr() == 0)
        return;
    const unsigned adr = static_cast<uint16_t>(var->GetAdr());
    if (InRange(adr, range))
        sink.Printf("%s, %2u\r\n", keyword, adr);
    else
        sink.LeaveOut("%s %u left out: outside %u..%u", keyword, adr, unsigned{range.lo}, unsigned{range.hi});
}

// The basic default is RS232, 9600 baud, EVEN parity, 7 data bits and 2 stop bits. Panels with
// line fields also need handshake RTS, direction 1TO32 and timeout 1 to skip the line. On other
// panels, a refusal is logged only when the settings differ from the default.
void WritePrMode(CSrcSink& sink, const CPrjData& prj, const PanelType& panel)
{
    const bool basicDefault = prj.GetPrnIfc() == 0 && prj.GetPrnBaud() == 3 && prj.GetPrnParity() == 1 &&
                              prj.GetPrnDataBits() == 0 && prj.GetPrnStopBits() == 1;
    if (PrModeHasLineFields(panel)) {
        if (basicDefault && prj.GetPrnHandshake() == 2 && prj.GetPrnDirection() == 0 && prj.GetPrnTimeout() == 1)
            return;
        sink.Separator();
        sink.Printf("%s, %s, %s, %s, %s, %s, %s, %s, %u\r\n\r\n", "PRMODE", Pick(kIfc, prj.GetPrnIfc()),
                    Pick(kBaud, prj.GetPrnBaud()), Pick(kParity, prj.GetPrnParity()),
                    Pick(kDataBits, prj.GetPrnDataBits()), Pick(kStopBits, prj.GetPrnStopBits()),
                    Pick(kHandshake, prj.GetPrnHandshake()), Pick(kDirection, prj.GetPrnDirection()),
                    unsigned{prj.GetPrnTimeout()});
        return;
    }
    if (basicDefault)
        return;
    if (PrModeRefusal(panel) != 0) {
        sink.LeaveOut("PRMODE left out: this panel takes none");
        return;
    }
    sink.Separator();
    sink.Printf("%s, %s, %s, %s, %s, %s\r\n\r\n", "PRMODE", Pick(kIfc, prj.GetPrnIfc()), Pick(kBaud, prj.GetPrnBaud()),
                Pick(kParity, prj.GetPrnParity()), Pick(kDataBits, prj.GetPrnDataBits()),
                Pick(kStopBits, prj.GetPrnStopBits()));
}

} // namespace

// Cycle time 10 and a zero status position are the values that write nothing. Other values are
// written in their own section when in range and logged when outside it.
void WriteSettingLines(CSrcSink& sink, const CPrjData& prj)
{
    if (!sink.Ok())
        return;
    const PanelType panel = prj.GetPanel();
    const unsigned cycle = prj.GetCycleTime();
    if (cycle != 10 && !InRange(cycle, kCycleTimeRange)) {
        sink.LeaveOut("CYCLE_TIME %u left out: outside %u..%u", cycle, unsigned{kCycleTimeRange.lo},
                      unsigned{kCycleTimeRange.hi});
    } else if (cycle != 10) {
        sink.Separator();
        sink.Printf("%s, %2u\r\n\r\n", "CYCLE_TIME", cycle);
    }
    const unsigned prnStatus = prj.GetPrnStatusPos();
    if (prnStatus != 0 && !InRange(prnStatus, kPosPrnStatusRange)) {
        sink.LeaveOut("POS_PRN_STATUS %u left out: outside %u..%u", prnStatus, unsigned{kPosPrnStatusRange.lo},
                      unsigned{kPosPrnStatusRange.hi});
    } else if (prnStatus != 0) {
        sink.Separator();
        sink.Printf("%s, %2u\r\n\r\n", "POS_PRN_STATUS", prnStatus);
    }
    WritePosLine(sink, prj, "[Z24]", "POS_DATE_TIME", kPosDateTimeRange);
    WritePosLine(sink, prj, "[Z25]", "POS_REC_BLOCK", kPosRecBlockRange);
    // Date mode 1 writes US and 2 writes MIL. Any other value writes nothing and logs nothing.
    const uint16_t dmode = prj.GetDateMode();
    if (dmode == 1 || dmode == 2) {
        if (DModeRefusal(panel) != 0) {
            sink.LeaveOut("DMODE left out: this panel takes none");
        } else {
            sink.Separator();
            sink.Printf("%s, %s\r\n\r\n", "DMODE", dmode == 1 ? "US" : "MIL");
        }
    }
    // MSGMODE gets no separator of its own and shares the blank line written next.
    const unsigned msgMode = prj.GetMsgMode();
    if (msgMode != 0 && !InRange(msgMode, kFlagRange))
        sink.LeaveOut("MSGMODE %u left out: outside %u..%u", msgMode, unsigned{kFlagRange.lo}, unsigned{kFlagRange.hi});
    else if (msgMode != 0)
        sink.Printf("%s, %u\r\n", "MSGMODE", msgMode);
    sink.Put("\r\n");
    sink.EndRecord();
    WritePrMode(sink, prj, panel);
    // Each of the eight substitution slots holding a space is unchanged. Every other slot is
    // written with its index and byte; for example, slot 2 holding 0x8E gives "PRCHAR, 2, $8E".
    if (TakesPrinterChars(panel)) {
        bool any = false;
        for (int i = 0; i < 8; ++i)
            any = any || prj.GetPrnSubst(i) != ' ';
        if (any) {
            sink.Separator();
            for (int i = 0; i < 8; ++i)
                if (prj.GetPrnSubst(i) != ' ')
                    sink.Printf("%s, %u, $%02X\r\n", "PRCHAR", static_cast<unsigned>(i), unsigned{prj.GetPrnSubst(i)});
            sink.Put("\r\n");
        }
        const std::string& init = prj.GetPrnInit();
        // "0D0A" is the init string that is not written. Any other string goes out as at most 27
        // "$XY" pairs, so "1B40" gives "$1B$40". An odd final character is dropped by HexPairs.
        if (init != "0D0A") {
            if (init.size() % 2 != 0)
                sink.LeaveOut("PRINIT: the last single character is left out");
            sink.Separator();
            sink.Printf("%s, \"", "PRINIT");
            sink.HexPairs(init, 27);
            sink.Put("\"\r\n\r\n");
        }
    }
    sink.EndRecord();
}

} // namespace orv
