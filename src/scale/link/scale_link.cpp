#include "scale/link/scale_link.h"

#include "scale/context/job_progress.h"
#include "scale/context/main_window_control.h"
#include "scale/context/scale_context.h"
#include "scale/context/scale_list.h"
#include "scale/link/link_pause.h"
#include "scale/link/link_texts.h"
#include "scale/link/reply_reader.h"
#include "scale/link/serial_port.h"
#include "scale/link/system_error_text.h"
#include "scale/link/tcp_client.h"
#include "scale/log/log_level.h"
#include "scale/log/operation_log.h"

#include "platform/clock.h"
#include "platform/text_utils.h"

#include <cerrno>
#include <utility>

namespace vendrok::scale {

namespace {

// How long after a read that took exactly its reply the drop of stale input
// may be left out.
constexpr std::int64_t kExactReadFreshMs = 5;

} // namespace

ScaleLink::ScaleLink(ScaleContext& context)
    : context_(context), pause_(&RealPause::instance()), ioClock_(&platform::SystemClock::instance())
{
}

ScaleLink::~ScaleLink() = default;

void ScaleLink::setIoClock(const platform::Clock& clock)
{
    ioClock_ = &clock;
    // A TCP client keeps the clock it was made with: an idle one is made anew.
    if (kind_ == LinkKind::Tcp && !transport_->isOpen()) {
        transport_.reset();
        kind_ = LinkKind::None;
    }
}

bool ScaleLink::isOpen() const
{
    return transport_ && transport_->isOpen();
}

LinkTransport* ScaleLink::transport()
{
    return transport_ && transport_->usable() ? transport_.get() : nullptr;
}

bool ScaleLink::keepWaiting()
{
    context_.progress.pumpEvents();
    return context_.AbortFlag == 0;
}

bool ScaleLink::inputWaiting(int waitMs)
{
    LinkTransport* link = transport();
    return link && link->inputWaiting(waitMs);
}

void ScaleLink::pause(int ms)
{
    pause_->pause(ms, [this] { return keepWaiting(); });
}

bool ScaleLink::open(const ConnectionParams& params, int timeOutMs, int serialSpeed, std::string& error)
{
    if (transportMaker_) {
        if (!isOpen()) {
            transport_ = transportMaker_();
            kind_ = LinkKind::None;
        }
        if (isOpen())
            return true;
        // A made transport that did not open is a failed open, as a port or
        // a connection that failed is.
        error = transport_ ? transport_->failureText() : std::string();
        if (error.empty())
            error = link_text::kNoParameters;
        return false;
    }
    if (params.Link == LinkKind::Serial) {
        // The link kind changed without a close: the other link goes first,
        // so frames never go where the operator no longer points.
        if (kind_ == LinkKind::Tcp) {
            CloseLink();
            transport_.reset();
            kind_ = LinkKind::None;
        }
        const std::string name = canonicalPortName(params.CAS_IP_or_COM);
        if (isOpen()) {
            // An open port stays in use whatever name is asked for.
            static_cast<SerialPort&>(*transport_).purge();
            return true;
        }
        auto port = std::make_unique<SerialPort>();
        const int code = port->open(serialDevicePath(name), serialSpeed, name);
        if (code != 0) {
            context_.progress.setClosePortButtonEnabled(false);
            if (code == ENOENT)
                error = link_text::withValue(link_text::kPortNotFound, name);
            else if (code == EBUSY)
                error = link_text::withValue(link_text::kPortBusy, name);
            else
                error = SystemErrorText(code);
            return false;
        }
        transport_ = std::move(port);
        kind_ = LinkKind::Serial;
        context_.Log.LogLine(LogCommand, std::string(link_text::kUsingScale) + "\"" +
                                             context_.scales.selectedScaleName() + "\"");
        context_.Log.LogLine(LogCommand, std::string(link_text::kPortOpened) + "\"" + name + "\"");
        return true;
    }

    if (kind_ == LinkKind::Serial) {
        CloseLink();
        transport_.reset();
        kind_ = LinkKind::None;
    }
    if (!transport_) {
        transport_ = std::make_unique<TMySock>(*ioClock_);
        kind_ = LinkKind::Tcp;
    }
    auto& socket = static_cast<TMySock&>(*transport_);
    if (socket.Connect(platform::trimView(params.CAS_IP_or_COM), params.CAS_Port, timeOutMs,
                       [this] { return keepWaiting(); }))
        return true;
    error = socket.ErrorText();
    return false;
}

void ScaleLink::CloseLink()
{
    rx_.clear();
    exactReadEndMs_ = -1;
    if (!isOpen())
        return;
    context_.progress.setClosePortButtonEnabled(false);
    transport_->shutDown();
    context_.Log.LogLine(LogError, transport_->closedText());
}

void ScaleLink::logTransportFailure()
{
    if (!transport_)
        return;
    const std::string text = transport_->failureText();
    if (!text.empty())
        context_.Log.LogLine(LogError, text);
}

bool ScaleLink::send(std::string_view bytes)
{
    context_.progress.pumpEvents();
    context_.CmdOK = 0;
    bool ok = false;
    if (LinkTransport* link = transport()) {
        ok = link->sendAll(bytes);
        if (!ok)
            logTransportFailure();
    }
    context_.Log.traceWire(true, bytes);
    context_.CmdOK = ok ? 1 : 0;
    // The scale now works on the frame: the log's queued lines are written
    // in that time rather than in the program's own.
    context_.Log.writeQueuedLines();
    if (ok && afterSend_)
        std::exchange(afterSend_, nullptr)();
    return ok;
}

void ScaleLink::discardStaleInput()
{
    // Bytes of an answer that came too late for an earlier attempt or
    // command must not pass for this one's. Right after a read that took
    // exactly its reply nothing can wait but what came in the moments since,
    // so bulk work is spared that system call per record.
    LinkTransport* link = transport();
    if (link && !(exactReadEndMs_ >= 0 && ioClock_->monotonicMs() - exactReadEndMs_ <= kExactReadFreshMs))
        link->discardInput();
    rx_.clear();
}

void ScaleLink::discardInput()
{
    if (LinkTransport* link = transport())
        link->discardInput();
    rx_.clear();
}

std::string ScaleLink::readBuffered(std::size_t n, int timeOutMs, std::int64_t start)
{
    for (;;) {
        context_.CmdOK = 0;
        if (auto taken = rx_.take(n)) {
            context_.CmdOK = 1;
            return std::move(*taken);
        }
        const std::int64_t elapsed = ioClock_->monotonicMs() - start;
        LinkTransport* link = transport();
        if (elapsed > timeOutMs || !link)
            return {};
        std::string chunk;
        const auto outcome =
            link->receiveSome(chunk, link->readChunk(), static_cast<int>(timeOutMs - elapsed + 1));
        if (outcome == LinkTransport::ReadOutcome::Failed) {
            logTransportFailure();
            return {};
        }
        context_.Log.traceWire(false, chunk);
        rx_.append(chunk);
    }
}

std::string ScaleLink::readExact(std::size_t n, int timeOutMs)
{
    context_.progress.repaintMainWindow();
    exactReadEndMs_ = -1;
    std::string reply = readBuffered(n, timeOutMs, ioClock_->monotonicMs());
    context_.progress.clearActivityLabel();
    return reply;
}

std::string ScaleLink::read(ReplyReader& reader, int timeOutMs)
{
    context_.progress.repaintMainWindow();
    const std::int64_t start = ioClock_->monotonicMs();
    exactReadEndMs_ = -1;
    std::size_t received = 0;
    reader.lendRoom(&replyRoom_);
    // The time gone when the last round ended: each round reads the clock
    // once, at its end, and the first starts right after `start`.
    std::int64_t elapsed = 0;
    for (;;) {
        LinkTransport* link = transport();
        if (!link) {
            reader.giveUp();
            break;
        }
        chunk_.clear();
        // Never longer than the time left of this read.
        const auto outcome = link->receiveSome(
            chunk_, reader.readChunk(), static_cast<int>(std::max<std::int64_t>(0, timeOutMs - elapsed + 1)));
        if (!chunk_.empty()) {
            context_.Log.traceWire(false, chunk_);
            reader.add(chunk_);
            received += chunk_.size();
        }
        // A reply that completed is taken even when the time just ran out.
        if (reader.state() == ReplyReader::State::Done)
            break;
        if (outcome == LinkTransport::ReadOutcome::Failed) {
            logTransportFailure();
            reader.giveUp();
            break;
        }
        elapsed = ioClock_->monotonicMs() - start;
        if (elapsed > timeOutMs) {
            reader.giveUp();
            break;
        }
    }
    reader.lendRoom(nullptr);
    context_.CmdOK = reader.ok() ? 1 : 0;
    std::string reply = reader.takeReply();
    if (context_.CmdOK && received == reply.size())
        exactReadEndMs_ = ioClock_->monotonicMs();
    context_.progress.clearActivityLabel();
    return reply;
}

void ScaleLink::restartIdleTimer()
{
    lastClExchangeMs_ = context_.clock.monotonicMs();
    idleArmed_ = true;
    // Inside a command the timer's handler would only start the 20 seconds
    // again, so a bulk transfer starts the timer once, when its busy state
    // ends, rather than for each record.
    if (context_.BusyDepth > 0) {
        idleRestartDue_ = true;
        return;
    }
    startIdleTimerAgain();
}

void ScaleLink::startIdleTimerAgain()
{
    idleRestartDue_ = false;
    context_.mainWindow.setTimerActive(MainTimer::LinkIdleClose, false);
    context_.mainWindow.setTimerActive(MainTimer::LinkIdleClose, true);
}

void ScaleLink::busyStateEnded()
{
    if (idleRestartDue_ && idleArmed_)
        startIdleTimerAgain();
}

void ScaleLink::ClosePort_CL5000Timer()
{
    if (!idleArmed_) {
        context_.mainWindow.setTimerActive(MainTimer::LinkIdleClose, false);
        return;
    }
    const std::int64_t now = context_.clock.monotonicMs();
    if (now - lastClExchangeMs_ < kIdleCloseMs)
        return;
    if (context_.BusyDepth > 0) {
        // A command is running (the timer fired from its event pump): the
        // link is in use, so the 20 seconds start again.
        restartIdleTimer();
        return;
    }
    idleArmed_ = false;
    idleRestartDue_ = false;
    context_.mainWindow.setTimerActive(MainTimer::LinkIdleClose, false);
    CloseLink();
}

} // namespace vendrok::scale
