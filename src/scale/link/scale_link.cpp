#include "scale/link/scale_link.h"

#include "scale/codecs/cl5000_field_table.h"
#include "scale/context/app_services.h"
#include "scale/context/scale_context.h"
#include "scale/link/link_pause.h"
#include "scale/link/link_texts.h"
#include "scale/link/reply_reader.h"
#include "scale/link/system_error_text.h"
#include "scale/log/log_level.h"
#include "scale/log/operation_log.h"

#include "platform/clock.h"
#include "platform/text_utils.h"

#include <cerrno>
#include <utility>

namespace vendrok::scale {

namespace {

// The CL readers wait at least this long, whatever the time-out says.
constexpr int kClMinTimeOutMs = 70;
// Waits before the next attempt of an exchange.
constexpr int kLp16RepeatWaitMs = 200;
constexpr int kClRepeatWaitMs = 1000;
constexpr int kClChecksumResendWaitMs = 21;
// How long after a read that took exactly its reply the drop of stale input
// may be left out.
constexpr std::int64_t kExactReadFreshMs = 5;
// What one read asks the serial port for, by framing.
constexpr std::size_t kLp15ReadChunk = 249;

constexpr char kLp15WakeUp = static_cast<char>(0xA5);
constexpr std::string_view kLp15Ready = "w";
constexpr std::string_view kLp16Refusal = "\xEE";

std::string replaced(std::string_view pattern, std::string_view value)
{
    std::string text(pattern);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

bool isClChecksumRefusal(std::string_view reply)
{
    return reply.starts_with("^=") && reply.ends_with(":EFE\n\n");
}

int serialSpeed(ProtocolGeneration generation, std::string_view baudText)
{
    switch (generation) {
    case ProtocolGeneration::LP15:
        return 9600;
    case ProtocolGeneration::CL5000J:
        return 19200;
    case ProtocolGeneration::LP16:
    case ProtocolGeneration::CL5000:
        break;
    }
    for (std::string_view text : kBaudTexts)
        if (text == baudText)
            return std::stoi(std::string(text));
    return 19200;
}

std::string_view asText(ByteView bytes)
{
    return asChars(bytes);
}

Bytes toBytes(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

} // namespace

ScaleLink::ScaleLink(ScaleContext& context)
    : context_(context), pause_(&RealPause::instance()), ioClock_(&platform::SystemClock::instance())
{
}

ScaleLink::~ScaleLink() = default;

void ScaleLink::setIoClock(const platform::Clock& clock)
{
    ioClock_ = &clock;
    if (socket_ && !socket_->Connected())
        socket_.reset();
}

bool ScaleLink::isOpen() const
{
    return serial_.isOpen() || (socket_ && socket_->Connected());
}

LinkTransport* ScaleLink::transport()
{
    if (serial_.isOpen())
        return &serial_;
    return socket_.get();
}

bool ScaleLink::keepWaiting()
{
    context_.services.pumpEvents();
    return context_.AbortFlag == 0;
}

bool ScaleLink::inputWaiting(int waitMs)
{
    LinkTransport* link = transport();
    return link && link->inputWaiting(waitMs);
}

void ScaleLink::Pause(int ms)
{
    pause_->pause(ms, [this] { return keepWaiting(); });
}

int ScaleLink::timeOut()
{
    return timeOut(context_.services.connection());
}

int ScaleLink::timeOut(const ConnectionParams& params)
{
    if (timeOutOverride_ > 0)
        return timeOutOverride_;
    if (ConnectionParams::kTimeOutBounds.contains(params.CAS_TimeOut))
        return params.CAS_TimeOut;
    context_.services.setTimeOut(ConnectionParams::kTimeOutFallback);
    return ConnectionParams::kTimeOutFallback;
}

bool ScaleLink::OpenLink(CmdResult& status)
{
    AppServices& services = context_.services;
    OperationLog& log = context_.Log;
    status.PortError = 1;
    services.setClosePortButtonEnabled(false);
    const ConnectionParams params = services.connection();
    const int timeOutMs = timeOut(params);
    const ProtocolGeneration generation = params.generation();
    auto fail = [&](std::string text) {
        status.Msg = text;
        log.LogLine(LogError, status.Msg);
        return true;
    };

    if (platform::trimView(params.CAS_IP_or_COM).empty()) {
        if (params.Link == LinkKind::Tcp)
            return fail(std::string(link_text::kNoAddress));
        if (params.Link == LinkKind::Serial)
            return fail(std::string(link_text::kNoPort));
        return fail(std::string(link_text::kNoParameters));
    }
    auto clOpened = [&] {
        if (generation == ProtocolGeneration::CL5000) {
            BuildClFieldTable();
            if (!ConnectionParams::kDepartmentBounds.contains(params.CAS_Department))
                services.setDepartment(1);
        }
        status.PortError = 0;
        return false;
    };

    if (params.Link == LinkKind::Serial) {
        // The link kind changed without a close: the other link goes first,
        // so frames never go where the operator no longer points.
        if (socket_ && socket_->Connected())
            CloseLink();
        const std::string name = canonicalPortName(params.CAS_IP_or_COM);
        if (serial_.isOpen()) {
            // An open port stays in use whatever name is asked for.
            serial_.purge();
            status.PortError = 0;
            return false;
        }
        const int error = serial_.open(serialDevicePath(name), serialSpeed(generation, params.baudText()));
        if (error != 0) {
            services.setClosePortButtonEnabled(false);
            if (error == ENOENT)
                return fail(replaced(link_text::kPortNotFound, name));
            if (error == EBUSY)
                return fail(replaced(link_text::kPortBusy, name));
            return fail(SystemErrorText(error));
        }
        openPortName_ = name;
        log.LogLine(LogCommand,
                    std::string(link_text::kUsingScale) + "\"" + services.selectedScaleName() + "\"");
        log.LogLine(LogCommand, std::string(link_text::kPortOpened) + "\"" + name + "\"");
        return clOpened();
    }

    if (params.Link == LinkKind::Tcp) {
        if (serial_.isOpen())
            CloseLink();
        if (!socket_)
            socket_ = std::make_unique<TMySock>(*ioClock_);
        if (!socket_->Connect(platform::trimView(params.CAS_IP_or_COM), params.CAS_Port, timeOutMs,
                              [this] { return keepWaiting(); }))
            return fail(socket_->ErrorText());
        return clOpened();
    }
    return fail(std::string(link_text::kNoParameters));
}

void ScaleLink::CloseLink()
{
    rx_.clear();
    exactReadEndMs_ = -1;
    if (serial_.isOpen()) {
        serial_.purge();
        context_.services.setClosePortButtonEnabled(false);
        serial_.close();
        context_.Log.LogLine(LogError, replaced(link_text::kSerialClosed, openPortName_));
    } else if (socket_ && socket_->Connected()) {
        context_.services.setClosePortButtonEnabled(false);
        socket_->Close();
        context_.Log.LogLine(LogError, std::string(link_text::kTcpClosedPort) +
                                           std::to_string(socket_->LastPort()) +
                                           std::string(link_text::kTcpClosedIp) + socket_->LastIP() +
                                           std::string(link_text::kTcpClosedEnd));
    }
}

void ScaleLink::logTransportFailure()
{
    if (serial_.isOpen() || !socket_) {
        if (serial_.lastError() != 0)
            context_.Log.LogLine(LogError, SystemErrorText(serial_.lastError()));
        return;
    }
    if (!socket_->ErrorText().empty())
        context_.Log.LogLine(LogError, socket_->ErrorText());
}

bool ScaleLink::send(std::string_view bytes)
{
    context_.services.pumpEvents();
    context_.CmdOK = 0;
    bool ok = false;
    if (serial_.isOpen()) {
        ok = serial_.sendAll(bytes);
        if (!ok)
            logTransportFailure();
    } else if (socket_) {
        ok = socket_->Send(bytes);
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

bool ScaleLink::SendFrame(ByteView frame)
{
    return send(asText(frame));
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
            link->receiveSome(chunk, serial_.isOpen() ? kLp15ReadChunk : TMySock::kReceiveChunk,
                              static_cast<int>(timeOutMs - elapsed + 1));
        if (outcome == LinkTransport::ReadOutcome::Failed) {
            logTransportFailure();
            return {};
        }
        context_.Log.traceWire(false, chunk);
        rx_.append(chunk);
    }
}

std::string ScaleLink::read(std::size_t n)
{
    return read(context_.services.connection().generation(), timeOut(), n);
}

std::string ScaleLink::read(ProtocolGeneration generation, int timeOutMs, std::size_t n)
{
    context_.services.repaintMainWindow();
    const std::int64_t start = ioClock_->monotonicMs();
    exactReadEndMs_ = -1;
    std::string reply;
    if (generation == ProtocolGeneration::LP15) {
        reply = readBuffered(n, timeOutMs, start);
    } else {
        if (generation != ProtocolGeneration::LP16 && timeOutMs < kClMinTimeOutMs)
            timeOutMs = kClMinTimeOutMs;
        ReplyReader reader(generation, n);
        std::size_t received = 0;
        for (;;) {
            LinkTransport* link = transport();
            if (!link) {
                reader.giveUp();
                break;
            }
            const std::int64_t elapsed = ioClock_->monotonicMs() - start;
            chunk_.clear();
            // Never longer than the time left of this read.
            const auto outcome =
                link->receiveSome(chunk_, reader.readChunk(),
                                  static_cast<int>(std::max<std::int64_t>(0, timeOutMs - elapsed + 1)));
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
            if (ioClock_->monotonicMs() - start > timeOutMs) {
                reader.giveUp();
                break;
            }
        }
        context_.CmdOK = reader.ok() ? 1 : 0;
        reply = reader.takeReply();
        if (context_.CmdOK && received == reply.size())
            exactReadEndMs_ = ioClock_->monotonicMs();
    }
    context_.services.clearActivityLabel();
    return reply;
}

Bytes ScaleLink::ReadReply(std::size_t n)
{
    return toBytes(read(n));
}

Bytes ScaleLink::Exchange(ByteView frame, std::size_t n, bool addressed)
{
    std::string reply;
    try {
        const ConnectionParams params = context_.services.connection();
        if (params.generation() == ProtocolGeneration::LP15)
            exchangeLp15(frame, n, reply);
        else
            exchangeWithRepeats(params, frame, n, addressed, reply);
    } catch (...) {
        context_.CmdOK = 0;
    }
    return toBytes(reply);
}

void ScaleLink::exchangeLp15(ByteView frame, std::size_t n, std::string& reply)
{
    context_.CmdOK = 0;
    // A new dialogue: whatever a former one left on the line or in the
    // receive buffer is stale.
    if (LinkTransport* link = transport())
        link->discardInput();
    rx_.clear();
    if (!send(std::string_view(&kLp15WakeUp, 1)))
        return;
    reply = read(1);
    if (!context_.CmdOK)
        return;
    if (reply != kLp15Ready) {
        context_.CmdOK = 0;
        return;
    }
    if (!send(asText(frame)))
        return;
    reply = read(n);
}

void ScaleLink::exchangeWithRepeats(const ConnectionParams& params, ByteView frame, std::size_t n,
                                    bool addressed, std::string& reply)
{
    const ProtocolGeneration generation = params.generation();
    const int repeats = ConnectionParams::kRepBounds.contains(params.CAS_Rep) ? params.CAS_Rep : 5;
    OperationLog& log = context_.Log;
    bool opened = true;
    bool resendOnly = false;
    bool stoppedInWait = false;
    int attempt = 0;
    for (;; ++attempt) {
        reply.clear();
        context_.CmdOK = 0;
        if (attempt > 0) {
            log.LogLine(LogError, std::string(link_text::kRepeat) + std::to_string(attempt));
            context_.services.pumpEvents();
            const int waitMs = resendOnly                               ? kClChecksumResendWaitMs
                               : generation == ProtocolGeneration::LP16 ? kLp16RepeatWaitMs
                                                                        : kClRepeatWaitMs;
            Pause(waitMs);
            if (context_.AbortFlag) {
                stoppedInWait = true;
                break;
            }
            if (!resendOnly) {
                CloseLink();
                log.LogLine(LogError, link_text::kReopening);
                CmdResult scratch;
                opened = !OpenLink(scratch);
            }
        }
        resendOnly = false;
        if (opened) {
            // The first attempt goes out with the parameters just read; a
            // repeat reads them again, as the reopening did.
            const int timeOutMs = attempt == 0 ? timeOut(params) : timeOut();
            // Bytes of an answer that came too late for an earlier attempt or
            // command must not pass for this one's. Right after a read that
            // took exactly its reply nothing can wait but what came in the
            // moments since, so bulk work is spared that system call per
            // record.
            LinkTransport* link = transport();
            if (link &&
                !(exactReadEndMs_ >= 0 && ioClock_->monotonicMs() - exactReadEndMs_ <= kExactReadFreshMs))
                link->discardInput();
            rx_.clear();
            if (generation == ProtocolGeneration::LP16) {
                const char address = static_cast<char>(params.CAS_Number);
                if (!addressed || (send(std::string_view(&address, 1)) &&
                                   (reply = read(generation, timeOutMs, 1), context_.CmdOK))) {
                    reply.clear();
                    if (send(asText(frame)))
                        reply = read(generation, timeOutMs, n);
                }
                if (reply == kLp16Refusal)
                    context_.CmdOK = 1;
            } else {
                if (send(asText(frame)))
                    reply = read(generation, timeOutMs, n);
                if (generation == ProtocolGeneration::CL5000 && isClChecksumRefusal(reply)) {
                    log.LogLine(LogError, link_text::kChecksumRefused);
                    context_.CmdOK = 0;
                    resendOnly = true;
                }
            }
        }
        if (attempt >= repeats || context_.CmdOK || context_.AbortFlag)
            break;
    }
    if (generation == ProtocolGeneration::LP16)
        return;
    // A stop ends the repeats; the result stays what the last attempt gave.
    if (context_.AbortFlag && (attempt < repeats || stoppedInWait))
        log.LogLine(LogError, link_text::kStopped);
    restartIdleTimer();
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
    context_.services.setTimerActive(MainTimer::LinkIdleClose, false);
    context_.services.setTimerActive(MainTimer::LinkIdleClose, true);
}

void ScaleLink::busyStateEnded()
{
    if (idleRestartDue_ && idleArmed_)
        startIdleTimerAgain();
}

void ScaleLink::ClosePort_CL5000Timer()
{
    if (!idleArmed_) {
        context_.services.setTimerActive(MainTimer::LinkIdleClose, false);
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
    context_.services.setTimerActive(MainTimer::LinkIdleClose, false);
    CloseLink();
}

} // namespace vendrok::scale
