#pragma once

#include <string>
#include <string_view>

namespace vendrok::scale {
struct ScaleContext;
struct ProgramOptions;
} // namespace vendrok::scale

namespace vendrok::exchange {

// The two one-character options the data files are written with, as the
// options window shows them.
struct DataSeparators {
    std::string field;  // the field separator (Separator)
    std::string marker; // the name line-break marker (SepEnter)
};

// The separator field left: one the written lines use for anything else (a
// blank, a line break, a digit, the minus sign, what a written date or time
// holds, the comment mark's "/", "?" and what the file's code page lacks, the
// marker) becomes ";", and a marker that is then ";" becomes "|".
void settleFieldSeparator(DataSeparators& separators);
// The marker field left: one a written name cannot carry (what it holds as a
// blank, "?" and what the code page lacks, the field separator) becomes "|",
// and a field separator that is then "|" becomes ";".
void settleLineMarker(DataSeparators& separators);

// What the options' two texts settle to, the separator first: what the
// window shows once its fields are left, and what every writer and the
// loader's defaults use, however the options came to hold them (typed,
// stored by an earlier version, written into the settings file by hand).
DataSeparators settledSeparators(const scale::ProgramOptions& options);

// FieldSeparator := the settled field separator of the options.
void takeFieldSeparatorFromOptions(scale::ScaleContext& ctx, const scale::ProgramOptions& options);

// LineMarker := the settled marker of the options.
void takeLineMarkerFromOptions(scale::ScaleContext& ctx, const scale::ProgramOptions& options);

} // namespace vendrok::exchange
