// Builds the 706 family's files with the support builders, patched where
// the link reads fields the builders leave free.
#include "LinkKit.h"

#include "model/project/DrvTable.h"
#include "model/project/SpsPar.h"
#include "support/FktBuilders.h"
#include "tools/cfggen/FwBuilders.h"
#include "support/Image706Builder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orv {

// Linear search over numbers 0 to 77 for the first whose standard file name equals name. A miss
// also returns 0, which the constructor detects by comparing names again.
uint16_t DrvNoOf(const std::string& name)
{
    for (uint16_t n = 0; n < 78; ++n)
        if (name == DrvStdFileName(n))
            return n;
    return 0;
}

std::vector<int> BoxIds(const ScriptedUi& ui)
{
    std::vector<int> ids;
    // Only Box calls, in the order they were made.
    for (const UiCall& call : ui.CallsOf(UiCall::Kind::Box))
        ids.push_back(call.id);
    return ids;
}

std::vector<std::string> OpenedLines(const ScriptedUi& ui)
{
    std::vector<std::string> lines;
    for (const std::string& line : ui.TextsOf(UiCall::Kind::LogAppend))
        if (line.rfind("Open ", 0) == 0)
            lines.push_back(line);
    return lines;
}

// Display lines are entries starting 'D' then a digit from 1 to 4. Those without ">> " or "<< "
// are skipped. Each marked display line opens a section, and the section counts as within when it
// contains fileLine. Commands with the prefix before that section count as before. The walk stops
// at the next marked display line once within is non-zero. Example: W, W, "D1 >> ORV706.FRM", W,
// W, W, "D1 >> ANLAGE1.DRV", W gives before 5 and within 1 for ">> ANLAGE1.DRV".
Span SpanOf(const std::vector<std::string>& log, const std::string& prefix, const std::string& fileLine)
{
    Span span;
    bool in = false;
    for (const std::string& e : log) {
        const bool display = e.size() > 1 && e[0] == 'D' && e[1] >= '1' && e[1] <= '4';
        if (display && e.find(">> ") == std::string::npos && e.find("<< ") == std::string::npos)
            continue;
        if (display) {
            if (span.within > 0)
                break;
            in = e.find(fileLine) != std::string::npos;
        }
        if (e.rfind(prefix, 0) == 0)
            ++(in ? span.within : span.before);
    }
    return span;
}

std::string Fault(const std::string& prefix, const std::string& action, int count, int skip)
{
    // For example, Fault("W", "cut:6", 20, 90) gives "W,20,cut:6,90".
    return prefix + "," + std::to_string(count) + "," + action + "," + std::to_string(skip);
}

void Patch(std::string& bytes, size_t at, const std::string& with)
{
    // Grows with NUL bytes when the patch runs past the end. A 10-byte string patched at 6 with 12
    // bytes becomes 18 bytes, and replace then overwrites in place.
    if (bytes.size() < at + with.size())
        bytes.resize(at + with.size(), '\0');
    bytes.replace(at, with.size(), with);
}

LinkRun RunTransfer(LinkJob job, const TransferFiles& files)
{
    const StepResult result = Transfer(job, files);
    // The job is the by-value copy the step ran on, so the error code and record read here are
    // what that run left. A transfer receives no files.
    return {result, job.error.Code(), job.record, {}};
}

LinkRun RunReadBack(LinkJob job, const ReadBackTarget& target)
{
    const StepResult result = ReadBack(job, target);
    return {result, job.error.Code(), job.record, job.received};
}

// Members are built in declaration order: f before prj, which needs f.workspace, and drv binds to
// prj's driver configuration.
Link706Rig::Link706Rig(uint16_t type, bool withFunction, const std::string& drvFile)
    : prj(LoadedWorld(type).Drv(&f.workspace)), drv(*prj.drvCfg), panelType(type)
{
    drv.SetDrvNo(DrvNoOf(drvFile));
    // A driver without a number of its own is named by the override.
    if (drv.GetDrvFileName() != drvFile) {
        f.workspace.SetDrvOverride(drvFile, true);
        drv.SetDrvNo(kDrvByFileName);
    }
    prj.fkt->SetUsed(withFunction ? 1 : 0);
    prjPath = f.dir.File("ANLAGE1.ORV");
    f.workspace.SetFormFile(f.dir.File("ORV706.FRM"));
    f.workspace.SetPrjDir(f.dir.Path());
    emu.Reset(EmuScenario(type));

    Fw706Image fw;
    firmware = fw.Build();
    // Any type other than 706 gets the 473 base.
    drvEntry.base = type == 706 ? Drv706Entry::kBase706 : Drv706Entry::kBase473;
    drvEntry.drvFile = drvFile;
    drvEntry.kind = "100";
    const CSpsPar& sps = *prj.sps;
    // AK takes the SPS data block, and AL and AM take the first and last SPS address, index 0 and
    // length - 1.
    drvEntry.params = {DrvParamSpec::Number("XY", 1, 0, 9), DrvParamSpec::Number("AK", sps.GetDataBlock(), 0, 255),
                       DrvParamSpec::Number("AL", sps.GetSpsAdr(0), 0, 9999),
                       DrvParamSpec::Number("AM", sps.GetSpsAdr(static_cast<uint16_t>(sps.GetLength() - 1)), 0, 9999)};
    driver = drvEntry.Build().bytes;

    Fkt706File fkt;
    fkt.body = std::string(300, '\x5A');
    function = fkt.Build();
    // Pads to an even length: a 351-byte build grows to 352.
    function.resize(function.size() + function.size() % 2);
    // Bytes 0 and 1 hold the length in 16-bit words, high byte first. For 352 bytes that is 176,
    // stored as 0x00 0xB0.
    Patch(function, 0,
          std::string{static_cast<char>(function.size() / 2 >> 8), static_cast<char>(function.size() / 2 & 0xFF)});
    Patch(function, 46, "FK706100 ");

    Image706Builder builder(type);
    builder.AddSystem(0);
    builder.AddDescription("LINK TEST");
    image = builder.Finish();
    // The image names the project file at offset 6 and the firmware at offset 64.
    Patch(image, 6, "ANLAGE1.ORV ");
    Patch(image, 64, "FW7060105");
}

void Link706Rig::Write()
{
    f.dir.Write("ORV706.FRM", firmware);
    f.dir.Write("ANLAGE1.DRV", driver);
    f.dir.Write("ANLAGE1.BIN", image);
    // The special-function file is written only when the project marks it used.
    if (prj.fkt->IsUsed())
        f.dir.Write("ANLAGE1.FKT", function);
}

LinkRun Link706Rig::Transmit(uint16_t port)
{
    return RunTransfer(Job(panelType, port), Files(panelType));
}

LinkRun Link706Rig::Receive(bool withProject, uint16_t port)
{
    // Without the project the read-back gets an empty target.
    if (!withProject)
        return RunReadBack(Job(panelType, port), {});
    return RunReadBack(Job(panelType, port), {prj.prj.get(), &drv, prj.sps.get(), loadedSource});
}

bool Link706Rig::Exists(const std::string& name) const
{
    return std::filesystem::exists(f.dir.File(name));
}

} // namespace orv
