/*
 * Ties a simulated scale to a test's scale context and turns the operation log's bytes back into
 * plain texts. The fixture's constructor starts the simulator on TCP or a pseudo-terminal and
 * writes the address it got into the harness's connection parameters, so a session opened
 * afterwards reaches it. Log reading converts the code page, strips the markup and then splits the
 * text into lines.
 */
#include "support/sim_fixture.h"

#include "scale/log/info_window.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"

namespace vendrok::test {

scalesim::Generation simGeneration(scale::ScaleModel model)
{
    switch (scale::generationOf(model)) {
    case scale::ProtocolGeneration::LP15:
        return scalesim::Generation::LP15;
    case scale::ProtocolGeneration::LP16:
        return scalesim::Generation::LP16;
    case scale::ProtocolGeneration::CL5000:
        return scalesim::Generation::CL5000;
    case scale::ProtocolGeneration::CL5000J:
        return scalesim::Generation::CL5000J;
    }
    // Reached only by a value outside the cases above.
    return scalesim::Generation::LP16;
}

scale::ConnectionParams loopbackTcpScale(scale::ScaleModel model, int port, int timeOutMs, int repeats)
{
    scale::ConnectionParams params;
    params.Model = model;
    params.Link = scale::LinkKind::Tcp;
    params.CAS_IP_or_COM = "127.0.0.1";
    params.CAS_Port = port;
    params.CAS_TimeOut = timeOutMs;
    params.CAS_Rep = repeats;
    return params;
}

SimFixture::SimFixture(scale::ScaleModel model, Over over, int timeOutMs, int repeats)
    : sim(simGeneration(model))
{
    // The scale forgets half a frame or dialogue after a quiet moment; a
    // test's process held up by a busy machine between two steps of one
    // dialogue must not pass for such a moment.
    sim.setFrameResetMs(kFrameResetMs);
    auto& params = harness.connectionSettings.connectionParams;
    if (over == Over::Tcp) {
        params = loopbackTcpScale(model, sim.listenTcp(), timeOutMs, repeats);
    } else {
        params.Model = model;
        params.CAS_TimeOut = timeOutMs;
        params.CAS_Rep = repeats;
        params.Link = scale::LinkKind::Serial;
        params.CAS_IP_or_COM = sim.openPty();
    }
    harness.ctx.Link.setPause(pause);
}

bool SimFixture::open()
{
    scale::CmdResult status;
    // OpenLink returns true on failure, hence the negation.
    return !session().OpenLink(status);
}

std::vector<std::string> SimFixture::logTexts() const
{
    const auto file = platform::readFile(harness.ctx.Log.LogFilePath().string());
    // A log file that cannot be read gives the same empty list as an empty log.
    return file ? logTextLines(*file) : std::vector<std::string>();
}

std::vector<std::string> logTextLines(const std::string& logBytes)
{
    std::vector<std::string> out;
    const std::string text = scale::stripLogMarkup(platform::fromCp1251(logBytes));
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find("\r\n", from);
        // A last line without a line break runs to the end of the text; from then lands past the
        // size and ends the loop.
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(from, end - from);
        from = end + 2;
        // "dd.mm.yy hh:mm:ss " + three blanks for the stripped "&nbsp".
        constexpr std::size_t kStamp = 18 + 3;
        // In "05.03.24 14:05:00 " index 2 is a dot and index 11 a colon. The length test comes
        // first, so neither index can run past a short line; a line holding just the stamp becomes
        // empty and is dropped below.
        if (line.size() >= kStamp && line[2] == '.' && line[11] == ':')
            line.erase(0, kStamp);
        if (!line.empty())
            out.push_back(line);
    }
    return out;
}

std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    // Zero bytes are kept, and a value above 127 such as 0x89 becomes one byte.
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

} // namespace vendrok::test

namespace vendrok::test {

scale::Bytes frameOf(std::string_view text)
{
    return scale::Bytes(text.begin(), text.end());
}

std::string textOf(const scale::Bytes& b)
{
    return std::string(b.begin(), b.end());
}

} // namespace vendrok::test
