#pragma once

#include "scalesim/faults.h"
#include "scalesim/frame_log.h"
#include "scalesim/generation.h"
#include "scalesim/handler_tables.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace vendrok::scalesim {

// A simulated CAS scale of one protocol generation, reachable over TCP on
// 127.0.0.1 or over a pseudo-terminal, so the program's real TCP and serial
// code runs against it. It answers from its handler tables and memory, records
// every frame, and misbehaves on request (Faults). It runs on a thread of its
// own; every member may be called from any thread.
class Simulator {
public:
    explicit Simulator(Generation generation);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Starts listening on 127.0.0.1 (port 0: an ephemeral one); the port.
    // Throws std::runtime_error when the socket cannot be set up.
    int listenTcp(int port = 0);
    // Starts serving a new pseudo-terminal; the path of its device.
    std::string openPty();
    void stop();

    Generation generation() const { return generation_; }
    int tcpPort() const { return port_; }
    const std::string& ptyPath() const { return ptyPath_; }

    // Faults apply to replies counted from this call on.
    void setFaults(const Faults& faults);
    // Lets the held replies (Faults::Kind::Hold) go, the ones held already
    // and those still to come. Until then a held reply holds up the scale:
    // it answers nothing else, as a scale busy with a request does.
    void releaseHeld();
    // The LP 1.6(II) number the scale answers to (default 1).
    void setScaleNumber(int number);
    // A half-received frame is forgotten after the line stays quiet this long.
    void setFrameResetMs(int ms);
    // The line of the pseudo-terminal was dropped and taken up again: the
    // scale forgets what it took of a frame, and what waits unread either
    // way is gone. Bytes that came before the call never reach a handler,
    // however late the scale's thread gets to them, and no answer to them
    // reaches the program after it; the bytes after it start a frame.
    void forgetInput();
    // Bytes the scale has read and served (its exchanges recorded, its
    // answers on their way) since the last forgetInput or openPty.
    std::uint64_t bytesTaken() const;
    // Waits until the scale has taken at least `count` such bytes, so a
    // check of its exchanges sees every frame the program wrote however late
    // the scale's thread runs; false when `deadline` passed first.
    bool waitTaken(std::uint64_t count, std::chrono::milliseconds deadline);

    // Runs f with the handler tables and memory under the scale's lock.
    void withState(const std::function<void(HandlerTables&, ScaleMemory&)>& f);

    FrameLog& frames() { return frames_; }
    // TCP connections accepted so far.
    int connectionCount() const;

private:
    struct Connection;
    void run();
    void serve(Connection& connection, const std::string& bytes, std::uint64_t epoch);
    void wake();

    const Generation generation_;
    mutable std::mutex mutex_;
    HandlerTables handlers_;
    ScaleMemory memory_;
    Faults faults_;
    int replyIndex_ = 0;
    int scaleNumber_ = 1;
    int frameResetMs_ = 250;
    // Counts the calls of forgetInput: bytes read under an older count are
    // dropped, and a connection's engine starts afresh at a newer one.
    std::uint64_t epoch_ = 0;
    std::uint64_t taken_ = 0;
    std::condition_variable takenGrew_;
    int connections_ = 0;
    FrameLog frames_;

    int port_ = 0;
    std::string ptyPath_;
    int listenFd_ = -1;
    int ptyMaster_ = -1;
    int ptySlave_ = -1;
    int wakePipe_[2] = {-1, -1};
    bool running_ = false;
    std::unique_ptr<std::thread> thread_;

    std::mutex holdMutex_;
    std::condition_variable holdReleased_;
    bool released_ = false; // by the test, or by the stop
};

} // namespace vendrok::scalesim
