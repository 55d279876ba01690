/*
 * Describes one set of connection parameters as "3; key; value;" lines, built from the parameters
 * alone without the scale context, so the field separator chosen in the options does not reach
 * this block. The lines keep a fixed order: description, address, model with its number, link kind
 * with its settings, then the timeout and CAS_Rep. A parameter that does not apply gets no line at
 * all rather than an empty value.
 */
#include "exchange/data_writers/link_params_block.h"

#include "exchange/data_format/data_file_format.h"
#include "platform/text_utils.h"
#include "scale/context/connection_settings.h"
#include "scale/context/scale_context.h"
#include "scale/link/connection_description.h"
#include "scale/records/record_text.h"

#include <utility>

namespace vendrok::exchange {
namespace {

// The value "1" gives "3; <key>; 1;". Neither part is checked for separators here, so free text
// has to be cleaned by the caller, as is done for the address.
std::string linkLine(std::string_view key, std::string_view value)
{
    return "3; " + std::string(key) + "; " + std::string(value) + ";";
}

// The model keys in the order the block lists them.
constexpr std::pair<scale::ScaleModel, std::string_view> kModelKeys[] = {
    {scale::ScaleModel::LP15, LinkKey::V15},          {scale::ScaleModel::LP16, LinkKey::V16},
    {scale::ScaleModel::CL5000, LinkKey::CL5000},     {scale::ScaleModel::CL5000J, LinkKey::CL5000J},
    {scale::ScaleModel::CL5000JR, LinkKey::CL5000JR}, {scale::ScaleModel::CL3000, LinkKey::CL3000},
};

} // namespace

std::vector<std::string> WriteLinkParamsBlock(const scale::ConnectionParams& params)
{
    std::vector<std::string> block{"", "", std::string(kLinkBlockDescription) + scale::GetDescCas(params),
                                   std::string(kLinkBlockNote)};
    // The address is free text, so it is sanitized against this block's own separator before it is
    // trimmed. One made of blanks alone ends up empty and gets no line.
    const std::string address =
        platform::trim(scale::SanitizeText(params.CAS_IP_or_COM, kLinkParamSeparator));
    if (!address.empty())
        block.push_back(linkLine(LinkKey::IpOrCom, address));
    // Each model stands in the table once, so at most one entry matches. A model that is not
    // listed gets neither a model line nor a number line.
    for (const auto& [model, key] : kModelKeys) {
        if (params.Model != model)
            continue;
        block.push_back(linkLine(key, "1"));
        // An LP15 is written without its number; for the other listed models the number directly
        // follows the model line.
        if (model != scale::ScaleModel::LP15)
            block.push_back(linkLine(LinkKey::Number, std::to_string(params.CAS_Number)));
    }
    if (params.Link == scale::LinkKind::Serial) {
        block.push_back(linkLine(LinkKey::Com, "1"));
        // A file can only name a speed of the list (the loader takes any
        // other position for the first one): no speed chosen is written as
        // the one the link then runs at.
        const std::int32_t speed =
            params.baudText().empty() ? scale::kUnchosenBaudIndex : params.CAS_COM_Speed;
        block.push_back(linkLine(LinkKey::ComSpeed, std::to_string(speed)));
    }
    // Link holds a single value, so the serial lines above and these lines exclude each other.
    if (params.Link == scale::LinkKind::Tcp) {
        block.push_back(linkLine(LinkKey::Ethernet, "1"));
        block.push_back(linkLine(LinkKey::Port, std::to_string(params.CAS_Port)));
    }
    block.push_back(linkLine(LinkKey::TimeOut, std::to_string(params.CAS_TimeOut)));
    block.push_back(linkLine(LinkKey::Rep, std::to_string(params.CAS_Rep)));
    return block;
}

} // namespace vendrok::exchange
