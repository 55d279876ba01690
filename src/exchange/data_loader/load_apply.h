#pragma once

namespace vendrok::exchange {

class DataFileLoad;

// Applies what a load read, in this order: the file's connection parameters
// to the connection window (selecting the scale list's entry for parameters
// from a file), its advertising lines to the scale, then its goods and its
// messages to memory (each kind decided on its own: replaced after asking,
// appended through the memory-only write commands, or merged by the scale
// server). A kind the file did not hold stays as it is.
void applyLoad(DataFileLoad& load);

} // namespace vendrok::exchange
