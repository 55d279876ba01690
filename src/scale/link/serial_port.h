#pragma once

#include "scale/link/link_transport.h"

#include <string>
#include <string_view>

namespace vendrok::scale {

// A serial port on termios: 8 data bits, no parity, one stop bit, no flow
// control, DTR and RTS cleared. Only a character device that answers tcgetattr
// is opened, so a port name from a data file can never make the program write
// frames into an ordinary file.
class SerialPort final : public LinkTransport {
public:
    SerialPort() = default;
    ~SerialPort() override;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // 0 on success, else an errno value: ENOENT when there is no such port,
    // EBUSY when another program holds it, ENOTTY when the name is not a serial
    // device, EINVAL for a speed the port does not take.
    // The port name goes into the log lines about the port.
    int open(const std::string& devicePath, int baud, std::string portName = {});
    void close();
    bool isOpen() const override { return fd_ >= 0; }

    // Clears what waits in both directions.
    void purge();

    // A write the device refuses (it went away) closes the port.
    bool sendAll(std::string_view bytes) override;
    ReadOutcome receiveSome(std::string& into, std::size_t maxBytes, int waitMs) override;
    void discardInput() override;
    bool inputWaiting(int waitMs) override;
    bool usable() const override { return isOpen(); }
    void shutDown() override;
    std::string closedText() const override;
    std::string failureText() const override;
    std::size_t readChunk() const override { return kReadChunk; }
    static constexpr std::size_t kReadChunk = 249;

    // errno of the last failed operation.
    int lastError() const { return lastError_; }

private:
    int fd_ = -1;
    int lastError_ = 0;
    std::string name_;
};

// The port name as the operator typed it, made canonical: trimmed; a bare number
// 1 to 255 becomes "COM" + the number; a name with a slash is a device path and
// is kept as typed; anything else is upper-cased ("com2" gives "COM2").
std::string canonicalPortName(std::string_view typed);

// The device for a canonical port name: "COM<n>" is /dev/ttyS<n-1>, a path is
// itself; any other name has no device (empty).
std::string serialDevicePath(std::string_view portName);

} // namespace vendrok::scale
