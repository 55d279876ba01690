/*
 * Turns the stored speed position into its text and makes a copy of the parameters held within
 * their bounds.
 */
#include "scale/link/connection_params.h"

namespace vendrok::scale {

std::string_view ConnectionParams::baudText() const
{
    // The range is checked before the cast, because -1 would become a huge index.
    return CAS_COM_Speed >= 0 && CAS_COM_Speed < static_cast<std::int32_t>(kBaudTexts.size())
               ? kBaudTexts[static_cast<std::size_t>(CAS_COM_Speed)]
               : std::string_view();
}

ConnectionParams ConnectionParams::clamped() const
{
    // Model, Link and the address text pass into the copy unchanged.
    ConnectionParams p = *this;
    p.CAS_Port = kPortBounds.clamp(p.CAS_Port);
    p.CAS_Number = kNumberBounds.clamp(p.CAS_Number);
    p.CAS_TimeOut = kTimeOutBounds.clamp(p.CAS_TimeOut);
    p.CAS_COM_Speed = kBaudIndexBounds.clamp(p.CAS_COM_Speed);
    p.CAS_Rep = kRepBounds.clamp(p.CAS_Rep);
    p.CAS_Department = kDepartmentBounds.clamp(p.CAS_Department);
    p.CAS_SprNumChar = kSprNumCharBounds.clamp(p.CAS_SprNumChar);
    return p;
}

} // namespace vendrok::scale
