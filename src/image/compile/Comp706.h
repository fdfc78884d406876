// The 706 family project compiler (panels 473, 477, 706).
#pragma once

#include "image/codec/ImgRecord.h"
#include "image/compile/Comp.h"
#include "model/core/StepResult.h"

#include <cstdint>
#include <string>

namespace orv {

class CObj;
class CTxtRowBase;
struct PanelRow;

// The compiler of the 706 family panels (473, 477, 706). The constructor runs
// the whole compile for CompileImage; the job tells the outcome.
class CComp706 : public CComp {
public:
    CComp706(const PrjBundle& bundle, CompileJob& job);

private:
    // How one numbered text list is written.
    struct ListLayout {
        uint32_t headerSlot;
        Counter texts;
        Counter rows;
        bool printer;
        bool helpRange; // the template's range words are 0 and 0xFFFF
        bool logsVars;  // ordinary variables in its rows set feature bit 62
        // Its entries carry an attribute word (the message lists); the
        // others write 0 without asking each entry for its kind.
        bool carriesAttr;
    };

    void Compile();
    StepResult WriteHeader();
    StepResult WriteUserChars();
    StepResult WriteSharedTexts();
    StepResult WriteVars();
    StepResult WriteVar(CPrjVar& var);
    StepResult VarTail(const CPrjVar& var, ImgRecord& rec);
    StepResult ScaledTail(const CPrjVar& var, bool isSigned, ImgRecord& rec);
    StepResult StateTexts(const CPrjVar& var, int last, ImgRecord& rec);
    StepResult WriteOpTexts();
    StepResult WriteMsgTexts();
    StepResult WriteHistTexts();
    StepResult WriteHlpTexts();
    StepResult WriteSkTxts();
    StepResult WriteSkActs();
    StepResult WriteOpPrnTexts();
    StepResult WriteMsgPrnTexts();
    StepResult WriteMnus();
    StepResult WriteMnu(CPrjMnu& menu, uint32_t tableAt);
    StepResult WriteTimers();
    StepResult WriteSystem();
    StepResult WriteDescr();
    StepResult Finish();

    // Nothing for an empty list or none (null).
    template <class List>
    StepResult WriteTxtList(const List* list, const ListLayout& layout);
    // A text list's header: range words of the template, a dword per number;
    // its address, or 0 on failure.
    template <class List>
    uint32_t WriteListHeader(const List& list, uint32_t headerSlot, bool helpRange);
    // The entry's attribute word, row count and rows; its address or 0.
    template <class Entry>
    uint32_t WriteTxtEntry(const Entry& entry, const ListLayout& layout);
    // A row's record (lengths, fields, packed characters) onto rec.
    void EncodeRow(const CTxtRowBase& row, const ListLayout& layout, ImgRecord& rec);
    // A table of highest + 1 and a dword per number; its address or 0.
    uint32_t WriteNumTable(int32_t highest, uint32_t headerSlot);

    uint8_t MaxBlankCount() const;

    // The panel's row, looked up once: the steps ask for it row by row.
    const PanelRow* m_panel = nullptr;
    uint32_t m_lastVar = 0;
    // The record being gathered (each placed before the next is begun),
    // kept so that a compile does not allocate record by record.
    ImgRecord m_record;
};

} // namespace orv
