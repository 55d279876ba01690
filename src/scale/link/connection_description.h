#pragma once

#include "scale/link/connection_params.h"

#include <string>

namespace vendrok::scale {

// The one-line description of connection parameters that the main window
// shows and data files repeat in their headers, e.g.
// "протокол v.1.6; IP адрес 10.0.0.5; порт 5001; № весов 1; таймаут 1000; повторов 5;".
std::string GetDescCas(const ConnectionParams& params);

} // namespace vendrok::scale
