#pragma once

#include "scale/link/reply_reader.h"

namespace vendrok::scale {

// LP 1.6(II): the acknowledgement 0xAA and N data bytes, or the refusal 0xEE
// first.
class Lp16ReplyReader final : public ReplyReader {
public:
    explicit Lp16ReplyReader(std::size_t expectedData) : expectedData_(expectedData) {}

private:
    void evaluate() override;

    std::size_t expectedData_;
};

// CL5000: a data reply (length header, body, XOR byte; handed on as its body),
// an 8-byte error reply with ":E" at position 4, or a text reply ending in two
// line feeds.
class Cl5000ReplyReader final : public ReplyReader {
public:
    Cl5000ReplyReader() = default;

private:
    void evaluate() override;
    void takeHeader();

    // The header was looked for (the reply passed 20 bytes), and whether it
    // was a real length header.
    bool headerTaken_ = false;
    bool lengthHeader_ = false;
    std::size_t expectedCount_ = 0;
};

// CL5000J family: ends in ":", one byte (the checksum) and a carriage return.
class Cl5000jReplyReader final : public ReplyReader {
public:
    Cl5000jReplyReader() = default;
    std::size_t readChunk() const override { return 1300; }

private:
    void evaluate() override;
};

} // namespace vendrok::scale
