// Answers the link commands from the emulated panel's memory and state; a
// malformed command is refused as the panel would.
#include "PanelEmulator.h"

#include "BigEndian.h"
#include "HexText.h"

namespace panelemu {

namespace {

// Panel answers: "OK" for done, and "?" codes for an unknown command, wrong length, non-hex
// digits, a bad value, and writing outside a programming sequence.
const std::string kAck = "OK";
const std::string kUnknown = "?01";
const std::string kBadLength = "?02";
const std::string kNotHex = "?03";
const std::string kBadValue = "?04";
const std::string kNotProgramming = "?11";

// ORed into every flags answer, whatever the stored flags hold.
constexpr uint8_t kFlagsAlwaysSet = 0x0C;
constexpr uint8_t kFlagDataSetBank6 = 0x01;
constexpr uint8_t kFlagFunctionFile = 0x10;
constexpr uint8_t kDataSetBank = 6;
constexpr uint8_t kFunctionBank = 5;
constexpr uint16_t kFunctionSizeAddress = 0xA000;
constexpr uint8_t kTransferEnd = 0x81;
constexpr uint16_t kChecksumFirst = 0x0002;
constexpr uint16_t kChecksumLast = 0x7FFF;
constexpr size_t kLineWidth = 40;
// "SW", four decimal digits, then 32 hex digits for 16 status bytes.
constexpr size_t kStatusCommandLength = 2 + 4 + 32;
// At 38400 bits per second, one character takes 11 / 38400 s, about 286.5 microseconds.
constexpr double kBitsPerChar = 11; // start, 8 data, even parity, stop
constexpr double kFrameWaitUs = 1000;
constexpr double kHandshakeUs = 100000;

// Parses the hex digits after a fixed command word into one number.
bool HexField(const std::string& command, size_t from, size_t digits, uint32_t& value, std::string& refusal)
{
    // The length is checked before the digits, so "B5" is refused with ?02 even though its digit
    // is hex.
    if (command.size() != from + digits) {
        refusal = kBadLength;
        return false;
    }
    if (!ParseHexNumber(command.substr(from), value)) {
        refusal = kNotHex;
        return false;
    }
    return true;
}

} // namespace

// Preload bytes go in one by one. When the address wraps from 0xFFFF to 0, the bank moves on, so a
// preload crossing the end of a bank continues at address 0 of the next one.
PanelEmulator::PanelEmulator(const PanelScenario& scenario)
    : m_scenario(scenario), m_status(scenario.status), m_flags(scenario.dataSetFlags)
{
    for (const FaultRule& rule : scenario.faults)
        m_faults.Add(rule);
    m_memory.SetPresets(scenario.terminalModule, scenario.presetWord);
    for (const PanelScenario::Preload& preload : scenario.preloads) {
        uint8_t bank = preload.bank;
        uint16_t address = preload.address;
        for (uint8_t byte : preload.bytes) {
            m_memory.Write(bank, address, byte);
            if (++address == 0)
                ++bank;
        }
    }
}

// Every member, the log and clock included, is replaced by that of a freshly built emulator.
void PanelEmulator::Reset(const PanelScenario& scenario)
{
    *this = PanelEmulator(scenario);
}

// The multiplication is done in double, so a large ms value cannot overflow.
void PanelEmulator::AddWait(uint32_t ms)
{
    m_clockUs += ms * 1000.0;
    m_callerWaitUs += ms * 1000.0;
}

// Only the timing and counters restart; memory, flags and the log stay.
void PanelEmulator::ResetClock()
{
    m_clockUs = 0;
    m_callerWaitUs = 0;
    m_charsSent = 0;
    m_charsReceived = 0;
    m_frames = 0;
}

// Example: command "V" with a 10-character answer at the slow rate and no handshake. Received is
// 11 and sent is 1 + 1 + 11 = 13, so 24 characters times 11 bits is 264 bits. Divided by 38400
// that is 6875 microseconds, plus the 1000 wait, for 7875 in total.
void PanelEmulator::AccountFrame(size_t commandLength, size_t answerLength)
{
    const uint64_t received = answerLength + 1;
    // The command with its checksum, then one zero byte for every answer
    // byte: each asks the panel for the next.
    uint64_t sent = commandLength + 1 + received;
    double waitUs = kFrameWaitUs;
    // Start arms this, so only the first frame after a start pays one extra character and 100 ms.
    if (m_handshakeDue) {
        ++sent;
        waitUs += kHandshakeUs;
        m_handshakeDue = false;
    }
    const double rate = m_fast ? 115200.0 : 38400.0;
    m_clockUs += static_cast<double>(sent + received) * kBitsPerChar * 1e6 / rate + waitUs;
    m_charsSent += sent;
    m_charsReceived += received;
    ++m_frames;
}

// Whether the panel answers depends on the scenario's support for the chosen rate. Any start fault
// silences it, but only FailOpen returns 21, which keeps EmuLink from opening.
uint16_t PanelEmulator::Start(bool fast)
{
    LogEntry entry;
    entry.kind = LogEntry::Kind::Start;
    entry.fast = fast;
    m_fast = fast;
    m_handshakeDue = true;
    m_answering = fast ? m_scenario.runs115200 : m_scenario.runs38400;
    if (const auto fault = m_faults.TakeStart()) {
        m_answering = false;
        if (fault->action == FaultRule::Action::FailOpen)
            entry.result = 21;
    }
    m_log.push_back(entry);
    return entry.result;
}

void PanelEmulator::End()
{
    m_answering = false;
    LogEntry entry;
    entry.kind = LogEntry::Kind::End;
    m_log.push_back(entry);
}

// A silent panel still costs a timed, logged frame, with an empty answer. The logged bank is read
// after the command ran, so a "B" command logs the bank it selected.
Reply PanelEmulator::Command(const std::string& command)
{
    Reply reply;
    if (m_answering) {
        if (const auto fault = m_faults.TakeCommand(command))
            reply = ApplyFault(*fault, command);
        else
            reply.answer = Execute(command);
    }
    AccountFrame(command.size(), reply.answer.size());
    m_log.push_back({LogEntry::Kind::Command, false, command, reply.answer, reply.result, m_bank});
    return reply;
}

// Refuse, and results 1, 2, 4, 5 and 29, leave the panel untouched. The other actions carry the
// command out before the answer is spoiled. "cut:0" acts like Empty.
Reply PanelEmulator::ApplyFault(const FaultRule& rule, const std::string& command)
{
    Reply reply;
    switch (rule.action) {
    case FaultRule::Action::Refuse:
        reply.answer = rule.refusal;
        break;
    case FaultRule::Action::Empty:
        Execute(command);
        break;
    case FaultRule::Action::Cut:
        reply.answer = Execute(command).substr(0, rule.cut);
        break;
    case FaultRule::Action::Answer:
        Execute(command);
        reply.answer = rule.answer;
        break;
    case FaultRule::Action::Result:
        reply.result = rule.result;
        // Faults on the way back: the panel has acted on the command. A wrong
        // checksum leaves the text in the buffer, as the library does.
        if (rule.result == 28 || rule.result == 30 || rule.result == 31 || rule.result == 32) {
            const std::string answer = Execute(command);
            if (rule.result == 31)
                reply.answer = answer;
        }
        break;
    case FaultRule::Action::RefuseRate:
    case FaultRule::Action::FailOpen:
        break;
    }
    return reply;
}

// Dispatch is on the first letter only; each handler checks the rest. "C" alone gives the flags,
// and anything longer goes to CheckWord.
std::string PanelEmulator::Execute(const std::string& command)
{
    if (command.empty())
        return kUnknown;
    switch (command[0]) {
    case 'V':
        return command.size() == 1 ? m_scenario.Identification() : kBadLength;
    case 'X':
        return command.size() == 1 ? m_scenario.xAnswer : kBadLength;
    case 'R':
        return ReadMemory(command);
    case 'W':
        return WriteMemory(command);
    case 'B':
        return SelectBank(command);
    case 'D':
        return ShowLine(command);
    case 'S':
        return Status(command);
    case 'E':
    case 'P':
        return Sequence(command);
    case 'A':
        return Acknowledge(command);
    case 'M':
        return SetMemoryBlock(command);
    case 'C':
        return command.size() == 1 ? Flags(command) : CheckWord(command);
    default:
        return kUnknown;
    }
}

// "R" plus six hex digits: the first four are the address and the last two the count. "R12340A"
// reads 10 bytes from 0x1234 in the current bank. The address wraps within the bank, and a count
// of 0 answers empty.
std::string PanelEmulator::ReadMemory(const std::string& command)
{
    uint32_t field = 0;
    std::string refusal;
    if (!HexField(command, 1, 6, field, refusal))
        return refusal;
    auto address = static_cast<uint16_t>(field >> 8);
    const uint32_t count = field & 0xFF;
    std::vector<uint8_t> bytes;
    for (uint32_t i = 0; i < count; ++i)
        bytes.push_back(m_memory.Read(m_bank, address++));
    return ToHex(bytes);
}

std::string PanelEmulator::WriteMemory(const std::string& command)
{
    std::vector<uint8_t> bytes;
    uint32_t address = 0;
    // "W", four address digits and a whole number of data bytes make an odd length of at least 7.
    // Form is checked before state, so a malformed write outside programming still gets ?02 or
    // ?03.
    if (command.size() < 7 || command.size() % 2 == 0)
        return kBadLength;
    if (!ParseHexNumber(command.substr(1, 4), address) || !ParseHex(command.substr(5), bytes))
        return kNotHex;
    // Writing needs both EP0 and PON since the last EP1 or POF.
    if (!m_programming || !m_powered)
        return kNotProgramming;
    auto at = static_cast<uint16_t>(address);
    for (uint8_t byte : bytes) {
        // Only a byte that lands exactly on 0xA000 in bank 5 marks the size word as written.
        if (m_bank == kFunctionBank && at == kFunctionSizeAddress)
            m_wroteFunctionSize = true;
        m_memory.Write(m_bank, at++, byte);
    }
    m_banksWritten.insert(m_bank);
    return kAck;
}

std::string PanelEmulator::SelectBank(const std::string& command)
{
    uint32_t bank = 0;
    std::string refusal;
    if (!HexField(command, 1, 2, bank, refusal))
        return refusal;
    m_bank = static_cast<uint8_t>(bank);
    return kAck;
}

// "D", a line digit 1 to 4, then at most 40 characters, which may be none. The text replaces that
// line.
std::string PanelEmulator::ShowLine(const std::string& command)
{
    if (command.size() < 2)
        return kBadLength;
    const char line = command[1];
    if (line < '1' || line > '4')
        return kBadValue;
    if (command.size() > 2 + kLineWidth)
        return kBadLength;
    m_lines[static_cast<size_t>(line - '1')] = command.substr(2);
    return kAck;
}

std::string PanelEmulator::Status(const std::string& command)
{
    if (command == "SR")
        return ToHex(std::vector<uint8_t>(m_status.begin(), m_status.end()));
    if (command.substr(0, 2) == "SR")
        return kBadLength;
    if (command.substr(0, 2) != "SW")
        return kUnknown;
    // Checks run in order: length, the four digits as decimals (refused as ?03), the hex block,
    // and then the value, where only "0000" is accepted.
    if (command.size() != kStatusCommandLength)
        return kBadLength;
    std::vector<uint8_t> block;
    for (size_t i = 2; i < 6; ++i)
        if (command[i] < '0' || command[i] > '9')
            return kNotHex;
    if (!ParseHex(command.substr(6), block))
        return kNotHex;
    if (command.substr(2, 4) != "0000")
        return kBadValue;
    std::copy(block.begin(), block.end(), m_status.begin());
    return kAck;
}

std::string PanelEmulator::Sequence(const std::string& command)
{
    const std::string word = command.substr(0, 2);
    if (word != "EP" && word != "PO")
        return kUnknown;
    if (command.size() != 3)
        return kBadLength;
    // EP0 remembers its bank for CW and starts a fresh record of written banks and of the size
    // word. EP1 leaves the remembered bank in place.
    if (command == "EP0") {
        m_programming = true;
        m_programmedBank = m_bank;
        m_banksWritten.clear();
        m_wroteFunctionSize = false;
    } else if (command == "EP1") {
        m_programming = false;
    } else if (command == "PON") {
        m_powered = true;
    } else if (command == "POF") {
        m_powered = false;
    } else {
        return kBadValue;
    }
    return kAck;
}

std::string PanelEmulator::Acknowledge(const std::string& command)
{
    uint32_t code = 0;
    std::string refusal;
    if (!HexField(command, 1, 2, code, refusal))
        return refusal;
    // The end of a data-set transfer marks the data set, and the
    // special-function file with it when its size word was written.
    if (code == kTransferEnd && m_banksWritten.count(kDataSetBank)) {
        m_flags |= kFlagDataSetBank6;
        m_flags = m_wroteFunctionSize ? (m_flags | kFlagFunctionFile) : (m_flags & ~kFlagFunctionFile);
    }
    return kAck;
}

std::string PanelEmulator::SetMemoryBlock(const std::string& command)
{
    std::vector<uint8_t> block;
    // An odd total length means whole bytes, at least one. The text is stored as sent, not
    // decoded.
    if (command.size() < 3 || command.size() % 2 == 0)
        return kBadLength;
    if (!ParseHex(command.substr(1), block))
        return kNotHex;
    m_memoryBlock = command.substr(1);
    return kAck;
}

std::string PanelEmulator::Flags(const std::string&)
{
    // Four bytes: the flags with 0x0C forced on, two zero bytes, and the module code. Stored flags
    // of 0x11 answer "1D0000" followed by the module code.
    return ToHex(
        std::vector<uint8_t>{static_cast<uint8_t>(m_flags | kFlagsAlwaysSet), 0x00, 0x00, m_scenario.moduleCode});
}

std::string PanelEmulator::CheckWord(const std::string& command)
{
    // "CR" answers the current bank's sum as four digits. "CW" stores it most significant byte
    // first at addresses 0 and 1; since the sum starts at address 2, stamping does not change it.
    // With no EP0 so far, it uses the current bank.
    if (command.substr(0, 2) != "CW" && command.substr(0, 2) != "CR")
        return kUnknown;
    if (command.size() != 2)
        return kBadLength;
    if (command == "CR")
        return ToHex(BankChecksum(m_bank), 4);
    // A data set that ran over into the next bank is stamped in the bank it
    // began in, so that its bytes in the next bank stay as written.
    const uint8_t bank = m_programmedBank.value_or(m_bank);
    uint8_t word[2];
    PutBe16(word, BankChecksum(bank));
    m_memory.Write(bank, 0, word[0]);
    m_memory.Write(bank, 1, word[1]);
    return kAck;
}

// Adds the 32766 bytes from 0x0002 to 0x7FFF, at most 8355330 in total, and keeps the low 16 bits.
uint16_t PanelEmulator::BankChecksum(uint8_t bank) const
{
    uint32_t sum = 0;
    for (uint32_t a = kChecksumFirst; a <= kChecksumLast; ++a)
        sum += m_memory.Read(bank, static_cast<uint16_t>(a));
    return static_cast<uint16_t>(sum);
}

} // namespace panelemu
