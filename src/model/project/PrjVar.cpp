// Variable base of the project model: its use counts and its link to the driver
// parameter item holding its word.
#include "model/project/PrjVar.h"

#include "model/project/DrvParColl.h"
#include "model/project/PrjData.h"

namespace orv {

// The name is cut to kNameMax characters, and the maximum width is read from the current project
// at construction time.
CPrjVar::CPrjVar(std::string_view name, int16_t adr, uint32_t flags, uint8_t setpKind, uint8_t type)
    : m_name(name.substr(0, kNameMax)),
      m_adr(adr),
      m_flags(flags),
      m_setpKind(setpKind),
      m_type(type),
      m_maxWidth(DefaultVarMaxWidth())
{}

void CPrjVar::MarkPlcBits(CDrvParColl*) const {}

void CPrjVar::SetStateTxt(int, const char*) {}

// Width and any kind data are not copied; only the fields the base constructor takes reach the
// clone.
std::unique_ptr<CPrjVar> CPrjVar::Clone(std::string_view name) const
{
    return std::make_unique<CPrjVar>(name, m_adr, m_flags, m_setpKind, m_type);
}

const char* CPrjVar::GetStateTxt(int) const
{
    return nullptr;
}

void CPrjVar::MarkWords(CDrvParColl* items, int words) const
{
    if (!items)
        return;
    // Marks the words at m_adr, m_adr + 1, and so on. With m_adr 100 and words 2, items 100 and
    // 101 get the full mask; missing items and items of other kinds are skipped.
    for (int k = 0; k < words; ++k)
        if (auto* item = items->FindVarItem(static_cast<uint16_t>(m_adr + k)))
            if (item->GetKind() == CDrvParItem::KindVar || item->GetKind() == CDrvParItem::KindMsg)
                item->SetMask(0xFFFF);
}

int CPrjVar::SetName(std::string_view name)
{
    m_name = name.substr(0, kNameMax);
    // The result is the stored length plus one, so a name cut to kNameMax gives kNameMax + 1.
    return static_cast<int>(m_name.size()) + 1;
}

uint8_t DefaultVarMaxWidth()
{
    const CPrjData* prj = CPrjData::GetCurrent();
    return prj ? static_cast<uint8_t>(prj->GetDspWidth()) : 40;
}

} // namespace orv
