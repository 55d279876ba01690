// Clipboard text pasted where the operator pastes it, under QApplication on
// the offscreen platform: into a grid over typed fields (whole number,
// fraction, money, date, flag, text of ten characters and a lookup column),
// as text or as the grid's binary block; into the price edit and the
// calculator; into a masked edit. First byte: where (bits 0-2), and for the
// masked edit the mask (bits 3-4). The rest is the clipboard.
//
// Checks: the grid's table is back in browse mode, holds no text longer than
// its field, no lookup key that is not in the lookup table, and at most one
// record more than the paste had lines; an edit's text never exceeds what
// its length or mask allows; the price edit and the calculator hold a finite
// number.
#include "controls/calculator/calculator_panel.h"
#include "controls/edits/currency_edit.h"
#include "controls/memory_table/ex_memory_data.h"
#include "grid/clipboard/clipboard_port.h"
#include "grid/clipboard/clipboard_test_grid.h"
#include "grid/clipboard/grid_clipboard_actions.h"
#include "platform/ui/mask_edit.h"
#include "platform/utf8.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

using namespace vendrok;
using platform::FieldType;

namespace {

constexpr int kTextWidth = 10;
constexpr int kRows = 3;

struct TypedGrid {
    TypedGrid()
    {
        units.addField("ID", FieldType::Integer);
        units.addField("NAME", FieldType::String, 20);
        units.open();
        for (auto [id, name] : {std::pair{1, "Килограмм"}, {2, "Штука"}}) {
            units.append();
            units.fieldByName("ID").setAsInteger(id);
            units.fieldByName("NAME").setAsString(name);
            units.post();
        }
        table.addField("N", FieldType::Integer);
        table.addField("F", FieldType::Float);
        table.addField("C", FieldType::Currency);
        table.addField("D", FieldType::Date);
        table.addField("B", FieldType::Boolean);
        table.addField("S", FieldType::String, kTextWidth);
        table.addField("UNIT", FieldType::Integer);
        platform::Field& shown = table.addField("UNITNAME", FieldType::String, 20);
        shown.setKind(platform::FieldKind::Lookup);
        shown.setLookup({&units, "UNIT", "ID", "NAME"});
        table.open();
        for (int i = 1; i <= kRows; ++i) {
            table.append();
            table.fieldByName("N").setAsInteger(i);
            table.fieldByName("F").setAsFloat(i * 1.5);
            table.fieldByName("S").setAsString("Товар " + std::to_string(i));
            table.fieldByName("UNIT").setAsInteger(1);
            table.post();
        }
        for (const char* name : {"N", "F", "C", "D", "B", "S", "UNITNAME"})
            grid.add(name, name);
        table.first();
        table.next();
    }

    controls::TExMemoryData units;
    controls::TExMemoryData table;
    grid::test::TestGrid grid{table};
};

std::size_t lineCount(std::string_view bytes)
{
    std::size_t lines = 1;
    for (char c : bytes)
        lines += c == '\n' || c == '\r';
    return lines;
}

void pasteIntoGrid(std::string_view bytes, bool binary)
{
    TypedGrid g;
    grid::test::MapClipboard clipboard;
    clipboard
        .content[std::string(binary ? grid::clipboard_format::kGridbif : grid::clipboard_format::kText)] =
        std::string(bytes);
    grid::PasteIntoGrid(g.grid, clipboard, false);

    if (g.table.state() != platform::DataSetState::Browse)
        std::abort();
    if (!binary && static_cast<std::size_t>(g.table.recordCount()) > kRows + lineCount(bytes))
        std::abort();
    for (g.table.first(); !g.table.eof(); g.table.next()) {
        if (platform::utf8Length(g.table.fieldByName("S").asString()) > kTextWidth)
            std::abort();
        const platform::Field& unit = g.table.fieldByName("UNIT");
        if (!unit.isNull() && unit.asInteger() != 1 && unit.asInteger() != 2)
            std::abort();
        const double f = g.table.fieldByName("F").asFloat();
        if (!g.table.fieldByName("F").isNull() && !std::isfinite(f))
            std::abort();
    }
}

void putClipboard(std::string_view bytes)
{
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

void pasteIntoPrice(std::string_view bytes)
{
    controls::TCurrencyEdit price;
    price.setDisplayFormat(QStringLiteral("0.00;-0.00"));
    price.setMaxTextLength(9);
    price.setMaxValue(9999.99L);
    price.setText(QStringLiteral("12,50"));
    price.selectAll();
    putClipboard(bytes);
    QTest::keyClick(&price, Qt::Key_V, Qt::ControlModifier);
    if (price.text().size() > 9 || !std::isfinite(static_cast<double>(price.GetValue())))
        std::abort();
}

void pasteIntoCalculator(std::string_view bytes)
{
    controls::TCalculatorPanel calculator;
    putClipboard(bytes);
    calculator.ProcessCalcKey(QChar(22));
    if (!std::isfinite(calculator.displayValue()) || calculator.displayText().isEmpty())
        std::abort();
}

void pasteIntoMaskedEdit(std::string_view bytes, int mask)
{
    static const char* const kMasks[] = {"", "!99/99/9999;1;_", "000-000;0;_", ">LL<ll;1;*"};
    ui::MaskEdit edit;
    edit.setEditMask(QString::fromUtf8(kMasks[mask]));
    if (mask == 0)
        edit.setMaxTextLength(12);
    edit.setText(QStringLiteral("1"));
    // A mask shows every place it has, filled or not.
    const qsizetype places = edit.displayText().size();
    putClipboard(bytes);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    if (mask == 0 ? edit.text().size() > 12
                  : edit.displayText().size() != places || edit.text().size() > places)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t mode = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (mode & 7) {
    case 0:
    case 1:
        pasteIntoGrid(bytes, false);
        break;
    case 2:
        pasteIntoGrid(bytes, true);
        break;
    case 3:
    case 4:
        pasteIntoPrice(bytes);
        break;
    case 5:
        pasteIntoCalculator(bytes);
        break;
    default:
        pasteIntoMaskedEdit(bytes, (mode >> 3) & 3);
        break;
    }
    return 0;
}
