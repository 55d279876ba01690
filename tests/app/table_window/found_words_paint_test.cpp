#include "app/table_search/search_panel.h"
#include "app/table_window/db_grid_table_view.h"
#include "app/table_window/tf_search.h"
#include "grid/core/db_grid_ex.h"
#include "support/temp_dir.h"
#include "support_qt/expect_soon.h"
#include "table_window/shown_table_window.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace vendrok::app {
namespace {

using platform::Alignment;

// A table window of its own over the names given, searched by typing in
// the names' column.
class SearchedWindow {
public:
    SearchedWindow(const QString& name, const std::vector<std::string>& names) : w(name)
    {
        w.BaseFolder = dir.path();
        w.SetReferenceName("CAS_" + name.toStdString());
        w.ResetTable();
        w.CS_SetField("CODE", 6, SearchFieldKind::Integer, Alignment::Right, "Код", "");
        w.CS_SetField("DESCR", 56, SearchFieldKind::Text, Alignment::Left, "Наименование", "");
        w.SetDataFile("Товары ");
        w.BeginLoad(static_cast<int>(names.size()));
        int id = 0;
        for (const std::string& text : names) {
            auto& tbl = w.Tbl();
            tbl.append();
            tbl.fieldByName("ID").setAsString(std::to_string(++id));
            tbl.fieldByName("PARENTID").setAsString("0");
            tbl.fieldByName("STYLE").setAsInteger(style_bits::Element);
            tbl.fieldByName("CODE").setAsInteger(id);
            tbl.fieldByName("DESCR").setAsString(text);
            tbl.post();
            w.AddRecord();
        }
    }

    // Shows the window (modal) and runs act once it is active; closes it after.
    void show(const std::function<void()>& act)
    {
        test::showTableWindow(w, [&] {
            act();
            QTest::keyClick(w.grid().widget(), Qt::Key_Escape);
        });
    }

    // Types into the search box as the keyboard does and waits until the
    // grid shows `rows` rows.
    void search(const QString& text, int rows)
    {
        // F11: the search goes to the current column.
        w.grid().setCurrentColumn(descrColumn());
        QTest::keyClick(w.grid().widget(), Qt::Key_F11);
        w.Edit1()->setFocus();
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Press, w.Edit1(), Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, w.Edit1(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        EXPECT_SOON(grid().DataLink().recordCount() == rows &&
                    !w.searchPanel().search().searchWords().empty());
    }

    grid::TDBGridEx& grid() { return static_cast<DbGridTableView&>(w.grid()).dbGrid(); }
    QImage rendered()
    {
        grid().viewport()->repaint();
        return grid().viewport()->grab().toImage();
    }
    QRect nameCell(int row)
    {
        return grid().CellRect(grid().DataToRawColumn(descrColumn()), row + grid().TitleOffset());
    }
    int descrColumn()
    {
        for (std::size_t i = 0; i < w.columns().size(); ++i)
            if (w.columns()[i].fieldName == "DESCR")
                return static_cast<int>(i);
        ADD_FAILURE() << "no DESCR column";
        return 0;
    }

    test::TempDir dir;
    TF_Search w;
};

// Pixels of the found words' blue (or near it, at the letters' smoothed
// edges); the black text and the white or green backgrounds have none.
int bluePixels(const QImage& image, const QRect& rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            count += qBlue(c) > 160 && qRed(c) < 100 && qGreen(c) < 100 ? 1 : 0;
        }
    return count;
}

// Each window keeps its own search: the words found in one are never
// marked in the other, whichever searched last.
TEST(FoundWordsPaint, TwoTableWindowsEachMarkOnlyTheirOwnFoundWords)
{
    SearchedWindow cheese(QStringLiteral("F_Cheese"), {"Сыр Российский", "Сыр Гауда"});
    SearchedWindow bread(QStringLiteral("F_Bread"), {"Хлеб Бородинский", "Хлеб ржаной"});
    cheese.show([&] {
        cheese.search(QStringLiteral("сыр"), 2);
        EXPECT_GT(bluePixels(cheese.rendered(), cheese.nameCell(1)), 0);
        bread.show([&] {
            bread.search(QStringLiteral("хлеб"), 2);
            EXPECT_GT(bluePixels(bread.rendered(), bread.nameCell(1)), 0);
            // The first window, painted after the second searched, still
            // marks its own word.
            EXPECT_GT(bluePixels(cheese.rendered(), cheese.nameCell(1)), 0);
        });
        EXPECT_GT(bluePixels(cheese.rendered(), cheese.nameCell(1)), 0);
    });
}

// A device that keeps the texts painted on it, piece by piece.
class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(QSize size) : size_(size) {}
    ~TextRecorder() override = default;

    QPaintEngine* paintEngine() const override { return &engine_; }
    // How many pieces of text were exactly `text`.
    int count(const QString& text) const { return static_cast<int>(engine_.texts.count(text)); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
        Type type() const override { return User; }
        QStringList texts;
    };
    QSize size_;
    mutable Engine engine_;
};

// The found word is written once: the grid writes the cell's text with the
// word marked, and nothing writes the cell again.
TEST(FoundWordsPaint, AFoundWordIsWrittenOnce)
{
    SearchedWindow milk(QStringLiteral("F_Milk"), {"Молоко пастеризованное", "Молоко топлёное"});
    milk.show([&] {
        milk.search(QStringLiteral("мол"), 2);
        EXPECT_GT(bluePixels(milk.rendered(), milk.nameCell(1)), 0);
        TextRecorder recorder(milk.grid().viewport()->size());
        milk.grid().viewport()->render(&recorder);
        EXPECT_EQ(recorder.count(QStringLiteral("Молоко пастеризованное")), 1);
        EXPECT_EQ(recorder.count(QStringLiteral("Молоко топлёное")), 1);
        // The word marked in each of the two rows.
        EXPECT_EQ(recorder.count(QStringLiteral("Мол")), 2);
    });
}

} // namespace
} // namespace vendrok::app
