/*
 * Checks what a load leaves behind once it has ended: the connection settings and the scale list,
 * the goods and messages in memory, the questions put to the user and the log. A harness keeps its
 * context, settings and prompts from one load to the next, and some tests load twice to see what
 * the second load adds. Connection lines are gathered in the result's linkParams and applied to
 * connectionSettings, and the widths of the goods names follow from the model set there. The
 * reload tests write the records with WriteTablesFile and load that file into a second harness, so
 * the records compared have passed through the file.
 */
#include "exchange/data_writers/tables_file_writer.h"
#include "loader_support.h"
#include "logged_lines.h"
#include "platform/text_utils.h"
#include "scale/link/connection_description.h"
#include "support/paths.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok;
using exchange::LoadStatus;
using test::LoggedLine;

// Searches the whole log, so it proves that a line is there with its level and exact text, but not
// where it stands or how often.
bool logged(const scale::ScaleContext& ctx, const LoggedLine& line)
{
    const auto lines = test::loggedLines(ctx);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(LoaderLinkParams, OnlyAnAddressSetsEveryControl)
{
    test::LoaderHarness h;
    h.scales.scaleList = {"Весы №1", "Весы №2"};
    // Index 1 has to come back as savedScaleIndex, while the live selection becomes 0. The new
    // entry goes in front of the list, so the scale that was selected now stands at index 2.
    h.scales.selectedScale = 1;
    h.connectionSettings.connectionParams.CAS_Department = 7;
    h.connectionSettings.connectionParams.CAS_SprNumChar = 60;
    // One connection line is enough to make the parameters present and to touch the controls it
    // does not name.
    const auto result = h.load({"3; CAS_IP_or_COM; 10.0.0.5;"});
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.linkParams.present);
    EXPECT_EQ(result.linkParams.savedScaleIndex, 1);
    EXPECT_EQ(h.scales.scaleList,
              (std::vector<std::string>{"Параметры связи из файла", "Весы №1", "Весы №2"}));
    EXPECT_EQ(h.scales.selectedScale, 0);
    const auto& c = h.connectionSettings.connectionParams;
    // The value is the text between the semicolons as it stands, so the blank after the second one
    // stays in the address.
    EXPECT_EQ(c.CAS_IP_or_COM, " 10.0.0.5");
    EXPECT_FALSE(c.Model.has_value());
    EXPECT_EQ(c.Link, scale::LinkKind::None);
    // Keys absent from the file do not leave their controls alone: speed and repeats end at 0,
    // port, number and timeout at 1. The department and the name width are outside this rule and
    // keep the 7 and 60 set above.
    EXPECT_EQ(c.CAS_COM_Speed, 0);
    EXPECT_EQ(c.CAS_Port, 1);
    EXPECT_EQ(c.CAS_Number, 1);
    EXPECT_EQ(c.CAS_TimeOut, 1);
    EXPECT_EQ(c.CAS_Rep, 0);
    EXPECT_EQ(c.CAS_Department, 7);
    EXPECT_EQ(c.CAS_SprNumChar, 60);
    // Both the status text and the log line are compared with the description of the settings as
    // applied, not of the line as read.
    EXPECT_EQ(h.status.connectionDescription, scale::GetDescCas(c));
    EXPECT_TRUE(logged(
        h.ctx, {scale::LogCommand, "Устанавливаем параметры связи (из файла): " + scale::GetDescCas(c)}));

    // A second load does not add the entry again.
    h.load({"3; CAS_Port; 0;", "3; CAS_COM_Speed; 9;", "3; CAS_DEPARTMENT; 5;"});
    // Three entries are the two scales and the one added by the first load. Port 0 ends as 1 and
    // speed 9 as 0, the same values these controls get when their keys are absent.
    EXPECT_EQ(h.scales.scaleList.size(), 3u);
    EXPECT_EQ(h.connectionSettings.connectionParams.CAS_Port, 1);
    EXPECT_EQ(h.connectionSettings.connectionParams.CAS_COM_Speed, 0);
}

TEST(LoaderLinkParams, KeysModelsAndLinkKinds)
{
    test::LoaderHarness h;
    // The first key is in lower case and still counts. Two model keys are given and each sets its
    // own flag, but the settings hold a single model, which ends as CL5000JR.
    const auto result = h.load({"3; cas_v16; 1;", "3; CAS_CL5000JR; 1;", "3; CAS_Number; 12;",
                                "3; CAS_COM; 1;", "3; CAS_COM_Speed; 3;", "3; CAS_TimeOut; 700;",
                                "3; CAS_Rep; 4;", "3; CAS_IP_or_COM; " + std::string(300, '9') + ";"});
    // linkParams shows what was read, the settings further down what was made of it. The address
    // limit counts the leading blank too: 1 blank and 254 of the 300 nines make 255.
    const auto& p = result.linkParams;
    EXPECT_TRUE(p.v16);
    EXPECT_TRUE(p.cl5000jr);
    // Keys are matched whole. CAS_CL5000JR begins with the names of both shorter models and must
    // set neither of them.
    EXPECT_FALSE(p.cl5000);
    EXPECT_FALSE(p.cl5000j);
    // Cut where the connection window's field ends (255 characters).
    EXPECT_EQ(p.ipOrCom.str(), " " + std::string(254, '9'));
    const auto& c = h.connectionSettings.connectionParams;
    EXPECT_EQ(c.Model, scale::ScaleModel::CL5000JR);
    EXPECT_EQ(c.Link, scale::LinkKind::Serial);
    EXPECT_EQ(c.CAS_Number, 12);
    EXPECT_EQ(c.CAS_COM_Speed, 3);
    EXPECT_EQ(c.CAS_TimeOut, 700);
    EXPECT_EQ(c.CAS_Rep, 4);
}

// The connection lines a file takes from the connection window bring the
// link back as it ran, at every value the window takes: its limits, and a
// serial speed never chosen (the link runs at 19200 then).
TEST(LoaderLinkParams, EveryValueTheConnectionWindowTakesComesBackForTheLink)
{
    // One state of the connection window. The speed is a position in the list of speeds, with -1
    // for none chosen; its text is compared for serial links only, so the TCP rows leave it empty.
    struct Case {
        scale::ScaleModel model;
        scale::LinkKind link;
        const char* address;
        std::int32_t port, number, timeOut, repeats, speed;
        const char* speedText; // the speed read back
    };
    using enum scale::ScaleModel;
    using scale::LinkKind;
    // The serial rows pin the speed positions: 0 is 4800, 1 is 9600, 5 is 115200, and -1 comes
    // back as 19200. The TCP rows take the ports 1 and 32767. One row carries a long device path,
    // which must come back uncut.
    for (const Case& c :
         {Case{LP16, LinkKind::Serial, "COM1", 1, 1, 1, 0, -1, "19200"},
          Case{CL5000, LinkKind::Serial, "/dev/ttyUSB0", 1, 99, 9999, 100, -1, "19200"},
          Case{LP16, LinkKind::Serial, "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", 1, 1,
               1000, 5, 1, "9600"},
          Case{LP16, LinkKind::Serial, "1", 1, 1, 1000, 5, 0, "4800"},
          Case{LP16, LinkKind::Serial, "1", 1, 1, 1000, 5, 5, "115200"},
          Case{CL5000J, LinkKind::Tcp, "192.168.100.200", 1, 1, 1, 0, -1, ""},
          Case{CL3000, LinkKind::Tcp, "10.0.0.5", 32767, 99, 9999, 100, 2, ""}}) {
        // Two rows share the address "1", so the speed is added to tell them apart when one fails.
        SCOPED_TRACE(std::string(c.address) + " speed " + std::to_string(c.speed));
        test::LoaderHarness writer;
        auto& w = writer.connectionSettings.connectionParams;
        w.Model = c.model;
        w.Link = c.link;
        w.CAS_IP_or_COM = c.address;
        w.CAS_Port = c.port;
        w.CAS_Number = c.number;
        w.CAS_TimeOut = c.timeOut;
        w.CAS_Rep = c.repeats;
        w.CAS_COM_Speed = c.speed;
        const std::string file = (writer.dir / "t.dat").string();
        // The settings leave this harness only as lines of the file. The harness that loads them
        // is a fresh one, so values that agree below were both written and parsed.
        ASSERT_TRUE(exchange::WriteTablesFile(writer.ctx, writer.connectionSettings.connection(), file));

        test::LoaderHarness h;
        ASSERT_TRUE(exchange::LoadDataFile(h.ctx, file, exchange::kOpenFileLoad).ok());
        const auto& r = h.connectionSettings.connectionParams;
        EXPECT_EQ(r.Model, c.model);
        EXPECT_EQ(r.Link, c.link);
        // The load keeps the blank that follows the semicolon, so the address is trimmed before it
        // is compared.
        EXPECT_EQ(platform::trim(r.CAS_IP_or_COM), c.address);
        EXPECT_EQ(r.CAS_Number, c.number);
        EXPECT_EQ(r.CAS_TimeOut, c.timeOut);
        EXPECT_EQ(r.CAS_Rep, c.repeats);
        // Only what the link uses is compared: the port for TCP, the speed for a serial link. The
        // speed is compared as text because -1 has to come back as a working 19200, not as -1.
        if (c.link == LinkKind::Tcp)
            EXPECT_EQ(r.CAS_Port, c.port);
        else
            EXPECT_EQ(r.baudText(), c.speedText);
    }
}

TEST(LoaderLinkParams, ABadValueStopsTheFileWithItsReport)
{
    test::LoaderHarness h;
    // The goods line before the bad one is kept and the one after it is not loaded, so of PLU 1
    // and 2 a single record results.
    const auto result = h.load({"1;1;0;;a;", "3; CAS_Port; abc;", "1;2;0;;never;"});
    EXPECT_EQ(result.status, LoadStatus::Stopped);
    EXPECT_EQ(h.ctx.Records.goods().size(), 1u);
    // The report is matched exactly, so the five space marks and the blank after them belong to
    // the text. Fields are counted from 1: the record type, the key, then the value, which is
    // quoted with its leading blank.
    const std::string indent = "&nbsp&nbsp&nbsp&nbsp&nbsp ";
    for (const auto& text :
         {std::string("Ошибка загрузки файла:"), indent + "Строка: 2; \"3; CAS_Port; abc;\"",
          indent + "Поле: 3 \"CAS_Port - номер порта при TCP/IP подключении\"; Ошибка: ' abc' is "
                   "not a valid integer value"})
        EXPECT_TRUE(logged(h.ctx, {scale::LogError, text})) << text;
    // What came before the bad line is applied: the parameters too.
    EXPECT_TRUE(result.linkParams.present);
}

TEST(LoaderLinkParams, ReadWithSemicolonsWhateverTheSeparator)
{
    test::LoaderHarness writer;
    // The comma is for the goods lines, while connection lines keep their semicolons. One file
    // then holds both kinds, and no rejected line may result from splitting one kind by the rule
    // of the other.
    writer.optionsSource.programOptions.Separator = ",";
    writer.connectionSettings.connectionParams.CAS_IP_or_COM = "10.1.2.3";
    writer.connectionSettings.connectionParams.CAS_Port = 4001;
    writer.ctx.Records.goodsToChange().append(test::goods(5, "Сыр"));
    const std::string file = (writer.dir / "t.dat").string();
    ASSERT_TRUE(exchange::WriteTablesFile(writer.ctx, writer.connectionSettings.connection(), file));

    test::LoaderHarness h;
    h.optionsSource.programOptions.Separator = ",";
    const auto result = exchange::LoadDataFile(h.ctx, file, exchange::kOpenFileLoad);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.rejectedLines, 0u);
    EXPECT_EQ(result.linkParams.ipOrCom.str(), " 10.1.2.3");
    EXPECT_EQ(result.linkParams.port, 4001);
    ASSERT_EQ(h.ctx.Records.goods().size(), 1u);
    EXPECT_EQ(h.ctx.Records.goods()[0].PLU, 5);
}

// Connection lines take effect once the file is read; the goods names of the
// same file are wrapped for the model they switch to, wherever the lines
// stand, or a scale with narrower name lines would lose their ends.
TEST(LoaderLinkParams, GoodsNamesAreWrappedForTheModelTheFileSwitchesTo)
{
    // The name has 35 characters: 3 + 1 + 7 + 1 + 11 + 1 + 11. It fits whole into 40 with 5 blanks
    // of filling. At 28 it breaks before the last word, after 23 characters, and the two lines
    // need 5 and 17 blanks.
    const std::string goodsLine = "1;5;0;1;Сыр твердый голландский выдержанный;0;";
    // Left-aligned lines are padded to the width they were wrapped for.
    const std::string whole40 = "Сыр твердый голландский выдержанный" + std::string(5, ' ');
    const std::string first28 = "Сыр твердый голландский" + std::string(5, ' ');
    const std::string second28 = "выдержанный" + std::string(17, ' ');
    // The model in before is in force when the load starts; line1 and line2 are the name lines due
    // for the model in force when it ends.
    struct Case {
        const char* what;
        scale::ScaleModel before;
        std::vector<std::string> lines;
        std::string line1;
        std::string line2;
    };
    // The first two rows differ only in the order of their lines and must give the same result. In
    // the fourth row the port line alone resets the model, so the width drops from the 40 of
    // CL5000J to 28.
    const Case cases[] = {
        {"to 40 characters",
         scale::ScaleModel::LP16,
         {"3; CAS_CL5000J; 1;", goodsLine},
         whole40,
         std::string(40, ' ')},
        {"to 40, the model after the goods",
         scale::ScaleModel::LP16,
         {goodsLine, "3; CAS_CL5000J; 1;"},
         whole40,
         std::string(40, ' ')},
        {"to 28 characters", scale::ScaleModel::CL5000, {"3; CAS_V16; 1;", goodsLine}, first28, second28},
        {"no model at all counts as LP-1.6",
         scale::ScaleModel::CL5000J,
         {goodsLine, "3; CAS_Port; 5001;"},
         first28,
         second28},
        {"same widths", scale::ScaleModel::LP16, {"3; CAS_V15; 1;", goodsLine}, first28, second28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::LoaderHarness h;
        h.connectionSettings.connectionParams.Model = c.before;
        // No model here has lines wider than 40, so the width of 28 in three of the rows comes
        // from the model and not from this setting.
        h.connectionSettings.connectionParams.CAS_SprNumChar = 40;
        const auto result = h.load(c.lines, exchange::kOpenFileLoad);
        EXPECT_TRUE(result.ok());
        ASSERT_EQ(h.ctx.Records.goods().size(), 1u);
        EXPECT_EQ(h.ctx.Records.goods()[0].NameLine1.str(), c.line1);
        EXPECT_EQ(h.ctx.Records.goods()[0].NameLine2.str(), c.line2);

        // Written and read back with the model now in force, the lines stay;
        // the name comes back joined around the marker.
        const std::string file = (h.dir / "back.dat").string();
        ASSERT_TRUE(exchange::WriteTablesFile(h.ctx, h.connectionSettings.connection(), file));
        test::LoaderHarness back;
        // The name lines depend on the model and the width in force while reading, so the second
        // harness starts with those of the first.
        back.connectionSettings.connectionParams = h.connectionSettings.connectionParams;
        exchange::LoadDataFile(back.ctx, file, exchange::kServerDatabaseLoad);
        ASSERT_EQ(back.ctx.Records.goods().size(), 1u);
        EXPECT_EQ(back.ctx.Records.goods()[0].NameLine1, h.ctx.Records.goods()[0].NameLine1);
        EXPECT_EQ(back.ctx.Records.goods()[0].NameLine2, h.ctx.Records.goods()[0].NameLine2);
        // The marker is there even when the second line is blank: the name that fits whole into 40
        // comes back with " | " and nothing after it.
        EXPECT_EQ(back.ctx.Records.goods()[0].Name.str(),
                  platform::trim(c.line1) + " | " + platform::trim(c.line2));
    }
}

// The goods already in memory go to the scale the file switches to as well:
// their lines take its width, broken where they were, as a save and a reload
// would give them.
TEST(LoaderLinkParams, GoodsInMemoryAreWrappedForTheModelAFileSwitchesTo)
{
    test::LoaderHarness h;
    h.connectionSettings.connectionParams.CAS_SprNumChar = 40;
    h.load({"1;5;0;1;Сыр твердый голландский выдержанный;0;"}, exchange::kOpenFileLoad);
    ASSERT_EQ(h.ctx.Records.goods().size(), 1u);
    EXPECT_EQ(h.ctx.Records.goods()[0].NameLine1.str(), "Сыр твердый голландский" + std::string(5, ' '));

    // This file brings a connection line and no goods, so the record stays and its lines are
    // refitted. The break remains after 23 characters although all 35 would now fit into 40, and
    // the fillings grow to 17 and 29.
    h.load({"3; CAS_CL5000J; 1;"}, exchange::kOpenFileLoad);
    ASSERT_EQ(h.ctx.Records.goods().size(), 1u);
    EXPECT_EQ(h.ctx.Records.goods()[0].NameLine1.str(), "Сыр твердый голландский" + std::string(17, ' '));
    EXPECT_EQ(h.ctx.Records.goods()[0].NameLine2.str(), "выдержанный" + std::string(29, ' '));
    EXPECT_EQ(h.ctx.Records.goods()[0].Name.str(), "Сыр твердый голландский | выдержанный");
}

// A marker one place too far for the 24 characters beside a label: the lines
// are wrapped at the width, and the name reads back from its file the same.
TEST(LoaderNames, AMarkerTooFarReadsBackTheSame)
{
    test::LoaderHarness h;
    // There are 25 letters before the marker, one more than the line holds. The first 24 fill line
    // one, the y moves to line two, and the marker turns into a blank. "y bcd" then needs 19
    // blanks to reach 24.
    h.load({"1;5;0;1;abcdefghijklmnopqrstuvwxy|bcd;5;"}, exchange::kOpenFileLoad);
    ASSERT_EQ(h.ctx.Records.goods().size(), 1u);
    const scale::GoodsRecord loaded = h.ctx.Records.goods()[0];
    EXPECT_EQ(loaded.NameLine1.str(), "abcdefghijklmnopqrstuvwx");
    EXPECT_EQ(loaded.NameLine2.str(), "y bcd" + std::string(19, ' '));
    EXPECT_EQ(loaded.Name.str(), "abcdefghijklmnopqrstuvwx | y bcd");

    const std::string file = (h.dir / "back.dat").string();
    ASSERT_TRUE(exchange::WriteTablesFile(h.ctx, h.connectionSettings.connection(), file));
    test::LoaderHarness back;
    // The name now carries its marker after 24 letters, where the wrap put it. On reading, the
    // break fits the width and nothing moves again.
    exchange::LoadDataFile(back.ctx, file, exchange::kServerDatabaseLoad);
    ASSERT_EQ(back.ctx.Records.goods().size(), 1u);
    EXPECT_EQ(back.ctx.Records.goods()[0].NameLine1, loaded.NameLine1);
    EXPECT_EQ(back.ctx.Records.goods()[0].NameLine2, loaded.NameLine2);
    EXPECT_EQ(back.ctx.Records.goods()[0].Name, loaded.Name);
}

TEST(LoaderApply, AskingBeforeReplacingEachKind)
{
    test::LoaderHarness h;
    h.ctx.Records.goodsToChange().append(test::goods(1, "в памяти"));
    h.ctx.Records.messagesToChange().append(test::message(1, {"в памяти"}));
    // Answers are used in the order they are queued: No goes to the question about goods, which
    // comes first, and Yes to the one about messages. One load can refuse one kind and accept the
    // other.
    h.prompts.answerNo();
    h.prompts.answerYes();
    h.load({"1;5;0;;из файла;", "2;5;из файла;"}, exchange::kOpenFileLoad);
    ASSERT_EQ(h.prompts.dialogs.size(), 2u);
    EXPECT_EQ(h.prompts.dialogs[0].title, "внимание");
    EXPECT_EQ(h.prompts.dialogs[0].text, "В программе уже есть данные по товару,\r\rпереписать их ?");
    EXPECT_EQ(h.prompts.dialogs[0].icon, scale::DialogIcon::Question);
    EXPECT_EQ(h.prompts.dialogs[0].centreOn, scale::AppWindow::GoodsEditor);
    EXPECT_EQ(h.prompts.dialogs[1].text, "В программе уже есть данные по сообщениям,\r\rпереписать их ?");
    // PLU 1 is the record from memory, as the file brings 5. Message 5 is the one from the file.
    EXPECT_EQ(h.ctx.Records.goods()[0].PLU, 1);
    EXPECT_EQ(h.ctx.Records.messages()[0].Number, 5);
    EXPECT_TRUE(logged(h.ctx, {scale::LogError, "Отмена загрузки Товаров"}));
    EXPECT_TRUE(logged(h.ctx, {scale::LogCommand, "Загружены " + h.status.messagesStatusLine()}));

    // A file with messages only does not ask about goods.
    h.prompts.answerYes();
    // The dialogs of the first load are still in the list, so a count of 3 means one new question.
    h.load({"2;6;ещё;"}, exchange::kOpenFileLoad);
    EXPECT_EQ(h.prompts.dialogs.size(), 3u);
    EXPECT_EQ(h.ctx.Records.goods()[0].PLU, 1);
}

TEST(LoaderApply, AppendingReplacesTheSameNumbers)
{
    test::LoaderHarness h;
    h.ctx.Records.goodsToChange().append(test::goods(1, "старый"));
    h.ctx.Records.goodsToChange().append(test::goods(2, "остаётся"));
    h.ctx.Records.messagesToChange().append(test::message(1, {"старое"}));
    // This mode asks nothing. A number already in memory is replaced where it stands: goods 1 gets
    // its new name at index 0, goods 2 stays at index 1, and goods 3 goes to the end.
    h.load({"1;1;0;1;новый;", "1;3;0;1;добавлен;", "2;1;новое;", "2;2;ещё;"}, exchange::kAppendFileLoad);
    EXPECT_TRUE(h.prompts.dialogs.empty());
    ASSERT_EQ(h.ctx.Records.goods().size(), 3u);
    EXPECT_EQ(platform::trim(h.ctx.Records.goods()[0].NameLine1.str()), "новый");
    EXPECT_EQ(platform::trim(h.ctx.Records.goods()[1].NameLine1.str()), "остаётся");
    EXPECT_EQ(h.ctx.Records.goods()[2].PLU, 3);
    ASSERT_EQ(h.ctx.Records.messages().size(), 2u);
    EXPECT_EQ(h.ctx.Records.messages()[0].S[0].str(), "новое");
    EXPECT_TRUE(logged(h.ctx, {scale::LogCommand, "Товар из файла добавлен."}));
    EXPECT_TRUE(logged(h.ctx, {scale::LogCommand, "Сообщения из файла добавлены."}));
}

TEST(LoaderApply, MergeGoesToTheServerHandler)
{
    test::LoaderHarness h;
    h.ctx.Records.goodsToChange().append(test::goods(1, "база"));
    test::RecordingServerHandler server;
    // The records go to the handler and not into memory. The goods count alone would look the same
    // after a replacement; the messages, still empty, show that nothing was stored.
    h.load({"1;5;0;;a;", "2;3;m;"}, exchange::kServerInputLoad, &server);
    EXPECT_TRUE(h.prompts.dialogs.empty());
    EXPECT_EQ(server.mergedGoods.size(), 1u);
    EXPECT_EQ(server.mergedMessages.size(), 1u);
    EXPECT_EQ(h.ctx.Records.goods().size(), 1u);
    EXPECT_TRUE(h.ctx.Records.messages().empty());
}

TEST(LoaderStatus, FailuresAreReportedAsFailures)
{
    test::LoaderHarness h;
    // A successful load of goods could replace this record. It has to be there still after the
    // three failures, which the end of the test checks.
    h.ctx.Records.goodsToChange().append(test::goods(1, "в памяти"));

    const auto missing =
        exchange::LoadDataFile(h.ctx, (h.dir / "none.txt").string(), exchange::kOpenFileLoad);
    EXPECT_EQ(missing.status, LoadStatus::Missing);
    EXPECT_FALSE(missing.ok());
    // A missing file writes nothing to the log. The whole log is checked, so this case has to run
    // before the two that add lines.
    EXPECT_TRUE(test::loggedLines(h.ctx).empty());

    // A folder exists, so it does not count as missing, but it cannot be read as a data file.
    const auto folder = exchange::LoadDataFile(h.ctx, h.dir.path().string(), exchange::kOpenFileLoad);
    EXPECT_EQ(folder.status, LoadStatus::Unreadable);
    EXPECT_EQ(test::loggedLines(h.ctx).back().level, scale::LogError);
    EXPECT_TRUE(
        test::loggedLines(h.ctx).back().text.starts_with("Ошибка чтения файла: \"" + h.dir.path().string()));

    test::writeDataFile(h.dir / "empty.txt", {});
    const auto empty = exchange::LoadDataFile(h.ctx, (h.dir / "empty.txt").string(), exchange::kOpenFileLoad);
    EXPECT_EQ(empty.status, LoadStatus::Empty);
    EXPECT_EQ(test::loggedLines(h.ctx).back(),
              (LoggedLine{scale::LogError, "Файл: \"" + (h.dir / "empty.txt").string() + "\" пуст."}));

    ASSERT_EQ(h.ctx.Records.goods().size(), 1u);
    EXPECT_EQ(h.ctx.Records.goods()[0].PLU, 1);
}

TEST(LoaderStatus, GarbageGivesABoundedLogWithASummary)
{
    test::LoaderHarness h;
    const auto result = exchange::LoadDataFile(h.ctx, test::dataPath("textfiles/broken-garbage.txt").string(),
                                               exchange::kOpenFileLoad);
    // Makes sure the sample is bad enough: with a few rejected lines the log would be short
    // without any limit.
    EXPECT_GT(result.rejectedLines, 100u);
    const auto log = test::loggedLines(h.ctx);
    EXPECT_LT(log.size(), 520u);
    // Lengths are in bytes, and a Cyrillic letter takes two of them in UTF-8, so 1200 is room for
    // about 600 such letters.
    std::size_t longest = 0;
    for (const auto& line : log)
        longest = std::max(longest, line.text.size());
    EXPECT_LT(longest, 1200u);
    EXPECT_TRUE(logged(h.ctx, LoggedLine{scale::LogError, "Не загружено строк файла из-за ошибок: " +
                                                              std::to_string(result.rejectedLines)}));
    // Found by its start alone, so the number of messages held back is not compared.
    const auto summary = std::find_if(log.begin(), log.end(), [](const LoggedLine& line) {
        return line.text.starts_with("Сообщений о строках файла, не показанных в журнале: ");
    });
    EXPECT_NE(summary, log.end());
}

TEST(LoaderStatus, AHugeBadLineIsQuotedShort)
{
    test::LoaderHarness h;
    h.load({"9;" + std::string(100000, 'z')});
    const auto log = test::loggedLines(h.ctx);
    // The quote holds the first 200 characters, "9;" and 198 of the 100000 letters, and then three
    // dots.
    const std::string expected = " Неизвестная команда в строке №1 \"9;" + std::string(198, 'z') + "...\";";
    EXPECT_TRUE(logged(h.ctx, {scale::LogError, expected}));
}

} // namespace
