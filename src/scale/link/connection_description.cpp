/*
 * Builds the connection line from left to right, each part bringing its own leading separator. The
 * chosen model and link kind decide which parts appear; the time-out and repeats are written in
 * every case. Numbers go in as they stand, without being held to their bounds.
 */
#include "scale/link/connection_description.h"

#include "platform/text_utils.h"

namespace vendrok::scale {

namespace {

std::string_view protocolName(ScaleModel model)
{
    switch (model) {
    case ScaleModel::LP15:
        return "протокол v.1.5";
    case ScaleModel::LP16:
        return "протокол v.1.6";
    case ScaleModel::CL5000:
        return "протокол CL5000";
    case ScaleModel::CL5000J:
        return "протокол CL5000J";
    case ScaleModel::CL5000JR:
        return "протокол CL5000JR";
    case ScaleModel::CL3000:
        return "протокол CL3000";
    }
    return {};
}

} // namespace

std::string GetDescCas(const ConnectionParams& p)
{
    const std::string address = platform::trim(p.CAS_IP_or_COM);
    const std::string department = "; отдел " + std::to_string(p.CAS_Department);
    // False when no model is chosen, which leaves out both department parts.
    const bool cl = p.Model && isClModel(*p.Model);
    std::string text;
    if (p.Model) {
        text += protocolName(*p.Model);
        // The port and speed depend on a chosen model, while the TCP address below is written
        // without one.
        if (p.Link == LinkKind::Serial) {
            text += "; порт " + address + "; скорость ";
            // LP15 shows 9600 whatever CAS_COM_Speed holds; for other models the text is empty at
            // position -1.
            text += *p.Model == ScaleModel::LP15 ? std::string_view("9600") : p.baudText();
        }
        if (cl)
            text += department;
    }
    if (p.Link == LinkKind::Tcp)
        text += "; IP адрес " + address + "; порт " + std::to_string(p.CAS_Port);
    // The department appears a second time for CL models, after the address.
    if (cl)
        text += department;
    // An empty optional compares unequal to LP15, so the scale number is also written when no
    // model is chosen.
    if (p.Model != ScaleModel::LP15)
        text += "; № весов " + std::to_string(p.CAS_Number);
    text += "; таймаут " + std::to_string(p.CAS_TimeOut) + ";";
    text += " повторов " + std::to_string(p.CAS_Rep) + ";";
    return text;
}

} // namespace vendrok::scale
