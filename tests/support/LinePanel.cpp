/*
 * Simulates the panel as a timed event queue. Each public call first brings the panel to now with
 * Advance, applying due byte arrivals and CTS changes, and only then acts on the line change. Dtr,
 * Rts and Byte drive the state machine, and an answer frame is built from the handler's reply plus
 * an XOR checksum when RTS rises after a frame. Send models a line that stays busy until
 * m_lineFree, so answer batches queue up behind each other.
 */
#include "support/LinePanel.h"

#include <algorithm>

namespace orv {

namespace {

constexpr uint64_t kNsPerMs = 1000000;

} // namespace

LinePanel::LinePanel(Handler handler) : m_handler(std::move(handler)) {}

void LinePanel::Advance(uint64_t now)
{
    // Stable sorting keeps events with the same time in the order they were scheduled; due events
    // are applied in time order and then removed.
    std::stable_sort(m_events.begin(), m_events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
    size_t done = 0;
    for (; done < m_events.size() && m_events[done].at <= now; ++done) {
        const Event& e = m_events[done];
        if (e.ctsChange)
            m_cts = e.cts;
        m_arrived += e.bytes;
    }
    m_events.erase(m_events.begin(), m_events.begin() + static_cast<std::ptrdiff_t>(done));
}

void LinePanel::Dtr(bool on, uint64_t now)
{
    Advance(now);
    m_dtr = on;
    if (on)
        return;
    // Dropping DTR resets the link and discards anything still on its way.
    m_state = State::Idle;
    m_cts = false;
    m_events.clear();
    m_lineFree = 0;
}

void LinePanel::Rts(bool on, uint64_t now)
{
    Advance(now);
    m_rts = on;
    if (!on) {
        if (!m_dtr)
            return;
        // A PC that gave up waiting for CTS to drop after its zero bytes
        // goes on with its first frame.
        const bool handshakeOver = m_state == State::HandshakeZeros && m_zeros > 0;
        // RTS dropping from Idle, or in a handshake before any zero byte, starts the handshake
        // again. Otherwise it opens a new frame, even from Answering, which discards undelivered
        // answer bytes and frees the line.
        if (m_state == State::Idle || (m_state == State::HandshakeZeros && !handshakeOver)) {
            if (!behaviour.handshakeNoCts)
                m_cts = true;
            m_state = State::HandshakeZeros;
            m_zeros = 0;
        } else {
            m_events.clear();
            m_lineFree = 0;
            if (!behaviour.frameNoCts)
                m_cts = true;
            m_state = State::Receiving;
            m_frame.clear();
        }
        return;
    }
    if (m_state != State::Receiving)
        return;
    m_frames.push_back(m_frame);
    // The last received byte is taken as the checksum and left out of the command; an empty frame
    // gives an empty command.
    const std::string command = m_frame.empty() ? std::string() : m_frame.substr(0, m_frame.size() - 1);
    m_answer = m_handler(command);
    uint8_t sum = 0;
    // The checksum is the XOR of the answer bytes: "AB" gets 0x41 ^ 0x42 = 0x03 appended, or 0x02
    // with badChecksum.
    for (char c : m_answer)
        sum ^= static_cast<uint8_t>(c);
    m_answer.push_back(static_cast<char>(behaviour.badChecksum ? sum ^ 0x01 : sum));
    m_answerPos = 0;
    m_state = State::Answering;
    if (behaviour.silent) {
        m_cts = false;
        m_state = State::Linked;
    }
}

void LinePanel::Byte(uint8_t byte, uint64_t now)
{
    Advance(now);
    if (!m_rts) {
        if (m_state == State::Receiving)
            m_frame.push_back(static_cast<char>(byte));
        return;
    }
    // With RTS high only zero bytes count. In the handshake they are connect zeros, and
    // zerosToConnect 0 never connects. In Answering each one asks for the next batch.
    if (byte != 0)
        return;
    if (m_state == State::HandshakeZeros) {
        ++m_zeros;
        if (behaviour.zerosToConnect > 0 && m_zeros >= behaviour.zerosToConnect) {
            m_cts = false;
            m_state = State::Linked;
        }
        return;
    }
    if (m_state == State::Answering)
        AnswerZero(now);
}

uint64_t LinePanel::Send(const std::string& bytes, uint64_t at)
{
    if (byteNs == 0) {
        Schedule({at, false, false, bytes});
        return at;
    }
    // A batch starts once the line is free, and its last byte arrives size * byteNs later. With
    // byteNs 1000, the line free at 5000, at 3000 and two bytes, the batch arrives at 7000.
    m_lineFree = std::max(at, m_lineFree) + bytes.size() * byteNs;
    Schedule({m_lineFree, false, false, bytes});
    return m_lineFree;
}

void LinePanel::AnswerZero(uint64_t now)
{
    if (behaviour.holdCts)
        return;
    const uint64_t at = now + behaviour.byteDelayMs * kNsPerMs;
    if (behaviour.endless) {
        Send(std::string(behaviour.batch, 'E'), at);
        return;
    }
    // A short last batch takes only the bytes left. After the checksum, a CTS-off event is queued
    // ctsDropDelayMs after its arrival, and later zero bytes are ignored.
    const size_t n = std::min(behaviour.batch, m_answer.size() - m_answerPos);
    const uint64_t arrived = Send(m_answer.substr(m_answerPos, n), at);
    m_answerPos += n;
    if (m_answerPos == m_answer.size()) {
        Schedule({arrived + behaviour.ctsDropDelayMs * kNsPerMs, true, false, {}});
        m_state = State::Linked;
    }
}

bool LinePanel::Cts(uint64_t now)
{
    Advance(now);
    return behaviour.ctsStuckOn || m_cts;
}

std::optional<uint64_t> LinePanel::NextEvent() const
{
    std::optional<uint64_t> next;
    for (const Event& e : m_events) {
        // Events are sorted only in Advance, so the earliest must be searched for; with none
        // pending there is no value.
        if (!next || e.at < *next)
            next = e.at;
    }
    return next;
}

std::string LinePanel::Arrived(uint64_t now)
{
    Advance(now);
    std::string bytes;
    // Swapping empties the buffer, so each byte is returned once.
    bytes.swap(m_arrived);
    return bytes;
}

} // namespace orv
