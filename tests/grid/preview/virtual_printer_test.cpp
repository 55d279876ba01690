#include "grid/preview/plain_printer.h"
#include "grid/preview/printer_preview.h"
#include "platform/ui/print/print_device.h"
#include "support/temp_dir.h"
#include "support_qt/test_font.h"

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

class VirtualPrinterAsks : public testing::Test {
protected:
    void TearDown() override { ui::PrintDevice::setInstalledPrintersForTest(std::nullopt); }
};

// Neither a PDF file nor a pretended printer turns the sheet or makes
// copies, and with no printer at all there is nothing to set: a job asks
// the printer for none of the three.
TEST_F(VirtualPrinterAsks, CapabilitiesAreEmptyWhereNoPrinterMakesCopiesOrTurnsTheSheet)
{
    test::TempDir dir;
    struct Case {
        const char* what;
        std::optional<QStringList> installed;
        bool pdf;
    };
    const Case cases[] = {
        {"no printer", QStringList{}, false},
        {"a PDF file", QStringList{}, true},
        {"a pretended printer", QStringList{QStringLiteral("Тестовый")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::PrintDevice::setInstalledPrintersForTest(c.installed);
        ui::PrintDevice device;
        if (c.pdf)
            device.setPdfOutput(QString::fromStdString((dir.path() / "out.pdf").string()));
        TPlainPrinter plain(device);
        EXPECT_EQ(plain.Capabilities(), ui::TPrinterCapabilities());
        if (!c.pdf) {
            TPrinterPreview preview;
            EXPECT_EQ(preview.Capabilities(), ui::TPrinterCapabilities());
        }
    }
}

// The fonts a grid prints with are the installed families, with a printer
// or without one (the preview records with them all the same).
TEST_F(VirtualPrinterAsks, FontsAreTheInstalledFamiliesWithOrWithoutAPrinter)
{
    const QString family = test::testFont().family();
    for (const std::optional<QStringList>& installed :
         {std::optional<QStringList>(QStringList{}),
          std::optional<QStringList>(QStringList{QStringLiteral("P")})}) {
        ui::PrintDevice::setInstalledPrintersForTest(installed);
        ui::PrintDevice device;
        TPlainPrinter plain(device);
        TPrinterPreview preview;
        for (const TVirtualPrinter* printer :
             {static_cast<const TVirtualPrinter*>(&plain), static_cast<const TVirtualPrinter*>(&preview)}) {
            QStringList fonts = printer->Fonts();
            EXPECT_TRUE(fonts.contains(family)) << family.toStdString();
            EXPECT_FALSE(fonts.contains(QStringLiteral("Нет такого шрифта")));
            EXPECT_EQ(fonts.removeDuplicates(), 0);
        }
    }
}

} // namespace
} // namespace vendrok::grid
