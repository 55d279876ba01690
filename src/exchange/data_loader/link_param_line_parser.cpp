/*
 * Reads the key and the value of one type-3 line and leaves the result in load.linkParams. The key
 * is tried first as the address key, whose value is text, then against a table whose rows hold a
 * name, the longer names that rule the row out, a description for error reports and the function
 * that stores the number. Nothing is applied to the connection here: the values gather in
 * linkParams line by line until appliedTo turns them into connection parameters.
 */
#include "exchange/data_loader/link_param_line_parser.h"

#include "exchange/data_format/data_file_format.h"
#include "exchange/data_loader/data_file_load.h"
#include "exchange/data_loader/field_error_block.h"
#include "platform/text_utils.h"
#include "scale/link/connection_params.h"
#include "scale/log/log_level.h"

namespace vendrok::exchange {
namespace {

using Store = void (*)(LinkParamsFromFile&, std::int32_t);

// One numeric key: a line's key matches when it begins with the name and
// holds neither of the longer names that begin alike, without regard to case.
struct NumericKey {
    std::string_view name;
    // An empty name here rules nothing out.
    std::string_view unless1;
    std::string_view unless2;
    std::string_view description;
    Store store;
};

// A value out of bounds becomes 1, not the nearest bound, and the line still counts as read.
std::int32_t withinOr1(const scale::SpinBounds& bounds, std::int32_t value)
{
    return bounds.contains(value) ? value : 1;
}

// In the order the keys are tried; the first match decides.
const NumericKey kNumericKeys[] = {
    {LinkKey::Port,
     {},
     {},
     "CAS_Port - номер порта при TCP/IP подключении",
     [](LinkParamsFromFile& p, std::int32_t v) {
         p.port = withinOr1(scale::ConnectionParams::kPortBounds, v);
     }},
    {LinkKey::Number,
     {},
     {},
     "CAS_Number - номер весов, для LP-II, LP-1.6",
     [](LinkParamsFromFile& p, std::int32_t v) {
         p.number = withinOr1(scale::ConnectionParams::kNumberBounds, v);
     }},
    {LinkKey::TimeOut,
     {},
     {},
     "CAS_TimeOut - таймаут",
     [](LinkParamsFromFile& p, std::int32_t v) { p.timeOut = v; }},
    {LinkKey::V15,
     {},
     {},
     "CAS_V15 - 1 использовать версию 1.5",
     [](LinkParamsFromFile& p, std::int32_t v) { p.v15 = v == 1; }},
    {LinkKey::V16,
     {},
     {},
     "CAS_V16 - 1 использовать версию LP-II, LP-1.6",
     [](LinkParamsFromFile& p, std::int32_t v) { p.v16 = v == 1; }},
    {LinkKey::CL5000, LinkKey::CL5000J, LinkKey::CL5000JR, "CAS_CL5000 - 1 использовать версию CL5000",
     [](LinkParamsFromFile& p, std::int32_t v) { p.cl5000 = v == 1; }},
    {LinkKey::CL5000J,
     LinkKey::CL5000JR,
     {},
     "CAS_CL5000J - 1 использовать версию CL5000J",
     [](LinkParamsFromFile& p, std::int32_t v) { p.cl5000j = v == 1; }},
    {LinkKey::CL5000JR,
     {},
     {},
     "CAS_CL5000JR - 1 использовать версию CL5000JR",
     [](LinkParamsFromFile& p, std::int32_t v) { p.cl5000jr = v == 1; }},
    {LinkKey::CL3000,
     {},
     {},
     "CAS_CL3000 - 1 использовать версию CL3000",
     [](LinkParamsFromFile& p, std::int32_t v) { p.cl3000 = v == 1; }},
    {LinkKey::Com,
     LinkKey::ComSpeed,
     {},
     "CAS_COM - 1 использовать COM порт",
     [](LinkParamsFromFile& p, std::int32_t v) { p.com = v == 1; }},
    {LinkKey::Ethernet,
     {},
     {},
     "CAS_Ethernet - 1 использовать Ethernet",
     [](LinkParamsFromFile& p, std::int32_t v) { p.ethernet = v == 1; }},
    {LinkKey::ComSpeed,
     {},
     {},
     "CAS_COM_Speed - 1 скорость СОМ порта, 0 - 4800, 1 - 9600, 2 - 19200, 3 - 38400, 4 - 57600, 5 - 115200",
     [](LinkParamsFromFile& p, std::int32_t v) { p.speedIndex = v >= 0 && v <= 5 ? v : 0; }},
    {LinkKey::Rep,
     {},
     {},
     "CAS_Rep - количество повторов, при потери связи",
     [](LinkParamsFromFile& p, std::int32_t v) { p.repeats = v; }},
};

// key is upper-cased already.
bool beginsWith(std::string_view key, std::string_view name)
{
    return key.starts_with(platform::upperCase(name));
}

// The test for an empty name is needed because find of an empty text succeeds at 0, which would
// rule out each row that leaves unless1 or unless2 empty.
bool holds(std::string_view key, std::string_view name)
{
    return !name.empty() && key.find(platform::upperCase(name)) != std::string_view::npos;
}

} // namespace

bool ParseLinkParamLine(DataFileLoad& load)
{
    // The key has to be taken before the value: the take calls walk the line's fields in order.
    const std::string key = platform::trim(platform::upperCase(load.takeText()));
    // Set before the key is looked at, so a file whose only type-3 line has an unknown key still
    // gets its parameters applied, all of them at their zero defaults.
    load.linkParams.present = true;

    if (beginsWith(key, LinkKey::IpOrCom)) {
        load.linkParams.ipOrCom = load.takeText();
        return true;
    }
    for (const auto& candidate : kNumericKeys) {
        // A CL5000JR key also begins with the CL5000 and CL5000J names. Both of those rows pass it
        // over because it holds one of their longer names, and it goes on to its own row. Without
        // these tests the CL5000 row, tried first, would take it.
        if (!beginsWith(key, candidate.name) || holds(key, candidate.unless1) ||
            holds(key, candidate.unless2))
            continue;
        const auto value = load.takeInt(candidate.description);
        if (!value) {
            const auto lines = fieldErrorLines(load, kShortErrorLabels);
            load.reportProblem(scale::LogError, {lines[0], lines[1], lines[2]}, DataFileLoad::Report::Always);
            load.refuseLine(fieldErrorReason(lines));
            return false;
        }
        // The store functions turn the number into the member's own form: a flag is set by 1
        // alone, so 2 clears it, and a speed index outside 0 to 5 becomes 0.
        candidate.store(load.linkParams, *value);
        return true;
    }
    return true;
}

} // namespace vendrok::exchange
