/*
 * Turns the two rich texts into named binary properties and back. Writing skips a text without
 * lines; reading parses the properties, tries each stream on a scratch list and loads the real
 * lists only when the trials have passed, so a refused stream comes back as a message.
 */
#include "grid/print/binary_stream_property.h"
#include "grid/print/out_of_resources_error.h"
#include "grid/print/print_dbgrid_ex.h"

#include <QBuffer>

#include <array>

namespace vendrok::grid {

namespace {

// These names go into the stored text and are what reading looks for, so changing one would orphan
// texts already saved.
constexpr std::string_view kBeforeName = "BeforeGridText_Data";
constexpr std::string_view kAfterName = "AfterGridText_Data";
constexpr std::array<std::string_view, 2> kNames = {kBeforeName, kAfterName};

void load(TRichEditStrings& text, const std::string& bytes)
{
    QBuffer stream;
    stream.setData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    stream.open(QIODevice::ReadOnly);
    text.LoadFromStream(stream);
}

} // namespace

std::string TPrintDBGridEx::WriteStreamProperties() const
{
    std::string out;
    for (const auto& [name, text] :
         {std::pair{kBeforeName, beforeGridText_.get()}, {kAfterName, afterGridText_.get()}}) {
        if (!text || text->Count() == 0)
            continue;
        QBuffer stream;
        stream.open(QIODevice::WriteOnly);
        text->SaveToStream(stream);
        const QByteArray& bytes = stream.data();
        // The size is passed along because the saved bytes may contain zeros, which would cut a C
        // string short.
        out += WriteBinaryStreamProperty(
            {std::string(name), std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))});
    }
    return out;
}

std::string TPrintDBGridEx::ReadStreamProperties(std::string_view text)
{
    std::vector<BinaryStreamProperty> properties;
    if (std::string error = ReadBinaryStreamProperties(text, kNames, properties); !error.empty())
        return error;
    // Each stream is tried on a list like its own first, so that one the
    // list refuses leaves both texts as they were.
    auto target = [this](const BinaryStreamProperty& property) -> TRichEditStrings& {
        return property.name == kBeforeName ? BeforeGridText() : AfterGridText();
    };
    for (const BinaryStreamProperty& property : properties) {
        // target makes a missing list here, so after a failed trial it can exist, but empty.
        const TRichEditStrings& own = target(property);
        TRichEditStrings trial;
        trial.PlainText = own.PlainText;
        trial.MaxLength = own.MaxLength;
        // Other exceptions pass to the caller, still before the loads below have begun.
        try {
            load(trial, property.bytes);
        } catch (const OutOfResourcesError& e) {
            return property.name + ": " + e.what();
        }
    }
    for (const BinaryStreamProperty& property : properties)
        load(target(property), property.bytes);
    return {};
}

} // namespace vendrok::grid
