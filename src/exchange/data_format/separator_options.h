#pragma once

namespace vendrok::scale {
struct ScaleContext;
struct ProgramOptions;
} // namespace vendrok::scale

namespace vendrok::exchange {

// FieldSeparator := ";", then the first character of the option Separator
// when it is not empty.
void takeFieldSeparatorFromOptions(scale::ScaleContext& ctx, const scale::ProgramOptions& options);

// LineMarker := the first character of the option SepEnter when it is not
// empty; otherwise it stays.
void takeLineMarkerFromOptions(scale::ScaleContext& ctx, const scale::ProgramOptions& options);

} // namespace vendrok::exchange
