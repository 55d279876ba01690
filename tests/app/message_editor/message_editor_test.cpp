// The message editor driven by real keys: opened from the main window (and
// from the goods editor), against the simulated scale and in the memory-only
// write mode.

#include "app/goods_editor/editors_fixture.h"

#include "app/goods_editor/tf_chn_goods.h"
#include "app/message_editor/message_model_rules.h"
#include "app/message_editor/tf_chn_message.h"
#include "app/program/program.h"

#include "controls/edits/ex_spin_edit.h"
#include "scale/context/scale_context.h"
#include "scale/records/record_lookup.h"
#include "scalesim/scale_memory.h"
#include "support/goods_sim_kit.h"
#include "support/sim_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextEdit>

namespace {

using namespace vendrok;
using app::ProgramDialog;
using app::ScopedDialogAnswers;
using controls::TExSpinEdit;
using scale::ScaleModel;

class MessageEditor : public test::EditorsFixture {
protected:
    static app::TF_ChnMessage& editor(QWidget& window) { return static_cast<app::TF_ChnMessage&>(window); }

    void loadNumber(QWidget& window, int number)
    {
        auto* field = find<TExSpinEdit>(window, "ExSpinEdit1");
        typeOver(field, QString::number(number));
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Types the lines into the memo after what it holds, Enter between them.
    void typeLines(QWidget& window, const QStringList& lines)
    {
        auto* memo = find<QTextEdit>(window, "Memo1");
        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(memo, Qt::Key_Return);
            typeText(memo, lines[i]);
        }
    }

    void holdMessage(std::int32_t number, const QStringList& lines)
    {
        scale::MessageRecord m;
        m.Number = number;
        for (int i = 0; i < lines.size(); ++i)
            m.S[static_cast<std::size_t>(i)] = lines[i].toStdString();
        program().context().Records.messagesToChange().append(m);
    }

    // The lines of the held message, trailing empty ones left out.
    QStringList heldLines(std::int32_t number)
    {
        const auto& set = program().context().Records.messages();
        const int i = scale::FindMessageByNumber(set, number);
        if (i < 0)
            return {QStringLiteral("<none>")};
        QStringList lines;
        for (const auto& line : set[static_cast<std::size_t>(i)].S)
            lines << QString::fromStdString(line.str());
        while (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        return lines;
    }
};

int messageRulesLines(ScaleModel model)
{
    return app::messageModelRules(model).lines;
}

QStringList numbered(int count, const QString& prefix = QStringLiteral("строка "))
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << prefix + QString::number(i);
    return lines;
}

// The heading, the ruler and the wrap width follow the model; the CL3000's
// heading says its 19 lines.
TEST_F(MessageEditor, HeadingAndRulerByModel)
{
    struct Case {
        ScaleModel model;
        int lines;
        int columns;
    };
    start();
    memoryOnly(true);
    for (const Case& c : {Case{ScaleModel::LP15, 8, 50}, Case{ScaleModel::LP16, 8, 50},
                          Case{ScaleModel::CL5000, 8, 54}, Case{ScaleModel::CL5000J, 8, 50},
                          Case{ScaleModel::CL5000JR, 8, 50}, Case{ScaleModel::CL3000, 19, 54}}) {
        SCOPED_TRACE(test::kit::modelName(c.model));
        useModel(c.model);
        inMessageEditor([&](QWidget& w) {
            EXPECT_EQ(labelText(w, "Label4"),
                      QStringLiteral("&Редактируемое сообщение (%1 строк х %2 символов):")
                          .arg(c.lines)
                          .arg(c.columns));
            EXPECT_EQ(labelText(w, "Label3").size(), c.columns);
            EXPECT_EQ(find<QTextEdit>(w, "Memo1")->lineWrapColumnOrWidth(), c.columns);
            escTwice();
        });
    }
}

// A full line shows whole: the memo's text area holds the model's width of
// the widest character, and the ruler stands over it.
TEST_F(MessageEditor, AFullLineShowsWholeInTheMemo)
{
    start();
    memoryOnly(true);
    for (const ScaleModel model : {ScaleModel::LP16, ScaleModel::CL5000}) {
        SCOPED_TRACE(test::kit::modelName(model));
        useModel(model);
        inMessageEditor([&](QWidget& w) {
            auto* memo = find<QTextEdit>(w, "Memo1");
            const int columns = memo->lineWrapColumnOrWidth();
            const int margins = 2 * static_cast<int>(memo->document()->documentMargin());
            const int line = QFontMetrics(memo->font()).horizontalAdvance(QString(columns, QLatin1Char('W')));
            EXPECT_GE(memo->viewport()->width(), line + margins);
            escTwice();
        });
    }
}

// The line cap by model with real keys, written in the memory-only mode:
// lines typed beyond the cap disappear at once, long lines wrap at the
// model's width and count as the lines they show.
TEST_F(MessageEditor, LineCapByModel)
{
    struct Case {
        ScaleModel model;
        QStringList typed;
        QStringList stored;
    };
    const QString long60 = QString(30, u'я') + u' ' + QString(29, u'ю');
    start();
    memoryOnly(true);
    // What is typed past the cap lands on the last allowed line, as in any
    // memo whose extra lines are dropped.
    const auto joinedFrom = [](QStringList lines, int last) {
        const QString tail = lines.mid(last - 1).join(QString());
        lines = lines.mid(0, last - 1);
        return lines << tail;
    };
    for (const Case& c : {
             Case{ScaleModel::LP16, numbered(8), numbered(8)},
             Case{ScaleModel::LP16, numbered(9), joinedFrom(numbered(9), 8)},
             Case{ScaleModel::CL5000, numbered(10), joinedFrom(numbered(10), 8)},
             Case{ScaleModel::CL3000, numbered(19), numbered(19)},
             Case{ScaleModel::CL3000, numbered(20), joinedFrom(numbered(20), 19)},
             Case{ScaleModel::CL5000JR, QStringList{QString(60, u'ж')} + numbered(6),
                  QStringList{QString(50, u'ж'), QString(10, u'ж')} + numbered(6)},
             Case{ScaleModel::CL5000, QStringList{QString(60, u'ж')},
                  QStringList{QString(54, u'ж'), QString(6, u'ж')}},
             Case{ScaleModel::LP15, QStringList{long60},
                  QStringList{QString(30, u'я') + u' ', QString(29, u'ю')}},
         }) {
        SCOPED_TRACE(test::kit::modelName(c.model) + " " + std::to_string(c.typed.size()));
        useModel(c.model);
        program().context().Records.messagesToChange().clear();
        inMessageEditor([&](QWidget& w) {
            loadNumber(w, 4);
            typeLines(w, c.typed);
            if (c.typed.size() == messageRulesLines(c.model)) {
                // Enter at the end of the last allowed line goes at once.
                auto* memo = find<QTextEdit>(w, "Memo1");
                const QString before = memo->toPlainText();
                QTest::keyClick(memo, Qt::Key_Return);
                EXPECT_EQ(memo->toPlainText(), before);
            }
            EXPECT_TRUE(editor(w).MessageChanged());
            ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
            press(Qt::Key_F2);
            EXPECT_EQ(lastDialogText(), QStringLiteral("Записать сообщение № 4 ?"));
            EXPECT_EQ(labelText(w, "Label23"), QStringLiteral("Сообщение записано в память программы."));
            EXPECT_FALSE(editor(w).MessageChanged());
            escTwice();
        });
        EXPECT_EQ(heldLines(4).join(u'/').toStdString(), c.stored.join(u'/').toStdString());
    }
}

// A 19-line message in memory shows its first 8 lines on an 8-line model;
// written back, lines 9 to 19 are empty. Blank lines in the middle stay as
// empty lines, blank ones at the end go.
TEST_F(MessageEditor, LongMessageFromMemoryKeepsTheModelsLines)
{
    start();
    memoryOnly(true);
    useModel(ScaleModel::LP16);
    QStringList lines = numbered(19);
    lines[2] = QStringLiteral("   ");
    holdMessage(6, lines);
    inMessageEditor([&](QWidget& w) {
        loadNumber(w, 6);
        QStringList shown = lines.mid(0, 8);
        shown[2] = QString();
        EXPECT_EQ(find<QTextEdit>(w, "Memo1")->toPlainText(), shown.join(u'\n'));
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        press(Qt::Key_F2);
        escTwice();
    });
    QStringList stored = numbered(8);
    stored[2] = QString();
    EXPECT_EQ(heldLines(6), stored);
}

// Erasing: the CL5000 deletes the message on the scale and in memory; the LP
// scales get an empty message written; the CL5000J family keeps messages in
// memory only and sends nothing.
TEST_F(MessageEditor, EraseDeletesOnTheCl5000AndWritesAnEmptyMessageElsewhere)
{
    struct Case {
        ScaleModel model;
        bool framesSent;
    };
    for (const Case& c : {Case{ScaleModel::CL5000, true}, Case{ScaleModel::LP16, true},
                          Case{ScaleModel::CL5000J, false}, Case{ScaleModel::CL3000, false}}) {
        SCOPED_TRACE(test::kit::modelName(c.model));
        scalesim::Simulator sim(test::simGeneration(c.model));
        sim.withState([](auto&, scalesim::ScaleMemory& memory) {
            memory.messages[5] = scalesim::SimMessage{5, {"Хранить при +4"}};
        });
        start();
        useSimulatedScale(sim, c.model);
        holdMessage(5, {QStringLiteral("Хранить при +4")});
        inMessageEditor([&](QWidget& w) {
            loadNumber(w, 5);
            EXPECT_EQ(find<QTextEdit>(w, "Memo1")->toPlainText(), QStringLiteral("Хранить при +4"));
            sim.frames().clear();
            ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
            press(Qt::Key_F8);
            EXPECT_EQ(ProgramDialog::answeredRequests().front().text,
                      QStringLiteral("Стереть сообщение № 5 ?"));
            EXPECT_TRUE(find<QTextEdit>(w, "Memo1")->toPlainText().isEmpty());
            escTwice();
        });
        EXPECT_EQ(heldLines(5), QStringList{QStringLiteral("<none>")});
        EXPECT_EQ(!sim.frames().received().empty(), c.framesSent);
        if (c.model == ScaleModel::CL5000) {
            sim.withState(
                [](auto&, scalesim::ScaleMemory& memory) { EXPECT_EQ(memory.messages.count(5), 0u); });
        } else if (c.model == ScaleModel::LP16) {
            sim.withState([](auto&, scalesim::ScaleMemory& memory) {
                const auto& m = memory.messages[5];
                for (const auto& line : m.lines)
                    EXPECT_TRUE(test::kit::trimmed(line).empty()) << line;
            });
        }
        closeMain();
        end();
        ProgramDialog::clearNextAnswers();
        ProgramDialog::setDefaultAnswer(ScopedDialogAnswers::kEscape);
    }
}

// F5 shows what the scale holds; a write the scale refuses keeps the text and
// its changed mark, and the window stays open rather than lose them.
TEST_F(MessageEditor, ReadFromTheScaleAndRefusedWriteKeepsTheText)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        memory.messages[2] = scalesim::SimMessage{2, {"Годен 5 суток", "", "Хранить в тени"}};
        memory.maxMessage = 3;
    });
    start();
    useSimulatedScale(sim, ScaleModel::LP16);
    inMessageEditor([&](QWidget& w) {
        typeOver(find<TExSpinEdit>(w, "ExSpinEdit1"), QStringLiteral("2"));
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        press(Qt::Key_F5);
        EXPECT_EQ(lastDialogText(), QStringLiteral("Считать сообщение № 2 из весов ?"));
        auto* memo = find<QTextEdit>(w, "Memo1");
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Годен 5 суток\n\nХранить в тени"));

        loadNumber(w, 7);
        typeLines(w, {QStringLiteral("Новое")});
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        press(Qt::Key_F2);
        EXPECT_EQ(editor(w).EditRecord().Result.Error, 1);
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Новое"));
        EXPECT_TRUE(editor(w).MessageChanged());
        closeKeepsRefusedEdits(w);
    });
}

// Editing the text and then typing another number asks to write the text
// under the number still shown.
TEST_F(MessageEditor, NewNumberAsksToWriteTheOldOne)
{
    start();
    memoryOnly(true);
    inMessageEditor([&](QWidget& w) {
        loadNumber(w, 3);
        typeLines(w, {QStringLiteral("Акция")});
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        typeOver(find<TExSpinEdit>(w, "ExSpinEdit1"), QStringLiteral("4"));
        EXPECT_EQ(lastDialogText(), QStringLiteral("Записать сообщение № 3 ?"));
        EXPECT_EQ(editor(w).MessageNumber(), 4);
        escTwice();
    });
    EXPECT_EQ(heldLines(3), QStringList{QStringLiteral("Акция")});
}

// A number set by an opener (the messages table) stays: the menu later opens
// the editor on it again.
TEST_F(MessageEditor, StartNumberStaysForLaterShowings)
{
    start();
    memoryOnly(true);
    holdMessage(7, {QStringLiteral("Семь")});
    bool seen = false;
    whenModal("vendrok::app::TF_ChnMessage", [&](QWidget& w) {
        EXPECT_EQ(find<QTextEdit>(w, "Memo1")->toPlainText(), QStringLiteral("Семь"));
        escTwice();
        seen = true;
    });
    EXPECT_TRUE(program().F_ChnMessage().openOn(7));
    EXPECT_TRUE(seen);
    inMessageEditor([&](QWidget& w) {
        EXPECT_EQ(find<TExSpinEdit>(w, "ExSpinEdit1")->GetIntValue(), 7);
        escTwice();
    });
}

// From the goods editor (Ctrl+M) the editor opens on the goods' message, and
// the number it closes on becomes the goods' message number. (A number
// beyond the range is refused: the editors' shared number-field tests.)
TEST_F(MessageEditor, OpenersNumbers)
{
    start();
    memoryOnly(true);
    holdMessage(12, {QStringLiteral("Сезонный товар")});
    inGoodsEditor([&](QWidget& goods) {
        typeOver(find<TExSpinEdit>(goods, "ExSpinEdit5"), QStringLiteral("12"));
        bool seen = false;
        whenModal("vendrok::app::TF_ChnMessage", [&](QWidget& w) {
            EXPECT_EQ(find<QTextEdit>(w, "Memo1")->toPlainText(), QStringLiteral("Сезонный товар"));
            typeOver(find<TExSpinEdit>(w, "ExSpinEdit1"), QStringLiteral("13"));
            escTwice();
            seen = true;
        });
        press(Qt::Key_M, Qt::ControlModifier);
        EXPECT_TRUE(seen);
        EXPECT_EQ(find<TExSpinEdit>(goods, "ExSpinEdit5")->GetIntValue(), 13);
        EXPECT_TRUE(static_cast<app::TF_ChnGoods&>(goods).GoodsChanged());
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
        escTwice();
    });
}

class MessageEditorOnScale : public test::EditorsFixture, public testing::WithParamInterface<ScaleModel> {};

// On the simulated scale of every model: a message typed and written with F2
// reads back with F5 (the CL5000J family keeps messages in program memory;
// an LP 1.5 scale gives none back).
TEST_P(MessageEditorOnScale, WriteThenReadBack)
{
    const ScaleModel model = GetParam();
    scalesim::Simulator sim(test::simGeneration(model));
    start();
    useSimulatedScale(sim, model);
    inMessageEditor([&](QWidget& w) {
        auto* number = find<TExSpinEdit>(w, "ExSpinEdit1");
        typeOver(number, QStringLiteral("9"));
        QTest::keyClick(number, Qt::Key_Return);
        auto* memo = find<QTextEdit>(w, "Memo1");
        memo->setFocus();
        typeText(memo, QStringLiteral("Цена за 100 г"));
        QTest::keyClick(memo, Qt::Key_Return);
        typeText(memo, QStringLiteral("Скидка 5%"));
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        press(Qt::Key_F2);
        const auto& written = static_cast<app::TF_ChnMessage&>(w).EditRecord().Result;
        EXPECT_EQ(written.Error, 0) << written.Msg.str();
        memo->clear();
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        press(Qt::Key_F5);
        if (model == ScaleModel::LP15) {
            EXPECT_EQ(labelText(w, "Label23"),
                      QStringLiteral("Чтение сообщения не реализовано в данной версии весов."));
            EXPECT_TRUE(memo->toPlainText().isEmpty());
        } else {
            EXPECT_EQ(memo->toPlainText(), QStringLiteral("Цена за 100 г\nСкидка 5%"));
        }
        escTwice();
    });
}

INSTANTIATE_TEST_SUITE_P(Models, MessageEditorOnScale, testing::ValuesIn(test::kit::kAllModels),
                         [](const auto& info) { return test::kit::modelName(info.param); });

// The editor's reading (Enter on the number), writing (F2) and erasing (F8)
// in both write modes, the scale and the program holding different texts
// under number 5: with "program memory" not one frame reaches the scale and
// the program's message changes; with "scale and memory" the scale has it too.
class MessageEditorModes : public MessageEditor,
                           public testing::WithParamInterface<test::kit::ModelAndMode> {};

TEST_P(MessageEditorModes, ReadWriteAndEraseFollowTheWriteMode)
{
    const test::kit::ModelAndMode& c = GetParam();
    scalesim::Simulator sim(test::simGeneration(c.model));
    sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        memory.messages[5] = scalesim::SimMessage{5, {"Хранить при +4"}};
    });
    start();
    useSimulatedScale(sim, c.model);
    holdMessage(5, {QStringLiteral("В памяти")});
    memoryOnly(c.memoryOnly);
    // The scale's first line of message 5; none when it has none or it is
    // empty (an erased message is deleted or written empty).
    const auto onScale = [&] {
        std::string line = "<none>";
        sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
            const auto found = memory.messages.find(5);
            if (found != memory.messages.end() && !found->second.lines.empty() &&
                !test::kit::trimmed(found->second.lines[0]).empty())
                line = test::kit::trimmed(found->second.lines[0]);
        });
        return line;
    };
    inMessageEditor([&](QWidget& w) {
        loadNumber(w, 5);
        auto* memo = find<QTextEdit>(w, "Memo1");
        EXPECT_EQ(memo->toPlainText(),
                  c.memoryOnly ? QStringLiteral("В памяти") : QStringLiteral("Хранить при +4"));

        memo->setFocus();
        memo->selectAll();
        QTest::keyClick(memo, Qt::Key_Delete);
        typeLines(w, {QStringLiteral("Новое")});
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        press(Qt::Key_F2);
        EXPECT_EQ(heldLines(5), QStringList{QStringLiteral("Новое")});
        EXPECT_EQ(onScale(), c.memoryOnly ? "Хранить при +4" : "Новое");

        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        press(Qt::Key_F8);
        EXPECT_EQ(heldLines(5), QStringList{QStringLiteral("<none>")});
        EXPECT_EQ(onScale(), c.memoryOnly ? "Хранить при +4" : "<none>");
        ProgramDialog::clearNextAnswers();
        ProgramDialog::setDefaultAnswer(ScopedDialogAnswers::kEscape);
        escTwice();
    });
    test::kit::expectScaleReachedUnlessMemoryOnly(sim, c.memoryOnly);
}

INSTANTIATE_TEST_SUITE_P(Modes, MessageEditorModes, testing::ValuesIn(test::kit::kLp16AndCl5000InBothModes),
                         test::kit::modelAndModeName);

// A number typed at or beyond its range, then F2 (and F8) at once with the
// focus still in the field: the text is written (erased) under the number
// the field shows once settled, and the question names it; the window
// closed with the focus there keeps that number in its settings file.
TEST_F(MessageEditor, TheNumberIsTakenAsTheFieldShowsItOnceSettled)
{
    struct Case {
        const char* typed;
        std::int32_t number;
    };
    start();
    memoryOnly(true);
    useModel(ScaleModel::LP16);
    for (const Case& c : {Case{"0", 1}, Case{"-5", 1}, Case{"90000", 90000}, Case{"90001", 90000}}) {
        SCOPED_TRACE(c.typed);
        inMessageEditor([&](QWidget& w) {
            typeLines(w, {QStringLiteral("Акция")});
            // A number typed over the edited text offers its write first: "Нет".
            ProgramDialog::setDefaultAnswer(ScopedDialogAnswers::kNo);
            auto* number = find<TExSpinEdit>(w, "ExSpinEdit1");
            typeOver(number, QString::fromLatin1(c.typed));
            ProgramDialog::setDefaultAnswer(ScopedDialogAnswers::kEscape);
            ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
            press(Qt::Key_F2);
            EXPECT_EQ(lastDialogText(), QStringLiteral("Записать сообщение № %1 ?").arg(c.number));
            EXPECT_EQ(heldLines(c.number), QStringList{QStringLiteral("Акция")});

            typeOver(number, QString::fromLatin1(c.typed));
            ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
            press(Qt::Key_F8);
            EXPECT_EQ(lastDialogText(), QStringLiteral("Стереть сообщение № %1 ?").arg(c.number));
            EXPECT_EQ(heldLines(c.number), QStringList{QStringLiteral("<none>")});

            typeOver(number, QString::fromLatin1(c.typed));
            w.close();
        });
        EXPECT_NE(fileBytes("FormINI/F_ChnMessage.INI")
                      .find("\r\nExSpinEdit1_Value=" + std::to_string(c.number) + "\r\n"),
                  std::string::npos)
            << fileBytes("FormINI/F_ChnMessage.INI");
    }
}

} // namespace
