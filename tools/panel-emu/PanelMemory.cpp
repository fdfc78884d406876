// Banked panel memory allocated on first write, with the preset bytes a fresh
// panel shows.
#include "PanelMemory.h"

#include "BigEndian.h"

namespace panelemu {

void PanelMemory::SetPresets(uint8_t terminalModule, uint16_t word)
{
    m_terminalModule = terminalModule;
    // Byte 0 of m_word shows at 0xFFFE and byte 1 at 0xFFFF. A bank that is already allocated
    // keeps the preset bytes it copied and does not see a later change made here.
    PutBe16(m_word, word);
}

uint8_t PanelMemory::Preset(uint16_t address, bool& isPreset) const
{
    isPreset = true;
    if (address == kTerminalModuleAddress)
        return m_terminalModule;
    if (address == kPresetWordAddress)
        return m_word[0];
    if (address == kPresetWordAddress + 1)
        return m_word[1];
    isPreset = false;
    // Any address that is not a preset reads as erased memory.
    return 0xFF;
}

uint8_t PanelMemory::Read(uint8_t bank, uint16_t address) const
{
    if (const auto& page = m_banks[bank])
        return (*page)[address];
    // A bank that has not been allocated is read without allocating it, so it shows only presets
    // and 0xFF.
    bool isPreset = false;
    return Preset(address, isPreset);
}

void PanelMemory::Write(uint8_t bank, uint16_t address, uint8_t value)
{
    auto& page = m_banks[bank];
    if (!page) {
        page = std::make_unique<std::vector<uint8_t>>(kBankSize, 0xFF);
        bool isPreset = false;
        // Copies the presets into the new page so they still show after allocation; the write
        // below then overrides one of them when it targets that address.
        for (uint16_t a : {kTerminalModuleAddress, kPresetWordAddress, uint16_t(kPresetWordAddress + 1)})
            (*page)[a] = Preset(a, isPreset);
    }
    (*page)[address] = value;
}

} // namespace panelemu
