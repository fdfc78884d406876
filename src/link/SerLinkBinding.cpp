// Finds the serial link library beside the executable (or where the environment
// names it) and binds it once for the whole program.
#include "link/SerLinkBinding.h"

#include "model/core/FixedMessages.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "platform/ProgramDirs.h"

#include <filesystem>

namespace orv {

namespace {

// The default file name, joined to the executable's directory when ORVTOOL_SERLINK names no file.
constexpr const char* kDefaultName = "libserlink.so";
// Only the emulated panel's library exports it.
constexpr const char* kEmuSetupName = "orvlink_emu_setup";

// A function-local static, built on first use; every free function below reaches this one binding,
// so binding, unbinding and handing out entry points all act on the same library.
CSerLinkBinding& ProgramBinding()
{
    static CSerLinkBinding binding;
    return binding;
}

} // namespace

bool CSerLinkBinding::Bind(const std::string& absPath)
{
    // Unbinding first resets the flags and pointers before the new open, so a failed open leaves
    // Api() null and never pointers into a closed library.
    Unbind();
    if (!m_lib.Open(absPath)) {
        // The box names only the file; the loader's own error text goes to the log.
        const std::string name = std::filesystem::path(absPath).filename().string();
        ShowMessageText(fixedmsg::kLinkLibMissing, ShownPath(name).c_str());
        LogLine(0, "%s", ShownPath(m_lib.Error()).c_str());
        return false;
    }
    m_api.start = reinterpret_cast<orvlink_start_fn>(m_lib.Symbol("orvlink_start"));
    m_api.end = reinterpret_cast<orvlink_end_fn>(m_lib.Symbol("orvlink_end"));
    m_api.rec = reinterpret_cast<orvlink_rec_fn>(m_lib.Symbol("orvlink_rec"));
    // Each missing export gets its own box, and all three are looked up, so one run reports every
    // missing one.
    if (m_api.start == nullptr)
        ShowMessageText(fixedmsg::kLinkStartMissing);
    if (m_api.end == nullptr)
        ShowMessageText(fixedmsg::kLinkEndMissing);
    if (m_api.rec == nullptr)
        ShowMessageText(fixedmsg::kLinkRecMissing);
    m_complete = m_api.start != nullptr && m_api.end != nullptr && m_api.rec != nullptr;
    // Looked up even when an entry point is missing, but Emulated() also needs m_complete, so it
    // counts only for a complete binding.
    m_emuSetup = reinterpret_cast<EmuSetupFn>(m_lib.Symbol(kEmuSetupName));
    return m_complete;
}

std::string CSerLinkBinding::EmulatedSetup() const
{
    if (!Emulated())
        return {};
    // Emulated() has checked m_emuSetup; a null answer from the library becomes an empty text.
    const char* setup = m_emuSetup();
    return setup ? setup : "";
}

void CSerLinkBinding::Unbind()
{
    m_complete = false;
    m_api = SerLinkApi{};
    m_emuSetup = nullptr;
    m_lib.Close();
}

std::string SerLinkPath()
{
    return PathFromEnv("ORVTOOL_SERLINK", ExecutableDir() + kDefaultName);
}

bool BindSerLink()
{
    return ProgramBinding().Bind(SerLinkPath());
}

void UnbindSerLink()
{
    ProgramBinding().Unbind();
}

const SerLinkApi* GetSerLink()
{
    return ProgramBinding().Api();
}

bool SerLinkEmulated()
{
    return ProgramBinding().Emulated();
}

void LogSerLinkEmulation()
{
    if (SerLinkEmulated())
        LogLine(kLogErrors, "Emulated panel: %s", ShownPath(ProgramBinding().EmulatedSetup()).c_str());
}

} // namespace orv
