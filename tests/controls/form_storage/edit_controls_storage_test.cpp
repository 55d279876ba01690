/*
 * Saves the edit controls' properties to an INI file, checks the stored lines, and restores them
 * into a second window. The file is the one link between the two windows, so whatever the second
 * shows has been through its text form. A further save must reproduce the file byte for byte. The
 * last test starts from a handwritten file instead, with values that are too large or unreadable.
 * In both, the storage is told its file name before it restores.
 */
#include "edit_controls_window.h"
#include "platform/code_page.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using vendrok::test::TF_EditControls;

// Binary mode keeps the carriage returns, which the line checks and the byte comparison depend on.
// A file that cannot be opened gives an empty string.
std::string slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Values that differ from every default.
void setValues(TF_EditControls& w)
{
    // Type, decimals and bounds are set ahead of the value: 12.345 needs a float type and three
    // decimals, and lies between -5 and 1000.5.
    w.ExSpinEdit1->setValueType(vendrok::controls::TExSpinEdit::vtFloat);
    w.ExSpinEdit1->setDecimal(3);
    w.ExSpinEdit1->setMinValue(-5);
    w.ExSpinEdit1->setMaxValue(1000.5L);
    w.ExSpinEdit1->setIncrement(0.25L);
    w.ExSpinEdit1->setButtonKind(vendrok::controls::TExSpinEdit::bkClassic);
    w.ExSpinEdit1->setCheckOnExit(true);
    w.ExSpinEdit1->setAlignment(vendrok::ui::taRightJustify);
    w.ExSpinEdit1->setArrowKeys(false);
    w.ExSpinEdit1->setEditorEnabled(false);
    // Six is exactly the length of the shown text "12,345".
    w.ExSpinEdit1->setMaxTextLength(6);
    w.ExSpinEdit1->SetValue(12.345L);
    w.CurrencyEdit1->setDecimalPlaces(3);
    w.CurrencyEdit1->setDisplayFormat(QStringLiteral("0.000;-0.000"));
    w.CurrencyEdit1->setMaxValue(9.999L);
    w.CurrencyEdit1->setFormatOnEditing(true);
    w.CurrencyEdit1->setZeroEmpty(false);
    w.CurrencyEdit1->setDirectInput(false);
    w.CurrencyEdit1->setPopupAlign(vendrok::controls::TCustomComboEdit::epaLeft);
    w.CurrencyEdit1->SetValue(1.25L);
    w.SpeedButton1->setGroupIndex(1);
    w.SpeedButton1->setAllowAllUp(true);
    w.SpeedButton1->setDown(true);
    w.SpeedButton1->setCaption(QStringLiteral("Пуск"));
    w.SpeedButton1->setFlat(true);
    w.SpeedButton1->setLayout(vendrok::controls::TExSpeedButton::blGlyphRight);
    w.SpeedButton1->setMargin(3);
    w.SpeedButton1->setInitPause(300);
    w.SpeedButton1->setMenuPosition(vendrok::controls::TExSpeedButton::dmpRight);
    w.SpeedButton1->setStyle(vendrok::controls::TExSpeedButton::bsNew);
    w.BrowseFolderDlg1->setFolderName(QStringLiteral("/srv/scales"));
    w.BrowseFolderDlg1->setPosition(vendrok::controls::TBrowseFolderDlg::dpDefault);
}

TEST(EditControlsStorage, PublishedPropertiesAreWrittenAsTheirTextsAndReadBack)
{
    vendrok::test::TempDir dir;
    const QString file = QString::fromStdString((dir / "F_EditControls.INI").string());
    {
        // The inner block destroys this window before the second one is made, so no state can pass
        // between them except through the file.
        TF_EditControls w;
        w.FormStorage1->SetIniFileName(file);
        // A storage writes only once it has read its file (none yet).
        w.FormStorage1->RestoreFormSettings();
        setValues(w);
        w.FormStorage1->SaveFormSettings();
    }
    const std::string bytes = slurp(dir / "F_EditControls.INI");
    // The file is in code page 1251 while the literals below are UTF-8, so the caption "Пуск"
    // could not be found in the raw bytes. Those are kept for the final comparison.
    const std::string text = vendrok::platform::fromCp1251(bytes);
    // Numbers are expected with a decimal point, booleans as True or False, and enumerations by
    // name. CheckMinValue and the currency edit's MinValue appear although setValues never sets
    // them directly. The line end belongs to the search, so "Decimal=3" would not be satisfied by
    // "Decimal=30".
    for (const char* line : {"[TF_EditControls]",
                             "ExSpinEdit1_ValueType=vtFloat",
                             "ExSpinEdit1_Decimal=3",
                             "ExSpinEdit1_MinValue=-5",
                             "ExSpinEdit1_MaxValue=1000.5",
                             "ExSpinEdit1_CheckMinValue=True",
                             "ExSpinEdit1_Increment=0.25",
                             "ExSpinEdit1_ButtonKind=bkClassic",
                             "ExSpinEdit1_CheckOnExit=True",
                             "ExSpinEdit1_Alignment=taRightJustify",
                             "ExSpinEdit1_ArrowKeys=False",
                             "ExSpinEdit1_EditorEnabled=False",
                             "ExSpinEdit1_MaxLength=6",
                             "ExSpinEdit1_Value=12.345",
                             "CurrencyEdit1_DecimalPlaces=3",
                             "CurrencyEdit1_DisplayFormat=0.000;-0.000",
                             "CurrencyEdit1_MaxValue=9.999",
                             "CurrencyEdit1_MinValue=0",
                             "CurrencyEdit1_FormatOnEditing=True",
                             "CurrencyEdit1_ZeroEmpty=False",
                             "CurrencyEdit1_DirectInput=False",
                             "CurrencyEdit1_PopupAlign=epaLeft",
                             "CurrencyEdit1_Value=1.25",
                             "SpeedButton1_GroupIndex=1",
                             "SpeedButton1_AllowAllUp=True",
                             "SpeedButton1_Down=True",
                             "SpeedButton1_Caption=Пуск",
                             "SpeedButton1_Flat=True",
                             "SpeedButton1_Layout=blGlyphRight",
                             "SpeedButton1_Margin=3",
                             "SpeedButton1_InitPause=300",
                             "SpeedButton1_MenuPosition=dmpRight",
                             "SpeedButton1_Style=bsNew",
                             "BrowseFolderDlg1_FolderName=/srv/scales",
                             "BrowseFolderDlg1_Position=dpDefault"})
        EXPECT_NE(text.find(std::string(line) + "\r\n"), std::string::npos) << line << "\n" << text;

    // A fresh window reads every value back, and writes the same file again.
    TF_EditControls back;
    back.FormStorage1->SetIniFileName(file);
    back.FormStorage1->RestoreFormSettings();
    EXPECT_EQ(back.ExSpinEdit1->ValueType(), vendrok::controls::TExSpinEdit::vtFloat);
    // The shown text has a comma where the file has a point, so the two forms must be kept apart.
    EXPECT_EQ(back.ExSpinEdit1->text(), "12,345");
    // 12.345 has no exact binary form. Where long double is wider than double, a detour through
    // double on the way to or from the file would make this comparison fail; 0.25 and 1.25 are
    // exact and would not reveal it.
    EXPECT_EQ(back.ExSpinEdit1->GetValue(), 12.345L);
    EXPECT_EQ(back.ExSpinEdit1->MinValue(), -5.0L);
    EXPECT_EQ(back.ExSpinEdit1->Increment(), 0.25L);
    EXPECT_EQ(back.ExSpinEdit1->ButtonKind(), vendrok::controls::TExSpinEdit::bkClassic);
    EXPECT_FALSE(back.ExSpinEdit1->EditorEnabled());
    EXPECT_EQ(back.CurrencyEdit1->GetValue(), 1.25L);
    EXPECT_EQ(back.CurrencyEdit1->GetDisplayFormat(), "0.000;-0.000");
    EXPECT_FALSE(back.CurrencyEdit1->DirectInput());
    EXPECT_TRUE(back.SpeedButton1->Down());
    EXPECT_EQ(back.SpeedButton1->caption(), "Пуск");
    EXPECT_EQ(back.SpeedButton1->Layout(), vendrok::controls::TExSpeedButton::blGlyphRight);
    EXPECT_EQ(back.BrowseFolderDlg1->FolderName(), "/srv/scales");
    // Saving what was just restored must change nothing: the order of the lines, the encoding, the
    // line ends and the spelling of the numbers all count here.
    back.FormStorage1->SaveFormSettings();
    EXPECT_EQ(slurp(dir / "F_EditControls.INI"), bytes);
}

TEST(EditControlsStorage, AStoredValueOutsideTheBoundsIsBroughtIntoThem)
{
    vendrok::test::TempDir dir;
    const auto path = dir / "F_EditControls.INI";
    // The value has eleven digits and does not fit in 32 bits; cut down to them it would turn into
    // -539222987. The upper bound of 99 comes from the same file, and the currency value is no
    // number at all.
    std::ofstream(path, std::ios::binary) << "[TF_EditControls]\r\nExSpinEdit1_MaxValue=99\r\n"
                                             "ExSpinEdit1_Value=12345678901\r\nCurrencyEdit1_Value=abc\r\n";
    TF_EditControls w;
    // Set before the restore, so that a value left alone can be told from one the restore has
    // overwritten.
    w.CurrencyEdit1->SetValue(3);
    w.FormStorage1->SetIniFileName(QString::fromStdString(path.string()));
    w.FormStorage1->RestoreFormSettings();
    // The result is the upper bound itself, so the oversized number was recognised as too large
    // and not wrapped to a negative one.
    EXPECT_EQ(w.ExSpinEdit1->GetIntValue(), 99);
    EXPECT_EQ(w.CurrencyEdit1->GetValue(), 3.0L) << "a float that does not read leaves the value";
}

} // namespace
