// The program in the operators' own locale, ru_RU.UTF-8, where the C library
// writes and reads a decimal comma: amounts and workbook numbers must come
// out exactly as in any other locale.

#include "acceptance_fixture.h"

#include "platform/text_utils.h"

#include <locale.h>

#include <regex>
#include <sstream>

namespace vendrok::test {
namespace {

constexpr const char* kUsersLocale = "ru_RU.UTF-8";

bool localeAvailable(const char* name)
{
    const locale_t probe = ::newlocale(LC_ALL_MASK, name, nullptr);
    if (probe == nullptr)
        return false;
    ::freelocale(probe);
    return true;
}

// The fields of the goods line for one PLU in a written data file (";" as
// the separator), or none.
std::vector<std::string> goodsLineFields(const std::string& fileBytes, const std::string& plu)
{
    std::istringstream lines(platform::fromCp1251(fileBytes));
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("1;" + plu + ";"))
            continue;
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (std::size_t at; (at = line.find(';', from)) != std::string::npos; from = at + 1)
            fields.push_back(line.substr(from, at - from));
        fields.push_back(line.substr(from));
        return fields;
    }
    return {};
}

// The values of one attribute in every element that starts with `element`.
std::vector<std::string> attributeValues(const std::string& xml, const std::string& element,
                                         const std::string& attribute)
{
    std::vector<std::string> values;
    const std::string key = " " + attribute + "=\"";
    for (std::size_t at = xml.find(element); at != std::string::npos; at = xml.find(element, at + 1)) {
        const std::size_t end = xml.find('>', at);
        const std::size_t value = xml.find(key, at);
        if (value == std::string::npos || value > end)
            continue;
        const std::size_t from = value + key.size();
        values.push_back(xml.substr(from, xml.find('"', from) - from));
    }
    return values;
}

class UsersLocale : public Acceptance {
protected:
    void SetUp() override
    {
        if (!localeAvailable(kUsersLocale))
            GTEST_SKIP() << kUsersLocale << " is not generated on this machine (scripts/install-deps.sh)";
        Acceptance::SetUp();
    }
    std::vector<std::string> inUsersLocale(std::vector<std::string> env = {})
    {
        env.push_back(std::string("LC_ALL=") + kUsersLocale);
        return env;
    }
};

// 12,5 typed as the price is 12.50: 1250 hundredths on the wire and in the
// data file the program saves at its end.
TEST_F(UsersLocale, APriceTypedWithACommaIsSentAndSavedInHundredths)
{
    useScale(scalesim::Generation::LP16, scale::ScaleModel::LP16);
    std::filesystem::create_directories(session.home() / "FormINI");
    ASSERT_TRUE(writeCp1251(session.home() / "FormINI" / "F_ChnGoods.INI",
                            "[TF_ChnGoods]\r\nFormVersion=0\r\nExSpinEdit1_Value=7\r\n"));
    ASSERT_TRUE(session.startProgram(inUsersLocale()));
    ASSERT_TRUE(session.keys(session.mainWindow(), {"alt+g"}));
    const std::string editor = session.waitWindow("Ввод, изменение товаров");
    ASSERT_FALSE(editor.empty());
    // The name (Alt+Н), then the price (Alt+Ц), one key at a time.
    ASSERT_TRUE(session.keys(editor, {"alt+y"}));
    for (const char* key : {"K", "e", "f", "i", "r"})
        ASSERT_TRUE(session.keys(editor, {key}));
    ASSERT_TRUE(session.keys(editor, {"alt+w"}));
    for (const char* key : {"End", "shift+Home", "BackSpace", "1", "2", "comma", "5"})
        ASSERT_TRUE(session.keys(editor, {key}));
    ASSERT_TRUE(session.keys(editor, {"F2"}));
    answer("внимание", "Return");

    scalesim::SimGoods stored;
    ASSERT_TRUE(waitUntil([&] {
        bool found = false;
        sim->withState([&](auto&, scalesim::ScaleMemory& memory) {
            if (const auto it = memory.goods.find(7); it != memory.goods.end()) {
                stored = it->second;
                found = true;
            }
        });
        return found;
    }));
    EXPECT_EQ(stored.price, 1250);
    EXPECT_EQ(stored.tare, 0);
    EXPECT_EQ(platform::trimView(stored.nameLine1), "Kefir");

    // The end of the session saves memory to Tables.dat.
    session.endProgram();
    EXPECT_EQ(session.waitProgramExit(), 0);
    const std::vector<std::string> fields = goodsLineFields(session.file("Tables.dat").value_or(""), "7");
    ASSERT_GT(fields.size(), 10u) << platform::fromCp1251(session.file("Tables.dat").value_or(""));
    EXPECT_EQ(fields[7], "1250");                                       // price
    EXPECT_TRUE(fields[10].empty() || fields[10] == "0") << fields[10]; // tare
}

// The numbers the workbook's own files hold (column widths, font sizes) are
// written with a point whatever the locale: with a comma a spreadsheet
// program refuses the file. The table's cells are its texts, as shown.
TEST_F(UsersLocale, AnExportWritesTheWorkbooksNumbersWithAPoint)
{
    ASSERT_TRUE(session.startProgram(inUsersLocale(programHome())));
    openGoodsFile("data.txt", "1;7;0;;Хлеб | ;;;4550;;;1234;;;;");
    ASSERT_TRUE(session.waitFile(
        "CAS_Log.html", [](const std::string& log) { return holds(log, "Загружены  Товары : записей: 1"); }));
    ASSERT_TRUE(session.keys(session.mainWindow(), {"ctrl+g"}));
    const std::string table = session.waitWindow("Товары : записей: 1");
    ASSERT_FALSE(table.empty());
    const std::filesystem::path workbook = exportWorkbook(table);
    ASSERT_FALSE(workbook.empty());
    const XlsxFile file(workbook.string());

    const std::vector<std::string> widths =
        attributeValues(file.entry("xl/worksheets/sheet1.xml"), "<col ", "width");
    const std::vector<std::string> sizes = attributeValues(file.entry("xl/styles.xml"), "<sz ", "val");
    ASSERT_FALSE(widths.empty());
    ASSERT_FALSE(sizes.empty());
    const std::regex decimal("[0-9]+(\\.[0-9]+)?");
    for (const std::string& width : widths)
        EXPECT_TRUE(std::regex_match(width, decimal)) << "column width " << width;
    for (const std::string& size : sizes)
        EXPECT_TRUE(std::regex_match(size, decimal)) << "font size " << size;

    const auto cells = file.cells();
    const std::vector<std::string> titles = XlsxFile::rowTexts(cells, 1);
    const std::vector<std::string> goods = XlsxFile::rowTexts(cells, 3);
    const auto column = [&](const char* title) {
        const auto at =
            static_cast<std::size_t>(std::find(titles.begin(), titles.end(), title) - titles.begin());
        return at < goods.size() ? std::string(platform::trimView(goods[at])) : std::string("<none>");
    };
    EXPECT_EQ(column("Цена"), "45.50");
    EXPECT_EQ(column("Тара"), "1.234");
    session.endProgram();
    EXPECT_EQ(session.waitProgramExit(), 0);
}

} // namespace
} // namespace vendrok::test
