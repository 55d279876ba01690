#include "app/table_search/tf_search_param.h"
#include "platform/ui/color.h"
#include "support/temp_dir.h"

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vendrok::app {
namespace {

template <class W> W* child(QWidget& window, const char* name)
{
    W* w = window.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

TEST(SearchOptionsTest, DefaultsAndTheSampleColours)
{
    TF_Search_Param window;
    const SearchOptions o = window.options();
    EXPECT_FALSE(o.countVariant);
    EXPECT_TRUE(o.autoWidth);
    EXPECT_TRUE(o.enFontColor);
    EXPECT_FALSE(o.enColor);
    EXPECT_EQ(o.fontColor, ui::clBlue);
    EXPECT_EQ(o.backColor, ui::clWhite);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("параметры программы"));
}

TEST(SearchOptionsTest, AcceptedOptionsAreKeptInTheFileAndCancelUndoesTheRest)
{
    test::TempDir dir;
    const auto file = dir / "PF9_Goods.dat";
    {
        TF_Search_Param window;
        window.openFile(file); // no file yet: the controls keep their values
        window.chooseColor = [](const QColor&) { return std::optional<QColor>(QColor(Qt::red)); };
        window.chooseFont = [](const QFont&) {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPointSize(14);
            return std::optional<QFont>(font);
        };
        child<QCheckBox>(window, "CB_CountVariant")->setChecked(true);
        child<QCheckBox>(window, "CB_EnColor")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(window, "Button2"), Qt::LeftButton); // background red
        QTest::mouseClick(child<QPushButton>(window, "Button8"), Qt::LeftButton);
        window.chooseColor = [](const QColor&) { return std::optional<QColor>(); }; // cancelled
        QTest::mouseClick(child<QPushButton>(window, "Button1"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(window, "BitBtn1"), Qt::LeftButton);
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }
    ASSERT_TRUE(std::filesystem::exists(file));
    QFile text(QString::fromStdString(file.string()));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(text.readAll());
    // The properties in their order.
    const QStringList keys = {
        QStringLiteral("[TF_Search_Param]"),        QStringLiteral("CB_CountVariant_Checked=True"),
        QStringLiteral("CB_EnColor_Checked=True"),  QStringLiteral("CB_EnFontColor_Checked=True"),
        QStringLiteral("Label2_Color=255"),         QStringLiteral("Label2_FontColor=16711680"),
        QStringLiteral("ListBox1_FontCharset=204"), QStringLiteral("ListBox1_FontName=DejaVu Sans"),
        QStringLiteral("CB_AutoWidth_Checked=True")};
    qsizetype last = -1;
    for (const QString& key : keys) {
        const qsizetype at = content.indexOf(key);
        EXPECT_GT(at, last) << key.toStdString() << "\n" << content.toStdString();
        last = at;
    }

    TF_Search_Param again;
    again.openFile(file);
    SearchOptions o = again.options();
    EXPECT_TRUE(o.countVariant);
    EXPECT_TRUE(o.enColor);
    EXPECT_EQ(o.backColor, ui::clRed);
    EXPECT_EQ(o.fontColor, ui::clBlue); // the cancelled colour changed nothing
    EXPECT_EQ(again.tableFont().pointSize(), 14);

    // Changes then cancel: the kept options come back.
    child<QCheckBox>(again, "CB_CountVariant")->setChecked(false);
    QTest::mouseClick(child<QPushButton>(again, "BitBtn2"), Qt::LeftButton);
    EXPECT_TRUE(again.options().countVariant);
}

} // namespace
} // namespace vendrok::app
