// The transfer of a data set to a panel of the 043 family (14, 36, 43, 47,
// 755), and of data set, recipes, driver and firmware to the record the user
// picks on a panel of the 118 family (118, 163, 167).
#pragma once

#include "link/Transmit.h"

#include <array>
#include <cstdint>
#include <optional>

namespace orv {

// Checks that the data set fits the panel, then writes it.
class CTransmit043 : public CTransmit {
public:
    using CTransmit::CTransmit;

    // The transfer over the files the constructor opened; nothing runs
    // after a failed opening.
    StepResult Run();
    // True when the transfer went through; otherwise shows the message.
    bool ReportResult();
    // The record choice of the kept form; false when cancelled.
    bool SelectRecord();

    // The record the user chose.
    uint32_t GetRecord() const { return m_record; }

private:
    StepResult RunDataSet();
    StepResult ReadImageVersions();
    StepResult CheckPanel();
    StepResult CheckTerminalModule(bool bit7Rule);
    StepResult CheckDigits();
    // Set-up, the bank when asked, programming, the display and the image
    // from the start address, up to "POF".
    StepResult WriteImage(bool selectBank, uint16_t start);

    StepResult RezepteTxRX();
    // A recipe file the record's recipe memory cannot hold would run into
    // the next record's recipe bank: it is refused before the panel is
    // touched.
    StepResult CheckRecipeFits();
    // The recipe memory of the record the project's formats give, and
    // whether the recipe file is larger.
    uint32_t RecipeMemory() const;
    bool RecipeTooLarge() const;
    void ReportRecipeFile();
    StepResult MarkDriverFile();
    StepResult CheckInterface();
    StepResult CompareRecipes(StatusBlock& status);
    StepResult WriteRecords(StatusBlock& status);
    // The bank command, "EP0" under the command trace value, the file's
    // name and "PON".
    StepResult OpenBank(uint16_t bank, int fileIndex);
    // The display's clearing, its resend and the title.
    StepResult ShowTitleLine(uint32_t textId);
    StepResult SetUpMemory();

    // The panel's status block, once it was read.
    std::optional<StatusBlock> m_recipeBuffer;
    uint8_t m_recordSelection = 0;
    uint32_t m_record = 0;
    uint8_t m_recipeOption = 0;
};

} // namespace orv
