#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::exchange {

// The bytes of a data file holding the lines: each ended by CR LF (the last
// too), in Windows-1251; characters it lacks are "?" and counted in
// unencodable.
std::string dataFileBytes(const std::vector<std::string>& lines, std::size_t& unencodable);

// Replaces the file with the lines, each ended by CR LF (the last too), in
// Windows-1251, atomically: on any failure the previous file stays whole.
// Logs "Ошибка записи файла: " and the reason in red on failure, otherwise
// savedText followed by the file name in double quotes in blue (nothing for
// an empty savedText). Characters that Windows-1251 lacks are written as "?"
// and counted in a red line. True when the file was written.
bool saveDataFile(scale::ScaleContext& ctx, const std::string& fileName,
                  const std::vector<std::string>& lines, std::string_view savedText);

} // namespace vendrok::exchange
