#pragma once

#include "scale/link/connection_params.h"

#include <cstdint>

namespace vendrok::scale {

// The selected scale's connection parameters as the operator set them. Values
// are read at the moment of use: a session copies them when it opens.
class ConnectionSettings {
public:
    virtual ~ConnectionSettings() = default;

    virtual ConnectionParams connection() const = 0;
    // Writes the parameters back; numeric values are held within their
    // bounds as the operator's fields hold them.
    void setConnection(const ConnectionParams& params) { applyConnection(params.clamped()); }
    void setTimeOut(std::int32_t ms) { setConnectionField(&ConnectionParams::CAS_TimeOut, ms); }
    void setDepartment(std::int32_t department)
    {
        setConnectionField(&ConnectionParams::CAS_Department, department);
    }
    void setSprNumChar(std::int32_t chars) { setConnectionField(&ConnectionParams::CAS_SprNumChar, chars); }

protected:
    virtual void applyConnection(const ConnectionParams& params) = 0;

private:
    void setConnectionField(std::int32_t ConnectionParams::*field, std::int32_t value)
    {
        auto params = connection();
        params.*field = value;
        setConnection(params);
    }
};

} // namespace vendrok::scale
