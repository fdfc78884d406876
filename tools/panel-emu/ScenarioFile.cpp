// Loads an emulator scenario from its INI file; a bad value is refused with its
// reason rather than defaulted.
#include "PanelScenario.h"

#include "HexText.h"

#include "platform/FileReplace.h"
#include "platform/IniFile.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace panelemu {

namespace {

constexpr const char* kSection = "Panel";

std::string Get(const std::string& file, const std::string& key)
{
    // An absent key and a key set to an empty value both read as "", and every caller here treats
    // "" as not given.
    return orv::IniGetString(file, kSection, key, "");
}

// Reads a hex key when present; false when present but not a number that fits.
bool GetHex(const std::string& file, const char* key, uint32_t max, uint32_t& value, std::string& error)
{
    const std::string text = Get(file, key);
    if (text.empty())
        return true;
    uint32_t parsed = 0;
    // The message shows the limit in two hex digits for byte fields and four for wider ones, as in
    // "Fieldbus is not a hex number up to FF: 1G0".
    if (!ParseHexNumber(text, parsed) || parsed > max) {
        error = std::string(key) + " is not a hex number up to " + ToHex(max, max > 0xFF ? 4 : 2) + ": " + text;
        return false;
    }
    value = parsed;
    return true;
}

template <typename T>
bool GetHexInto(const std::string& file, const char* key, T& target, std::string& error)
{
    // Starting from the target's current value keeps the scenario default when the key is absent.
    uint32_t value = target;
    // ~T{} cast back to T is the type's largest value: 0xFF for uint8_t and 0xFFFF for uint16_t.
    if (!GetHex(file, key, static_cast<T>(~T{}), value, error))
        return false;
    target = static_cast<T>(value);
    return true;
}

std::string DirectoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // "cfg/panel.ini" gives "cfg/". A path with no slash gives "", so its preload names stay as
    // written and are opened from the working directory.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A stream would throw on a directory, which opens but cannot be read.
bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::string text;
    if (!orv::ReadWholeFile(path, text))
        return false;
    bytes.assign(text.begin(), text.end());
    return true;
}

bool ParsePreload(const std::string& text, const std::string& baseDir, PanelScenario::Preload& preload,
                  std::string& error)
{
    const size_t first = text.find(',');
    // second stays npos when there is no first comma, so the single check below covers a missing
    // first or second comma.
    const size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    uint32_t bank = 0;
    uint32_t address = 0;
    if (second == std::string::npos || !ParseHexNumber(text.substr(0, first), bank) || bank > 0xFF ||
        !ParseHexNumber(text.substr(first + 1, second - first - 1), address) || address > 0xFFFF ||
        second + 1 == text.size()) {
        error = "preload needs <bank>,<address>,<file> in hex: " + text;
        return false;
    }
    std::string file = text.substr(second + 1);
    // Only a path starting with '/' is taken as it stands; any other is joined to the scenario's
    // directory.
    if (file.front() != '/')
        file = baseDir + file;
    preload.bank = static_cast<uint8_t>(bank);
    preload.address = static_cast<uint16_t>(address);
    if (!ReadFile(file, preload.bytes)) {
        error = "cannot read preload file " + file;
        return false;
    }
    // This is the number of bytes from the start address to the end of bank 0xFF. Bank 0xFE at
    // 0xFFF0 leaves 0x20000 - 0xFFF0 = 0x10010 bytes, and a longer file is refused rather than
    // wrapped.
    const size_t room = (0x100 - bank) * size_t{0x10000} - address;
    if (preload.bytes.size() > room) {
        error = "preload runs past the last bank: " + text;
        return false;
    }
    return true;
}

bool LoadRates(const std::string& file, PanelScenario& scenario, std::string& error)
{
    const std::string text = Get(file, "Rates");
    if (text.empty())
        return true;
    // A Rates list that is given replaces both defaults, so any rate left out of it is off.
    scenario.runs115200 = scenario.runs38400 = false;
    size_t begin = 0;
    // The <= runs one more pass after a trailing comma; the empty pieces this and ",," produce are
    // skipped rather than refused.
    while (begin <= text.size()) {
        size_t end = text.find(',', begin);
        if (end == std::string::npos)
            end = text.size();
        const std::string rate = text.substr(begin, end - begin);
        if (rate == "115200")
            scenario.runs115200 = true;
        else if (rate == "38400")
            scenario.runs38400 = true;
        else if (!rate.empty()) {
            error = "Rates lists 115200 and 38400 only: " + text;
            return false;
        }
        begin = end + 1;
    }
    return true;
}

bool LoadModel(const std::string& file, PanelScenario& scenario, std::string& error)
{
    const std::string model = Get(file, "Model");
    if (!model.empty()) {
        unsigned value = 0;
        // from_chars takes only plain decimal digits, and the end check refuses trailing text such
        // as "706x".
        const auto [end, ec] = std::from_chars(model.data(), model.data() + model.size(), value);
        // The range check comes before the cast so that, say, 65550 is not cut to 14 and taken for
        // a known model.
        if (ec != std::errc() || end != model.data() + model.size() || value > 0xFFFF ||
            !KnownModel(static_cast<uint16_t>(value))) {
            error = "unknown Model: " + model;
            return false;
        }
        scenario.model = static_cast<uint16_t>(value);
    }
    const std::string variant = Get(file, "Variant");
    if (variant.size() > 1) {
        error = "Variant is one character: " + variant;
        return false;
    }
    if (!variant.empty())
        scenario.variant = variant[0];
    // Stored even when empty, which leaves the identification to be derived from the model.
    scenario.identification = Get(file, "Identification");
    return GetHexInto(file, "Fieldbus", scenario.fieldbus, error);
}

bool LoadNumbered(const std::string& file, const char* key, const std::function<bool(const std::string&)>& take)
{
    // Keys are read as Preload1, Preload2 and so on, up to the first one that is absent or empty.
    // Any key after a gap in the numbering is never read.
    for (int n = 1;; ++n) {
        const std::string text = Get(file, key + std::to_string(n));
        if (text.empty())
            return true;
        if (!take(text))
            return false;
    }
}

} // namespace

bool LoadScenario(const std::string& iniFile, PanelScenario& scenario, std::string& error)
{
    // A directory opens as a stream and reads as an empty file, which would
    // pass for the default panel.
    std::string text;
    if (!orv::ReadWholeFile(iniFile, text)) {
        error = "cannot read scenario " + iniFile;
        return false;
    }
    // On a failure the scenario keeps whatever the earlier steps set, and error holds the reason
    // of the first failure.
    if (!LoadModel(iniFile, scenario, error) || !LoadRates(iniFile, scenario, error))
        return false;

    const std::string status = Get(iniFile, "Status");
    std::vector<uint8_t> statusBytes;
    if (!status.empty()) {
        // Exactly as many bytes as the status array holds, 16, are required.
        if (!ParseHex(status, statusBytes) || statusBytes.size() != scenario.status.size()) {
            error = "Status is 32 hex digits: " + status;
            return false;
        }
        std::copy(statusBytes.begin(), statusBytes.end(), scenario.status.begin());
    }
    if (const std::string x = Get(iniFile, "XAnswer"); !x.empty())
        scenario.xAnswer = x;
    if (!GetHexInto(iniFile, "TerminalModule", scenario.terminalModule, error) ||
        !GetHexInto(iniFile, "WordFFFE", scenario.presetWord, error) ||
        !GetHexInto(iniFile, "ModuleCode", scenario.moduleCode, error) ||
        !GetHexInto(iniFile, "DataSetFlags", scenario.dataSetFlags, error))
        return false;

    const std::string baseDir = DirectoryOf(iniFile);
    const bool preloadsOk = LoadNumbered(iniFile, "Preload", [&](const std::string& text) {
        PanelScenario::Preload preload;
        if (!ParsePreload(text, baseDir, preload, error))
            return false;
        scenario.preloads.push_back(std::move(preload));
        return true;
    });
    if (!preloadsOk)
        return false;
    // Faults are read last, so a scenario with a bad fault line still returns false after its
    // preloads were already appended.
    return LoadNumbered(iniFile, "Fault", [&](const std::string& text) {
        FaultRule rule;
        if (!ParseFaultRule(text, rule, error))
            return false;
        scenario.faults.push_back(std::move(rule));
        return true;
    });
}

} // namespace panelemu
