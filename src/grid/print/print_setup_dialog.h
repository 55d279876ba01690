#pragma once

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vendrok::grid {

class TPrintDBGridEx;

// The page setup: margins, fitting, colours and the print font.
class TfPrnDBGridExSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfPrnDBGridExSetupDialog(QWidget* parent = nullptr);

    void fillFrom(const TPrintDBGridEx& component);
    // Writes the values back; false (and nothing changed) while a margin
    // holds no number.
    bool writeTo(TPrintDBGridEx& component) const;

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* addMargin(QGridLayout* grid, int row, const char* label, const char* name,
                         const QString& caption);
    void cbFitWidthToPageClick();
    void bPrintFontClick();

    QLineEdit* seUpMargin_;
    QLineEdit* seLowMargin_;
    QLineEdit* seLeftMargin_;
    QLineEdit* seRightMargin_;
    QCheckBox* cbFitWidthToPage_;
    QGroupBox* rgFitingType_;
    QRadioButton* fitScale_;
    QRadioButton* fitColumns_;
    QCheckBox* cbOptimalColWidths_;
    QCheckBox* cbAutoStretch_;
    QCheckBox* cbColored_;
    QLineEdit* ePrintFont_;
    QPushButton* bPrinterSetupDialog_;
};

} // namespace vendrok::grid
