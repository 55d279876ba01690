#pragma once

namespace vendrok::exchange {

// How a load treats what the file held (the flags of the load's callers).
struct LoadProfile {
    bool append = false; // goods and messages go through the memory-only write commands
    bool ask = true;     // ask before replacing goods or messages already in memory
    bool merge = false;  // the scale server merges the file into its database
};

// The menu's "Открыть файл" and the command-line job.
inline constexpr LoadProfile kOpenFileLoad{false, true, false};
// The menu's "Добавить из файла".
inline constexpr LoadProfile kAppendFileLoad{true, true, false};
// The scale server loading a scale's database.
inline constexpr LoadProfile kServerDatabaseLoad{false, false, false};
// The scale server loading an input file into that database.
inline constexpr LoadProfile kServerInputLoad{false, false, true};

} // namespace vendrok::exchange
