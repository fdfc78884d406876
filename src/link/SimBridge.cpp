// The simulation worker: loads the library, hands it the block and runs it
// until it ends or the GUI asks it to stop. The worker shows nothing itself;
// it queues what the GUI thread shows.
#include "link/SimBridge.h"

#include "model/core/FixedMessages.h"
#include "model/core/Log.h"
#include "model/core/UiServices.h"
#include "platform/DynLib.h"
#include "platform/ProgramDirs.h"

#include <system_error>
#include <unistd.h>
#include <utility>

namespace orv {

namespace {

// Only single bytes are atomic; relaxed order sets no order between the two bytes of a word.
constexpr std::memory_order kSimRelaxed = std::memory_order_relaxed;

// Two bytes per word after the block's word area: index 3 lies at ORVEMUL_OFF_WORDS + 6.
size_t SimWordOffset(uint16_t index)
{
    return ORVEMUL_OFF_WORDS + 2u * index;
}

std::string SimMissingLibText()
{
    return std::string("ERROR: Can't find the ") + kEmulLibName + " in the \\SYSTEM dir or local dir";
}

} // namespace

std::string EmulPath(const std::string& programDir)
{
    return PathFromEnv("ORVTOOL_EMUL", programDir + kEmulLibName);
}

bool CSimBridge::CanLoad(const std::string& libPath)
{
    // Only a probe: the library is closed again at once, and the worker opens it anew.
    DynLib lib;
    if (lib.Open(libPath)) {
        lib.Close();
        return true;
    }
    // The box first, then the loader's reason in the log at error level.
    GetUiServices().MessageBox(MsgKind::PlainOk, fixedmsg::kSimLibMissingCaption, SimMissingLibText(), 0);
    LogAppend(kLogErrors, ShownPath(lib.Error()).Text());
    return false;
}

CSimBridge::~CSimBridge()
{
    // The worker checks the stop flag after each emulRun cycle; the join then waits for its end.
    RequestStop();
    if (m_worker.joinable())
        m_worker.join();
}

// A word is two byte accesses, high byte first: the unit the library and the
// program have always shared.
void CSimBridge::StoreByte(size_t offset, uint8_t value)
{
    // atomic_ref lets the library keep a plain byte array while this side reads and writes it
    // atomically.
    std::atomic_ref<unsigned char>(m_block[offset]).store(value, kSimRelaxed);
}

uint8_t CSimBridge::LoadByte(size_t offset) const
{
    return std::atomic_ref<unsigned char>(m_block[offset]).load(kSimRelaxed);
}

void CSimBridge::StoreWordAt(size_t offset, uint16_t value)
{
    // 0x1234 stores 0x12 at offset and 0x34 at offset + 1.
    StoreByte(offset, static_cast<uint8_t>(value >> 8));
    StoreByte(offset + 1, static_cast<uint8_t>(value));
}

void CSimBridge::SetWord(uint16_t index, uint16_t value)
{
    // kLastWord is the last valid index itself, so only larger ones are refused.
    if (index > kLastWord) {
        LogLine(kLogErrors, "SetSimWord: data word %u lies beyond the simulation block", static_cast<unsigned>(index));
        return;
    }
    StoreWordAt(SimWordOffset(index), value);
}

uint16_t CSimBridge::GetWord(uint16_t index) const
{
    if (index > kLastWord)
        return 0;
    const size_t at = SimWordOffset(index);
    return static_cast<uint16_t>(LoadByte(at) << 8 | LoadByte(at + 1));
}

uint8_t CSimBridge::GetByte(size_t offset) const
{
    // An offset at or beyond kBlockSize reads as 0 instead of touching the array.
    return offset < kBlockSize ? LoadByte(offset) : 0;
}

uint32_t CSimBridge::StartSimThread(const std::string& libPath, int16_t simPort)
{
    // Joins a worker from before; if that one still runs, this waits until it ends.
    if (m_worker.joinable())
        m_worker.join();
    // Reset so the wait below waits for the new worker's id, not the old one's.
    m_threadId = 0;
    // Set before the thread exists, so IsRunning() is true from the moment this returns; only Work
    // clears it.
    m_running.store(true);
    try {
        m_worker = std::thread([this, libPath, simPort] {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Published under the mutex and notified, so the starting thread's wait cannot
                // miss it.
                m_threadId = static_cast<uint32_t>(::gettid());
            }
            m_changed.notify_all();
            Work(libPath, simPort);
        });
    } catch (const std::system_error&) {
        // std::thread throws system_error when no thread can be created; the flag set above is
        // taken back.
        m_running.store(false);
        GetUiServices().MessageBox(MsgKind::PlainOk, fixedmsg::kSimThreadCaption, fixedmsg::kSimThreadNotStarted, 0);
        return 0;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate covers spurious wake-ups and an id published before the wait began.
    m_changed.wait(lock, [this] { return m_threadId != 0; });
    return m_threadId;
}

void CSimBridge::Work(std::string libPath, int16_t simPort)
{
    // The four window bytes are zeroed before the library sees the block.
    for (size_t i = 0; i < 4; ++i)
        StoreByte(ORVEMUL_OFF_WINDOW + i, 0);
    DynLib lib;
    if (lib.Open(libPath)) {
        // emulRun is checked once before anything runs; RunLibrary still looks it up on every
        // cycle.
        if (lib.Symbol("emulRun") == nullptr)
            NotifyUnknown("emulRun");
        else
            RunLibrary(lib, simPort);
        lib.Close();
    } else {
        // The worker only queues these; the GUI thread shows them through ShowNotices.
        Notify({SimNotice::Kind::Box, "Fehler", SimMissingLibText(), 0});
        Notify({SimNotice::Kind::Log, "", lib.Error(), kLogErrors});
    }
    {
        // Cleared under the mutex that WaitEnded waits with, so its predicate check cannot slip
        // between the store and the notify.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running.store(false);
    }
    m_changed.notify_all();
}

// Every entry point is looked up each time it is needed.
void CSimBridge::RunLibrary(DynLib& lib, int16_t simPort)
{
    // Stored one higher: the ARC interface's -1 becomes 0, port 0 becomes 1.
    StoreByte(ORVEMUL_OFF_PORT, static_cast<uint8_t>(simPort + 1));
    auto init = reinterpret_cast<emulInit_fn>(lib.Symbol("emulInit"));
    if (init == nullptr) {
        NotifyUnknown("emulInit");
    } else if (init(m_block.data()) != 0) {
        StoreWordAt(ORVEMUL_OFF_RUN, ORVEMUL_RUN_VALUE);
        StoreWordAt(ORVEMUL_OFF_STATE, 0);
        for (;;) {
            auto run = reinterpret_cast<emulRun_fn>(lib.Symbol("emulRun"));
            // The loop ends when emulRun answers 0 or cannot be found.
            if (run == nullptr || run() == 0)
                break;
            if (m_stop.load()) {
                // The stop request is used up here, so the next start does not stop after its
                // first cycle.
                m_stop.store(false);
                break;
            }
            // Wraps at kCycles: after 99 comes 0. Only the worker writes it, so load and store
            // need no exchange.
            m_cycle.store((m_cycle.load() + 1) % kCycles);
        }
    }
    // emulExit is called whatever emulInit did, even when emulInit was not found.
    auto exit = reinterpret_cast<emulExit_fn>(lib.Symbol("emulExit"));
    if (exit == nullptr)
        NotifyUnknown("emulExit");
    else
        exit();
}

void CSimBridge::NotifyUnknown(const char* entry)
{
    Notify({SimNotice::Kind::Box, "Error", std::string("DLL Function '") + entry + "' is unknown !!!", 0});
}

void CSimBridge::Notify(SimNotice notice)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_notices.push_back(std::move(notice));
}

bool CSimBridge::WaitEnded(std::chrono::milliseconds bound)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // False on timeout: the worker still runs and is not joined.
        if (!m_changed.wait_for(lock, bound, [this] { return !m_running.load(); }))
            return false;
    }
    // Joined only after the lock is released, because the ending worker's notify step runs outside
    // it.
    if (m_worker.joinable())
        m_worker.join();
    return true;
}

std::vector<SimNotice> CSimBridge::TakeNotices()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Leaves an empty queue behind; the worker may go on queuing while the caller shows these.
    return std::exchange(m_notices, {});
}

void CSimBridge::ShowNotices()
{
    // The notices are taken out first, so a box that waits for the user holds no lock the worker
    // needs.
    for (const SimNotice& notice : TakeNotices()) {
        if (notice.kind == SimNotice::Kind::Box)
            GetUiServices().MessageBox(MsgKind::PlainOk, notice.caption, notice.text, 0);
        else
            LogAppend(notice.level, notice.text);
    }
}

} // namespace orv
