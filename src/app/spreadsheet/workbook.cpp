/*
 * Keeps a workbook's sheets and the rules for their names. addWorksheet and renameWorksheet both
 * look names up through findWorksheet, so a new or changed name does not repeat one in use.
 */
#include "app/spreadsheet/workbook.h"

#include "app/spreadsheet/sheet_name.h"
#include "platform/utf8.h"

namespace vendrok::app {

namespace {
// The name a new sheet gets, followed by its number.
constexpr std::string_view kDefaultSheetName = "Лист";
} // namespace

Workbook::Workbook()
{
    // A workbook starts with one sheet, so activeWorksheet has something to return.
    addWorksheet();
}

Worksheet* Workbook::findWorksheet(std::string_view name) const
{
    for (const auto& sheet : sheets_)
        if (sheet->name() == name)
            return sheet.get();
    return nullptr;
}

std::string Workbook::freeName(std::string_view wanted, const Worksheet* self) const
{
    // The sheet being renamed does not block itself, so giving it its present name again adds no
    // number.
    auto takenByOther = [&](const std::string& name) {
        const Worksheet* holder = findWorksheet(name);
        return holder && holder != self;
    };
    std::string name(wanted);
    for (int n = 2; takenByOther(name); ++n) {
        const std::string suffix = " (" + std::to_string(n) + ")";
        // The wanted name is shortened to make room for the suffix: " (2)" takes 4 of the 31
        // characters and leaves 27.
        name = std::string(platform::utf8Left(wanted, kMaxSheetNameLength - suffix.size())) + suffix;
    }
    return name;
}

Worksheet& Workbook::addWorksheet()
{
    // Starts at the count plus one and moves on while the name is taken, as it can be after a
    // rename.
    int n = worksheetCount() + 1;
    while (findWorksheet(std::string(kDefaultSheetName) + std::to_string(n)))
        ++n;
    auto sheet = std::make_unique<Worksheet>(styles_, std::string(kDefaultSheetName) + std::to_string(n));
    // Inserting at the active position moves the formerly active sheet one place to the right.
    const std::size_t at = sheets_.empty() ? 0 : active_;
    sheets_.insert(sheets_.begin() + static_cast<std::ptrdiff_t>(at), std::move(sheet));
    active_ = at;
    return *sheets_[at];
}

void Workbook::renameWorksheet(Worksheet& sheet, std::string_view name)
{
    std::string cleaned = cleanSheetName(name);
    // A name with nothing usable in it leaves the sheet's name unchanged.
    if (cleaned.empty())
        return;
    sheet.setName(freeName(cleaned, &sheet));
}

} // namespace vendrok::app
