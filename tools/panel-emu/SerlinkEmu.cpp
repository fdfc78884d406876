// The emulator library's C exports; nothing thrown inside reaches them, and a
// scenario that fails to load is reported at the first start.
#include "SerlinkEmu.h"

#include "EmuLink.h"
#include "PanelEmulator.h"
#include "PanelScenario.h"

#include "serlink/orvlink.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

namespace {

// The process-wide state behind the exports. link is null only after a failed load or a throw
// during setup, and error then says why.
struct EmulatedLink {
    std::unique_ptr<panelemu::PanelEmulator> panel;
    std::unique_ptr<panelemu::EmuLink> link;
    std::string error;
    // What orvlink_emu_setup answers.
    std::string setup;

    // A scenario that cannot be loaded leaves no link and says why at the
    // first start; nothing it throws may reach the exports.
    EmulatedLink()
    {
        const char* file = std::getenv("ORVTOOL_PANEL_EMU");
        // An unset or empty variable selects the default scenario.
        const std::string named = file && *file ? file : "";
        try {
            panelemu::PanelScenario scenario;
            if (!named.empty() && !panelemu::LoadScenario(named, scenario, error)) {
                setup = error.find(named) == std::string::npos ? named + ": " + error : error;
                return;
            }
            panel = std::make_unique<panelemu::PanelEmulator>(scenario);
            link = std::make_unique<panelemu::EmuLink>(*panel);
            setup = named.empty() ? "default 706 panel, ORVTOOL_PANEL_EMU names no scenario"
                                  : "scenario " + named + ", panel " + std::to_string(scenario.model);
        } catch (const std::exception& e) {
            // Only the link is dropped here, so a panel built before the throw stays visible
            // through orvlink_emu_panel while the link exports report no port.
            link.reset();
            error = std::string("cannot load the scenario: ") + e.what();
            setup = error;
        }
    }
};

EmulatedLink& Emulated()
{
    // Built by whichever export is called first, and the scenario is loaded only then; a
    // function-local static is initialised once, even when threads race to it.
    static EmulatedLink emulated;
    return emulated;
}

} // namespace

extern "C" uint16_t orvlink_start(uint16_t port, uint16_t fast)
{
    try {
        EmulatedLink& e = Emulated();
        if (!e.link) {
            // The reason is printed at every start attempt, since each one finds no link.
            std::printf("Panel emulator: %s\n", e.error.c_str());
            std::fflush(stdout);
            return ORVLINK_NO_PORT;
        }
        return e.link->Start(port, fast);
    } catch (...) {
        return ORVLINK_NO_PORT;
    }
}

extern "C" uint16_t orvlink_rec(char* command, char* answer)
{
    try {
        EmulatedLink& e = Emulated();
        if (!e.link)
            return ORVLINK_NO_PORT;
        return e.link->Rec(command, answer);
    } catch (...) {
        // An exception while exchanging a frame answers ORVLINK_WAIT, whereas the other exports
        // answer ORVLINK_NO_PORT.
        return ORVLINK_WAIT;
    }
}

extern "C" uint16_t orvlink_end(void)
{
    try {
        EmulatedLink& e = Emulated();
        if (!e.link)
            return ORVLINK_NO_PORT;
        return e.link->End();
    } catch (...) {
        return ORVLINK_NO_PORT;
    }
}

extern "C" panelemu::PanelEmulator* orvlink_emu_panel(void)
{
    try {
        return Emulated().panel.get();
    } catch (...) {
        return nullptr;
    }
}

extern "C" const char* orvlink_emu_setup(void)
{
    try {
        // The pointer stays valid for the life of the process, because setup is not changed after
        // construction.
        return Emulated().setup.c_str();
    } catch (...) {
        return "cannot load the scenario";
    }
}
