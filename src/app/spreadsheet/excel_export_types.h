#pragma once

#include "platform/ui/color.h"

#include <string>

namespace vendrok::app {

enum TDataPipe { dpDataSet, dpCustom };
enum TConnectTo { ctNewExcel, ctNewWorkbook, ctNewWorksheet };
enum TStyleColumnWidth {
    cwDefault,
    cwOwnerWidth,
    cwAutoFit,
    cwFieldDisplayWidth,
    cwFieldDataSize,
    cwEnhAutoFit
};
enum TBorderWeight { bwHairline = 1, bwMedium = -4138, bwThick = 4, bwThin = 2 };
enum TBorderLineStyle {
    blContinuous = 1,
    blDash = -4115,
    blDashDot = 4,
    blDashDotDot = 5,
    blDot = -4118,
    blDouble = -4119,
    blSlantDashDot = 13,
    blLine = 1,
    blNone = -4142
};
enum TSummarySelection { ssNone, ssValues, ssGiven };
enum TSummaryCalculation { scSUM, scMIN, scMAX };
enum THAlignment { haGeneral = 1, haLeft = -4131, haRight = -4152, haCenter = -4108 };
enum TBorderRange { bsCell, bsRow };

// The font of one area of the export, with the cell alignment, wrapping
// and text orientation the area gets.
struct TxlFont {
    enum Style { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

    std::string Name = "MS Sans Serif";
    int Size = 8; // points
    ui::Color Color = ui::clWindowText;
    int Styles = 0; // Style flags
    THAlignment Alignment = haGeneral;
    bool WrapText = false;
    int Orientation = 0;

    // The size in points of a font `pixels` high on a screen of the given
    // density, rounded as the screen's font does it.
    void setHeight(int pixels, double pixelsPerInch);
    // Takes the plain font (name, size, colour, style) and keeps the
    // alignment, wrapping and orientation.
    void assignBaseFont(const TxlFont& source);
};

struct TCellBorder {
    ui::Color BackColor = ui::clWindow; // the window colour: no fill
    ui::Color BorderColor = ui::clBlack;
    TBorderWeight Weight = bwMedium;
    TBorderLineStyle LineStyle = blNone; // no borders
};

struct TGroupOptions {
    bool ClearContents = true;
    TBorderRange BorderRange = bsRow;
    int IntervalFontSize = 2;
};

} // namespace vendrok::app
