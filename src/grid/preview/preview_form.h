#pragma once

#include <QWidget>

#include <memory>
#include <vector>

class QActionGroup;
class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class QToolButton;

namespace vendrok::ui {
class Timer;
}

namespace vendrok::grid {

class TPreviewBox;
class TPrinterPreview;

// The preview window: a tool bar (print, printer setup, zoom, previous and
// next page, stop, close), the page view and a status line with the page.
class TPreviewFormEx : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewFormEx(QWidget* parent = nullptr);
    ~TPreviewFormEx() override;

    TPreviewBox& PreviewEx1() { return *box_; }
    // The tool bar's look for the height the splitter under it is dragged to.
    void SplitterCanResize(int newSize);
    Qt::ToolButtonStyle toolBarLook() const;

private:
    std::vector<QToolButton*> toolButtons() const;
    void applyToolBarLook(bool captions, bool images);
    QToolButton* addButton(const char* name, const QString& caption, const QString& hint);
    void PreviewEx1PrinterPreviewChanged();
    void PreviewEx1OpenPreviewer();
    void pageButtonDown(QToolButton* button);
    void pageButtonUp();
    void Timer1Timer();
    void stepPage(int delta, bool fromClick);

    QSplitter* splitter_;
    TPreviewBox* box_;
    QToolButton* tbtPrint_;
    QToolButton* tbtPrinterSetupDialog_;
    QToolButton* tbtScale_;
    QToolButton* tbtPrevPage_;
    QToolButton* tbtNextPage_;
    QToolButton* tbStop_;
    QToolButton* tbClose_;
    QMenu* pmnScale_;
    QActionGroup* scaleGroup_;
    QStatusBar* stbMain_;
    std::unique_ptr<ui::Timer> Timer1;
    QToolButton* RepeatButton = nullptr;
    bool CloseRequested = false;
    bool captions_ = true;
    bool images_ = false;
};

// The one preview printer of the program; its window is made on first use
// and shown when the first page of a document is finished.
TPrinterPreview& SharedPreviewPrinter();
// The window of the shared preview printer (made on first use).
TPreviewFormEx& SharedPreviewForm();
// The window when it was made already, else none.
TPreviewFormEx* SharedPreviewFormIfMade();

} // namespace vendrok::grid
