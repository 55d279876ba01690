/*
 * Fills message patterns and builds the exception, which carries its text twice: bare in text()
 * and behind the data set's name in what().
 */
#include "platform/dataset/data_set_error.h"

namespace vendrok::platform {

namespace {

std::string prefixed(std::string_view name, const std::string& text)
{
    if (name.empty()) {
        return text;
    }
    std::string out(name);
    out += ": ";
    out += text;
    return out;
}

} // namespace

std::string formatDataSetText(std::string_view pattern, std::initializer_list<std::string_view> args)
{
    std::string out;
    auto arg = args.begin();
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        const std::size_t place = pattern.find("%s", pos);
        if (place == std::string_view::npos || arg == args.end()) {
            out.append(pattern.substr(pos));
            break;
        }
        // The search resumes in the pattern, not the output, so a "%s" inside an argument stays
        // literal.
        out.append(pattern.substr(pos, place - pos));
        out.append(*arg++);
        pos = place + 2;
    }
    return out;
}

// The base is initialized before text_, so prefixed() copies the text before the move empties it.
DataSetError::DataSetError(std::string_view dataSetName, std::string text)
    : std::runtime_error(prefixed(dataSetName, text)), text_(std::move(text))
{
}

} // namespace vendrok::platform
