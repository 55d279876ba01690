/*
 * Turns the values gathered from a file into a full set of connection parameters, starting from a
 * copy of the current ones.
 */
#include "exchange/data_loader/link_params_from_file.h"

namespace vendrok::exchange {

scale::ConnectionParams LinkParamsFromFile::appliedTo(const scale::ConnectionParams& current) const
{
    scale::ConnectionParams params = current;
    // Without this the current model would survive a file that flags none.
    params.Model.reset();
    const std::pair<bool, scale::ScaleModel> models[] = {
        {v15, scale::ScaleModel::LP15},          {v16, scale::ScaleModel::LP16},
        {cl5000, scale::ScaleModel::CL5000},     {cl5000j, scale::ScaleModel::CL5000J},
        {cl5000jr, scale::ScaleModel::CL5000JR}, {cl3000, scale::ScaleModel::CL3000},
    };
    // No early exit: with v15 and cl3000 both flagged, Model ends as CL3000.
    for (const auto& [flagged, model] : models)
        if (flagged)
            params.Model = model;
    // Ethernet wins when com is flagged too.
    params.Link = ethernet ? scale::LinkKind::Tcp : com ? scale::LinkKind::Serial : scale::LinkKind::None;
    params.CAS_IP_or_COM = ipOrCom.str();
    params.CAS_Port = port;
    params.CAS_Number = number;
    params.CAS_COM_Speed = speedIndex;
    params.CAS_TimeOut = timeOut;
    params.CAS_Rep = repeats;
    return params;
}

} // namespace vendrok::exchange
