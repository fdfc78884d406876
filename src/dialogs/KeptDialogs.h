// The dialogs the main frame builds once and keeps for the program's life, and
// the runner that opens them for the frame's commands.
#pragma once

#include "link/RecordChooser.h"
#include "workspace/seams/DlgRunner.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace orv {

class CDlgSearch;
class CFrameCore;
class CPrjData;

// Makes the kept dialog of a slot, or null for one that does not exist. The
// dialog reaches the project, the selection and the views through the frame's
// core, which outlives it.
using KeptDialogFactory = std::function<std::unique_ptr<QDialog>(DlgId slot, CFrameCore& core)>;

// The program's factory: null for every dialog not built yet.
std::unique_ptr<QDialog> MakeKeptDialog(DlgId slot, CFrameCore& core);

// The kept dialogs of the dialog table, each made on its first use and kept from then on;
// only the record dialog is made at once, since the link asks for it as the
// program's chooser.
class CKeptDialogs {
public:
    // A record dialog in its slot that can choose records becomes the
    // program's chooser.
    CKeptDialogs(KeptDialogFactory factory, CFrameCore& core);
    // Drops the chooser registration, then deletes the dialogs made in the
    // table's order.
    ~CKeptDialogs();
    CKeptDialogs(const CKeptDialogs&) = delete;
    CKeptDialogs& operator=(const CKeptDialogs&) = delete;

    // The dialog of a kept slot, made on the first call; null for a missing
    // one and for the others.
    QDialog* Get(DlgId slot) const;
    // The core the dialogs were made with; the dialogs run per call reach
    // the project through it too.
    CFrameCore& Core() const { return m_core; }

private:
    KeptDialogFactory m_factory;
    CFrameCore& m_core;
    // Made by the first Get, which may come through a const runner.
    mutable std::array<std::unique_ptr<QDialog>, kKeptDlgCount> m_dialogs;
    mutable std::array<bool, kKeptDlgCount> m_made{};
    std::optional<ScopedRecordChooser> m_chooser;
};

// Runs the frame's dialogs modally, the kept ones and those made per run; a
// dialog is available when the dialog table offers it and the frame's parts
// it needs are there.
class CQtDlgRunner final : public CDlgRunner {
public:
    // Null until the frame created its kept dialogs.
    void SetKept(const CKeptDialogs* kept) { m_kept = kept; }

    bool IsAvailable(DlgId id) const override;
    bool Run(DlgId id) override;
    bool RunSearch(int mode) override;
    std::optional<RenumberNums> RunRenumber(int mode, std::optional<RenumberNums> start) override;
    bool RunMsgOptions(CMsgTxt& text) override;
    bool RunHlpOptions(CPrjNumEntry& entry) override;
    bool RunRcpData(CPrjRcpTxt& text) override;
    bool RunSkAction(int index) override;
    bool RunSoftkeys(int index) override;
    std::optional<uint16_t> RunValue(const CDrvParItem& item) override;
    std::optional<RenameResult> RunRename(uint16_t number, std::string_view name) override;
    bool RunSpsDef(const CDrvTabEntry5* entry) override;
    bool RunVar(const CPrjVar& var, int mode) override;
    bool RunCharEdit(uint16_t code) override;
    // True once the table ran; it has no OK of its own.
    bool RunCharSel(std::function<void(uint16_t code)> receiver) override;
    bool RunMnuNode(CPrjMnu& menu, CPrjMnuNode& node) override;
    bool RunMnuOpt(CPrjMnu& menu) override;
    bool RunMsgTxtOpt() override;
    bool RunRcpAdr() override;
    bool RunDrvVar(int index) override;
    bool HasEditDlg(EditDlg dlg) const override;
    // Gives the frame's search dialog, made on its first call; empty while
    // the frame has none.
    void SetSearch(std::function<CDlgSearch*()> search) { m_search = std::move(search); }

private:
    // Null until the kept dialogs exist.
    CFrameCore* Core() const { return m_kept != nullptr ? &m_kept->Core() : nullptr; }
    // The open project; null without one.
    CPrjData* Project() const;
    // The kept dialog of an id while it is offered; null for another.
    template <class Dialog>
    Dialog* Kept(DlgId id) const;

    const CKeptDialogs* m_kept = nullptr;
    std::function<CDlgSearch*()> m_search;
};

} // namespace orv
