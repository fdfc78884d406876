// The PLC definitions of a multi-access bus, edited in place in the driver
// configuration; every refusal leaves the definitions as they were.
#include "workspace/forms/DlgSpsDefForm.h"

#include "model/core/CatalogueIds.h"
#include "model/core/CheckedFormat.h"
#include "model/core/LangStrings.h"
#include "model/core/MessageBoxes.h"
#include "model/project/DrvCfg.h"
#include "model/project/DrvTab.h"
#include "model/project/SpsDef.h"
#include "workspace/forms/EditNumber.h"

#include <memory>

namespace orv {

namespace {

size_t SpsDefEditSlot(int id)
{
    // kAdr maps to slot 0 and kSlot to slot 1. Any other id, kRack among them, shares slot 2.
    return id == CDlgSpsDefForm::kAdr ? 0 : id == CDlgSpsDefForm::kSlot ? 1 : 2;
}

} // namespace

std::string CDlgSpsDefForm::LineOf(const CSpsDef& def)
{
    // Also serves as the name of a definition created by OnNew.
    return FormatText("%s%d %d %d %d", LoadLangString(msg::kSPS), def.GetNum(), def.GetAdr(), def.GetSlot(),
                      def.GetRack());
}

void CDlgSpsDefForm::SetCurEntry(const CDrvTabEntry5* entry)
{
    // Must be called before Open, which uses the stored PLC to fill the edits.
    m_entryPlc = entry != nullptr ? std::optional<uint8_t>(entry->GetByte()) : std::nullopt;
}

CSpsDefList* CDlgSpsDefForm::Defs() const
{
    return m_cfg != nullptr ? m_cfg->GetParItems3() : nullptr;
}

CSpsDef* CDlgSpsDefForm::SelectedDef() const
{
    CSpsDefList* defs = Defs();
    return defs != nullptr && m_sel >= 0 && m_sel < defs->GetCount() ? defs->ItemAt(m_sel) : nullptr;
}

const std::string& CDlgSpsDefForm::EditText(int id) const
{
    return m_edits[SpsDefEditSlot(id)];
}

void CDlgSpsDefForm::SetEditText(int id, std::string text)
{
    EditRef(id) = std::move(text);
}

std::string& CDlgSpsDefForm::EditRef(int id)
{
    return m_edits[SpsDefEditSlot(id)];
}

void CDlgSpsDefForm::ShowDef(const CSpsDef& def)
{
    EditRef(kAdr) = std::to_string(def.GetAdr());
    EditRef(kSlot) = std::to_string(def.GetSlot());
    EditRef(kRack) = std::to_string(def.GetRack());
}

void CDlgSpsDefForm::FillLines()
{
    m_lines.clear();
    if (CSpsDefList* defs = Defs())
        for (int i = 0; i < defs->GetCount(); ++i)
            m_lines.push_back(LineOf(*defs->ItemAt(i)));
}

void CDlgSpsDefForm::Open(CDrvCfg* cfg)
{
    m_cfg = cfg;
    m_edits = {};
    m_focus = 0;
    m_newShown = true;
    m_deleteShown = true;
    CSpsDefList* defs = Defs();
    // The edits show the definition of the cross-reference entry's PLC and focus the address,
    // while the selection itself goes to the first line.
    if (defs != nullptr && m_entryPlc.has_value()) {
        if (const CSpsDef* def = defs->FindByNum(*m_entryPlc)) {
            ShowDef(*def);
            m_focus = kAdr;
        }
    }
    FillLines();
    m_sel = m_lines.empty() ? -1 : 0;
}

void CDlgSpsDefForm::OnSelect(int line)
{
    m_focus = 0;
    if (line < 0 || line >= static_cast<int>(m_lines.size()))
        return;
    m_sel = line;
    if (const CSpsDef* def = SelectedDef())
        ShowDef(*def);
}

std::optional<uint16_t> CDlgSpsDefForm::ReadEdit(int id, long max)
{
    const std::optional<long> value = ParseEditNumber(EditText(id));
    // Example: with a max of 3, "4" or "-1" is refused with the range message and the edit gets
    // the focus.
    if (value && *value >= 0 && *value <= max)
        return static_cast<uint16_t>(*value);
    ShowMessage(msg::kEingabewertMussZwischenUndLiegen, 0, static_cast<int>(max));
    m_focus = id;
    return std::nullopt;
}

void CDlgSpsDefForm::OnTake()
{
    m_focus = 0;
    CSpsDef* def = SelectedDef();
    if (def == nullptr)
        return;
    // Address, slot and rack are read in this order, and the first that fails stops the action
    // before anything changes. The rack uses the slot's maximum.
    const auto adr = ReadEdit(kAdr, kMaxAdr);
    if (!adr)
        return;
    const auto slot = ReadEdit(kSlot, kMaxSlot);
    if (!slot)
        return;
    const auto rack = ReadEdit(kRack, kMaxSlot);
    if (!rack)
        return;
    // Unchanged values skip both the duplicate check and the modified flag, but the line is still
    // rebuilt.
    if (*adr != def->GetAdr() || *slot != def->GetSlot() || *rack != def->GetRack()) {
        // The selected definition may keep its own address while its slot or
        // rack changes.
        const CSpsDefList& defs = *Defs();
        for (int i = 0; i < defs.GetCount(); ++i) {
            const CSpsDef* other = defs.ItemAt(i);
            // Only other definitions count as duplicates.
            if (other != def && other->GetAdr() == *adr) {
                ShowMessage(msg::kEintragMitGleicherAdresseIst_16408,
                            other->GetName() != nullptr ? other->GetName() : "");
                m_focus = kAdr;
                return;
            }
        }
        // The number and name are kept; only the address, slot and rack are replaced.
        def->Assign(CSpsDef(def->GetNum(), *adr, *slot, *rack, def->GetName()));
        m_cfg->SetModified(true);
    }
    m_lines[static_cast<size_t>(m_sel)] = LineOf(*def);
}

void CDlgSpsDefForm::OnNew()
{
    m_focus = 0;
    CSpsDefList* defs = Defs();
    if (defs == nullptr)
        return;
    const int num = defs->FirstFreeNum();
    // FirstFreeNum returns 0 when no number is free, and then nothing is added.
    if (num != 0) {
        // A new definition would take address 0, so an existing one with that address is selected
        // instead of adding a duplicate.
        if (const CSpsDef* zero = defs->FindByAdr(0)) {
            ShowMessage(msg::kEintragMitGleicherAdresseIst_16404);
            m_sel = defs->IndexOf(zero);
        } else {
            // Built once only to format its line, which then becomes the name of the definition
            // actually added.
            auto def = std::make_unique<CSpsDef>(static_cast<uint8_t>(num), 0, 0, 0, nullptr);
            const std::string name = LineOf(*def);
            def = std::make_unique<CSpsDef>(static_cast<uint8_t>(num), 0, 0, 0, name.c_str());
            CSpsDef* added = def.get();
            // Only a successful add marks the configuration modified, refills the lines and
            // selects the new definition.
            if (m_cfg->AddParItem3(def.release())) {
                m_cfg->SetModified(true);
                FillLines();
                m_sel = defs->IndexOf(added);
            }
        }
    }
    // New stays shown while fewer than kMaxPlcs definitions exist and a number is free; Delete
    // stays shown while more than one exists.
    m_newShown = defs->GetCount() <= CSpsDefList::kMaxPlcs - 1 && defs->FirstFreeNum() != 0;
    m_deleteShown = defs->GetCount() > 1;
    m_focus = kAdr;
}

void CDlgSpsDefForm::OnDelete()
{
    m_focus = 0;
    CSpsDef* def = SelectedDef();
    if (def == nullptr)
        return;
    // A PLC that a cross-reference entry still uses by its number cannot be deleted.
    if (m_cfg->FindParItem(def->GetNum()) != nullptr) {
        ShowMessage(msg::kSteuerungWirdInDerQuerverweisliste);
        return;
    }
    CSpsDefList& defs = *Defs();
    // At least one definition must remain.
    if (defs.GetCount() < 2) {
        ShowMessage(msg::kKannNichtGeloeschtWerdenEs);
        return;
    }
    defs.Delete(def);
    m_cfg->SetModified(true);
    FillLines();
    m_newShown = true;
    m_deleteShown = defs.GetCount() > 1;
    // After a delete, the selection returns to the first line.
    m_sel = m_lines.empty() ? -1 : 0;
}

} // namespace orv
