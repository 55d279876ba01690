#pragma once

#include "grid/preview/preview_dialogs.h"
#include "grid/preview/printer_preview.h"

#include <QAbstractScrollArea>

#include <functional>

namespace vendrok::grid {

class TDrawPanel;

// Zoom of the preview: fixed percentages, the page's width, or the whole page.
enum TPreviewScaleMode {
    psm500,
    psm200,
    psm150,
    psm100,
    psm75,
    psm50,
    psm25,
    psm10,
    psmPageWidth,
    psmWholePage
};

// A scrolling, zoomable view of the recorded pages, with the printer it
// records on.
class TPreviewBox : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TPreviewBox(QWidget* parent = nullptr);
    ~TPreviewBox() override;

    TPrinterPreview& PrinterPreview() { return *printerPreview_; }
    TDrawPanel& DrawPanel() { return *drawPanel_; }
    QWidget& ShadowPanel() { return *shadowPanel_; }

    int PageCount() const { return pageCount_; }
    int PageIndex() const { return pageIndex_; }
    int ScaleMode() const { return scaleMode_; }
    int ScalePercent() const { return scalePercent_; }
    bool Printing() const { return printerPreview_->Printing(); }
    bool HasSetupDialog() const { return bool(OnPrinterSetupDialog); }
    const void* PrinterSetupOwner() const { return setupOwner_; }
    // The setup owner went away: its setup handler goes with it.
    void forgetSetupOwner(const void* owner);

    void SetPageIndex(int index);
    void SetScaleMode(int mode);
    void UpdatePreview();
    // Prints the recorded pages through the print dialog's range.
    void PrintDialog();
    // The owner's page setup when it gave one, else the printer setup.
    void PrinterSetupDialog();
    // Writes pages from..to (clamped) into a PDF file; no printer needed.
    bool PrintToPdf(const QString& path, int from, int to);

    // Scroll positions and ranges (the content's size) of the box.
    int vertPosition() const;
    int horzPosition() const;
    void setVertPosition(int pos);
    void setHorzPosition(int pos);
    int vertRange() const { return vertRange_; }
    int horzRange() const { return horzRange_; }
    static constexpr int scrollStep = 8;

    // Called by the printer preview while it records.
    void documentStarted();
    void pageFinished(int finishedPages);
    void documentEnded(int pages, std::function<void()> setup, const void* owner);

    std::function<void()> OnPrinterSetupChanged;

signals:
    // The recorded document wants to be seen.
    void OpenPreviewer();
    // Page, page count, zoom or printing state changed.
    void PrinterPreviewChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class TDrawPanel;
    void setRanges(int vert, int horz);
    void placePanel();
    void zoomAt(QPoint panelPoint);

    std::unique_ptr<TPrinterPreview> printerPreview_;
    QWidget* shadowPanel_;
    TDrawPanel* drawPanel_;
    std::function<void()> OnPrinterSetupDialog;
    const void* setupOwner_ = nullptr;
    int pageCount_ = 0;
    int pageIndex_ = 1;
    int scaleMode_ = psmWholePage;
    int scalePercent_ = 100;
    int vertRange_ = 0;
    int horzRange_ = 0;
    QRect panelRect_{8, 8, 0, 0}; // in content coordinates
};

} // namespace vendrok::grid
